// Scene 3: the themed scenery, the board and knife spawn points and the break effect in the
// world; over it the score, the stage icons, the level label, the knife counter, the praise
// word and the tap area; the boss cut-in; and the complete, revive and game-over screens.
#include "content/scenes/ChallengeScene.h"

#include <algorithm>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/ChallengeArt.h"
#include "content/prefabs/ChallengePrefabs.h"
#include "content/prefabs/WavePrefabs.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/RunEndScreens.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/TapArea.h"
#include "content/scenes/WaveScene.h"
#include "content/scenes/WaveScreens.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/TextAnimation.h"
#include "gameplay/board/BoardBreaking.h"
#include "gameplay/boss/BossFight.h"
#include "gameplay/challenge/BgImageChange.h"
#include "gameplay/challenge/BossDefeatChallengeMenu.h"
#include "gameplay/challenge/ChallengeData.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/ReviveMenuChallenge.h"
#include "gameplay/runend/GameOverMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// The scenery is drawn for 9:16; a little extra covers the clash shake.
constexpr float kSceneryScale = 1.2f;

// Creates the world sprite behind the play field and hands its renderer to the manager. No picture
// is set on it here; the candidates are collected in Templates.
void Scenery(ChallengeGamePlayManager* manager) {
    GameObject* go = GameObject::Create("ChallengeBg");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // A far negative order keeps the scenery behind sprites of a higher order, whatever order they
    // are created in.
    sprite->set_sortingOrder(-99);
    // Wide enough for the window it opens in.
    const engine::Vector2 screen = engine::Camera::ScreenSize();
    // The width the view shows at the scenery's full height, from the window's aspect ratio. A
    // window height of zero would mean a division by zero, so the drawn width stands in for it.
    const float viewWidth = screen.y > 0 ? kChallengeBgHeight * screen.x / screen.y : kChallengeBgWidth;
    // Takes the larger of the fixed scale and the one that fills the window with 5% to spare. With
    // a view as wide as the drawing this is max(1.2, 1.05) = 1.2; with a view twice as wide it is
    // max(1.2, 2.1) = 2.1. The window decides once the view is more than about 1.14 times the
    // drawn width.
    const float scale = std::max(kSceneryScale, viewWidth / kChallengeBgWidth * 1.05f);
    go->transform()->set_localScale({scale, scale, 1});
    manager->bgImage = Ref<engine::SpriteRenderer>(sprite);
}

// Fills the manager's per-challenge slots by looking templates and sprites up by name, so the
// content must be registered before this runs. Slots count from 0 while template numbers count
// from 1: slot 0 takes the board template of challenge 1.
void Templates(ChallengeGamePlayManager* manager) {
    const auto& sets = challenge_data::BoardSets();
    const auto& bosses = challenge_data::Bosses();
    for (int i = 0; i < ChallengeGamePlayManager::kChallengeCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        // A challenge with no registered board template leaves its slot untouched instead of
        // failing the whole setup.
        if (engine::Prefab::Has(ChallengeBoardTemplate(i + 1))) manager->circlePrefabs[k] = engine::Prefab::Get(ChallengeBoardTemplate(i + 1));
        // The size is tested first, because the body reads bosses[k]. The slot is filled only when
        // both the data row and the template exist.
        if (k < bosses.size() && engine::Prefab::Has(ChallengeBossTemplate(i + 1))) {
            manager->bossPrefabs[k] = {bosses[k].bossId, bosses[k].bossName, engine::Prefab::Get(ChallengeBossTemplate(i + 1))};
        }
        // Guards against fewer board sets than challenges: past the end of the list the look is
        // empty, and the backgrounds are then asked for with that empty look.
        const std::string look = k < sets.size() ? sets[k].look : std::string();
        manager->bgSprite[k] = engine::SpriteRegistry::Get(ChallengeBackground(look));
        manager->challengeSprite[k] = engine::SpriteRegistry::Get(ChallengeGameOverBackground(look));
    }
    manager->knifePrefab = engine::Prefab::Get(kKnifeTemplate);
    manager->applePrefab = engine::Prefab::Get(kAppleTemplate);
}

// Builds the screen for a finished challenge. The root is switched off before the menu component
// is added, so the references below are filled in while the screen is inactive.
Menu* Complete(engine::Transform* canvas) {
    engine::RectTransform* root = ui::Fill(canvas, "ChallengeComplete");
    root->gameObject()->SetActive(false);
    auto* menu = root->gameObject()->AddComponent<BossDefeatChallengeMenu>();
    menu->_type = MenuType::ChallengeComplete;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {880, 1040}, {0, 60});
    engine::Transform* p = panel->transform();
    ui::Picture(p, "Burst", "runend/burst", {700, 700}, {0, 150}, Color(1, 0.84f, 0.3f, 0.45f))->set_raycastTarget(false);
    // The theme name is only a starting text, the same for each challenge; the menu holds the
    // reference needed to replace it.
    engine::Text* name = ui::Label(p, "ChallengeName", WordIDs::DesertStormID, {800, 120}, {0, 420}, 84, ui::colors::kDarkText);
    ui::Picture(p, "Trophy", "icon/star", {260, 260}, {0, 170})->set_raycastTarget(false);
    ui::Label(p, "Completed", WordIDs::CompleteID, {760, 110}, {0, -20}, 74, Color(0.85f, 0.35f, 0.15f, 1));
    engine::Text* level = ui::Label(p, "ChallengeTxt", WordIDs::ChallengeWithNumID, {700, 100}, {0, -130}, 64, ui::colors::kDarkText);
    level->GetComponent<TextPro>()->isWithNumber = true;
    engine::Button* next = ui::TextButton(p, "NextBtn", WordIDs::NextID, {560, 160}, {0, -290});
    engine::Button* home = ui::TextButton(p, "MenuBtn", WordIDs::HomeID, {400, 120}, {0, -440}, "ui/button_blue", 54);
    menu->challengeName = Ref<TextPro>(name->GetComponent<TextPro>());
    menu->challengeTxt = Ref<TextPro>(level->GetComponent<TextPro>());
    menu->nextBtn = Ref<engine::Button>(next);
    menu->menuBtn = Ref<engine::Button>(home);
    // Animate is given the panel and not the root, so the dim behind it is no part of what is
    // animated.
    Animate(menu, panel->transform());
    return menu;
}

// Builds the revive screen, inactive from the start like the complete screen. Its contents hang
// under one body node, which lets Animate take them as a whole while the dim stays outside.
Menu* Revive(engine::Transform* canvas) {
    engine::RectTransform* root = ui::Fill(canvas, "ReviveMenuChallenge");
    root->gameObject()->SetActive(false);
    auto* menu = root->gameObject()->AddComponent<ReviveMenuChallenge>();
    menu->_type = MenuType::Revive;
    ui::Dim(root)->set_color(Color(0.02f, 0.03f, 0.1f, 0.85f));
    engine::RectTransform* body = ui::Node(root, "Body", ui::kReference);
    ui::Label(body, "Title", WordIDs::ReviveID, {980, 170}, {0, 640}, 124, ui::colors::kTitle);
    const Vector2 ring{0, 220};
    // Three discs on one centre make the timer ring: a faint track, the coloured fill of the same
    // size, and a dark inner disc over both. With 560 outside and 470 inside, the band left
    // visible is (560 - 470) / 2 = 45 wide. The order matters, as the inner disc must come after
    // the fill to cover its middle.
    ui::Picture(body, "Ring", "ui/circle", {560, 560}, ring, Color(1, 1, 1, 0.12f))->set_raycastTarget(false);
    engine::Image* fill = ui::Picture(body, "AdTimer", "ui/circle", {560, 560}, ring, Color(1.0f, 0.75f, 0.2f, 1));
    // A radially filled image draws only a sector of its disc, according to its fill amount. With
    // the middle covered, that sector looks like an arc.
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fillMethod(engine::Image::FillMethod::Radial360);
    fill->set_raycastTarget(false);
    ui::Picture(body, "Inner", "ui/circle", {470, 470}, ring, Color(0.1f, 0.12f, 0.22f, 1))->set_raycastTarget(false);
    // Added after the inner disc so that it lies on top of it, 40 above the ring's centre, which
    // leaves room for the seconds below.
    engine::Image* knife = ui::Picture(body, "KnifeImage", "knife/default", {100, 320}, {ring.x, ring.y + 40});
    knife->set_preserveAspect(true);
    knife->set_raycastTarget(false);
    knife->transform()->set_localRotationZ(-30);
    // A starting text; the menu keeps the reference to it.
    engine::Text* seconds = ui::PlainLabel(body, "TimerTxt", "10", {200, 130}, {ring.x, ring.y - 170}, 100, ui::colors::kTitle);
    engine::Button* revive = ui::TextButton(body, "ReviveBtn", WordIDs::WatchVideoID, {640, 170}, {0, -200}, "ui/button_green");
    // Shares its place and size with the revive button, so the two are alternatives: with both
    // active, this later one covers the other.
    engine::Button* cont = ui::TextButton(body, "ContinueBtn", WordIDs::ContinueID, {640, 170}, {0, -200}, "ui/button_yellow");
    engine::Button* refuse = ui::TextButton(body, "NoThanksBtn", WordIDs::NoThanksID, {440, 120}, {0, -400}, "ui/button_blue", 50);
    menu->adTimerImage = Ref<engine::Image>(fill);
    menu->knifeImage = Ref<engine::Image>(knife);
    menu->timerTxt = Ref<engine::Text>(seconds);
    menu->reviveBtn = Ref<engine::Button>(revive);
    menu->continueBtn = Ref<engine::Button>(cont);
    menu->noThanksBtn = Ref<engine::Button>(refuse);
    Animate(menu, body);
    return menu;
}

// The wave scene's game-over screen, dressed for a challenge: the theme's dimmed scenery
// behind it and the challenge's name and saved level in place of the score and wave.
Menu* GameOver(engine::Transform* canvas) {
    // The builder returns a plain Menu pointer and the cast isn't checked at run time, so it holds
    // only while BuildGameOverMenu really creates a GameOverMenu.
    auto* menu = static_cast<GameOverMenu*>(BuildGameOverMenu(canvas));
    engine::Transform* root = menu->transform();
    engine::Image* scenery = ui::Picture(root, "ChallengeBg", "ui/white", {}, {});
    scenery->rectTransform()->Stretch();
    scenery->set_raycastTarget(false);
    // A new child is added in front of its siblings. Index 0 moves the scenery behind the dim and
    // the body, which it would otherwise cover.
    scenery->transform()->SetSiblingIndex(0);
    scenery->gameObject()->AddComponent<BgImageChange>()->forGameOver = true;
    // The scenery is darkened already: the screen's own dim lets it show through.
    if (engine::Transform* dim = root->Find("Dim")) dim->GetComponent<engine::Image>()->set_color(Color(0.02f, 0.03f, 0.1f, 0.45f));
    // The path depends on the object names used by BuildGameOverMenu. If they change, the lookup
    // gives null and the challenge texts are left out, while the scenery stays.
    engine::Transform* card = root->Find("Body/Card");
    if (card) {
        // The wave-mode parts are switched off, not destroyed, and a part that isn't there is
        // skipped. Their space on the card goes to the two texts below.
        for (const char* part : {"Stage", "Star", "Score"})
            if (engine::Transform* t = card->Find(part)) t->gameObject()->SetActive(false);
        engine::Text* name = ui::Label(card, "ChallengeName", WordIDs::DesertStormID, {760, 130}, {0, 150}, 84, ui::colors::kTitle);
        engine::Text* level = ui::Label(card, "ChallengeTxt", WordIDs::ChallengeWithNumID, {760, 110}, {0, -60}, 72);
        level->GetComponent<TextPro>()->isWithNumber = true;
        menu->challengeName = Ref<TextPro>(name->GetComponent<TextPro>());
        menu->challengeTxt = Ref<TextPro>(level->GetComponent<TextPro>());
    }
    // Score and stage have no place on this version of the screen, so the menu lets go of both
    // labels. This happens even when the card wasn't found.
    menu->gameOverScoreLbl.reset();
    menu->gameOverStageLbl.reset();
    return menu;
}

// Builds the canvas and connects its parts to the manager. The order of calls is also the stacking
// order: the tap area comes first, so it lies under everything else and buttons added later get
// their taps before it.
void Hud(ChallengeGamePlayManager* manager) {
    GameObject* canvas = ui::MakeCanvas("ChallengeGamePlayCanvas", 1);
    engine::Transform* c = canvas->transform();
    BuildTapArea(c, manager);
    engine::Text* score = ui::PlainLabel(c, "Score", "0", {320, 120}, {}, 96);
    score->set_alignment(engine::TextAnchor::MiddleLeft);
    // Anchored to the top left corner, 50 in from the side and 40 down, so the score keeps its
    // place at any window width.
    ui::Pin(score->gameObject()->rectTransform(), {0, 1}, {50, -40});
    manager->lblScore = Ref<engine::Text>(score);
    manager->stageIcons = BuildStageIcons(c, ChallengeGamePlayManager::kStagesPerCycle);
    manager->stageIconSprites = StageIconSprites();
    engine::Text* level = ui::Label(c, "BossName", WordIDs::ChallengeWithNumID, {700, 90}, {}, 60, ui::colors::kTitle);
    ui::Pin(level->gameObject()->rectTransform(), {0.5f, 1}, {0, -240});
    TextPro* levelText = level->GetComponent<TextPro>();
    levelText->isWithNumber = true;
    manager->bossNameTxt = Ref<TextPro>(levelText);
    BuildKnifeCounter(c);
    manager->textAnimation = Ref<TextAnimation>(BuildPraise(c));
    // Each screen of this scene has to be added to this list as well as built. Gameplay is set as
    // the default; the others follow in stacking order, with the game-over screen in front.
    auto* menus = canvas->AddComponent<MenuController>();
    menus->defaultMenu = MenuType::Gameplay;
    menus->_menus.emplace_back(BuildGamePlayMenu(c));
    menus->_menus.emplace_back(BuildCollectionMenu(c));
    menus->_menus.emplace_back(
        BuildExitDialog(c, "HomeMenu", MenuType::Home, WordIDs::HomeID, WordIDs::AreyouSureID, false));
    menus->_menus.emplace_back(Complete(c));
    menus->_menus.emplace_back(Revive(c));
    menus->_menus.emplace_back(GameOver(c));
    // The cut-in isn't given this canvas as a parent, unlike the screens above; the manager only
    // gets a reference to it.
    manager->bossFightStart = Ref<BossFight>(BuildBossCutIn());
}

}  // namespace

// Registers the wave content first, then the challenge art and prefabs. Templates finds all of
// these by name, so this call has to come before it.
void RegisterChallengeContent() {
    RegisterWaveContent();
    RegisterChallengeArt();
    RegisterChallengePrefabs();
}

// Sets the scene up in dependency order: art and templates, then camera and shared layers, then
// the manager with its references, and last the canvas that is wired to it.
void BuildChallengeScene() {
    RegisterBaseArt();
    RegisterChallengeContent();
    ui::MainCamera();
    // An existing popup controller is reused, so entering this scene again doesn't build a second
    // popup layer.
    if (!MenuControllerDdl::Instance()) BuildPopupLayer();
    // Behind the scenery, for windows wider than it is drawn.
    RunBackground();

    GameObject* managerObject = GameObject::Create("ChallengeGamePlayManager");
    // Kept inactive while its fields are filled, because the component is added long before they
    // are complete. The last line switches it on, once scenery, templates, spawn points, break
    // effect and canvas are all in place; a new reference should be set before that line.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<ChallengeGamePlayManager>();
    Scenery(manager);
    Templates(manager);
    GameObject* boardPoint = GameObject::Create("CircleSpawnPoint");
    // The board's spawn point and the break effect use the same constant, so the pieces fly from
    // where the board stood.
    boardPoint->transform()->set_position(kBoardPoint);
    GameObject* knifePoint = GameObject::Create("KnifeSpawnPoint");
    knifePoint->transform()->set_position(kKnifePoint);
    manager->circleSpawnPoint = Ref<engine::Transform>(boardPoint->transform());
    manager->knifeSpawnPoint = Ref<engine::Transform>(knifePoint->transform());
    GameObject* breakEffect = BuildBreakEffect(kBoardPoint);
    manager->boardAnimation = Ref<GameObject>(breakEffect);
    // The result isn't tested, so BuildBreakEffect must return an object that carries a
    // BoardBreaking component.
    manager->boardMat = breakEffect->GetComponent<BoardBreaking>()->mat;
    // Hidden until a board breaks; the manager's reference stays usable for switching it on.
    breakEffect->SetActive(false);
    Hud(manager);
    managerObject->SetActive(true);
}

}  // namespace content
