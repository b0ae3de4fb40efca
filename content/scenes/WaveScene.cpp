// Scene 2: the board and knife spawn points with the break effect in the world, and the run
// screen over it: score, wave and stage labels, stage icons, the knife counter, the praise
// and notice texts, the boss name and the tap area that throws.
#include "content/scenes/WaveScene.h"

#include <string>
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/GameplayArt.h"
#include "content/art/RunArt.h"
#include "content/prefabs/WavePrefabs.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/RunEndScreens.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/TapArea.h"
#include "content/scenes/WaveScreens.h"
#include "gameplay/boss/BossDefeatMenu.h"
#include "gameplay/boss/BossFight.h"
#include "content/ui/UiKit.h"
#include "core/GameConstants.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/TextAnimation.h"
#include "core/localization/TextPro.h"
#include "gameplay/board/BoardBreaking.h"
#include "gameplay/data/CircleData.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/BreakPiece.h"
#include "platform/engine/render/PolygonRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// Assembles the run scene: spawn points, background and breaking board in the world, and a canvas
// of labels, counters, buttons and menus over them. BuildWaveScene drives the work: it registers
// art and prefabs, creates one GamePlayManager, then lets Lists and Hud fill in its references.
// That manager is the shared hub, and the builders either return what they make or store it there.
// Helpers such as BuildStageIcons and BuildKnifeCounter take only a canvas, so they do not depend
// on the manager.
GameObject* BuildBreakEffect(engine::Vector3 position) {
    GameObject* root = GameObject::Create("BoardAnimation");
    root->transform()->set_position(position);
    const float s = GamePlayManager::kBoardScale;
    root->transform()->set_localScale({s, s, 1});
    // One material is shared by the pieces and the BoardBreaking component, and BuildWaveScene
    // passes the same pointer to the manager as boardMat. Changing its texture once therefore
    // changes every piece.
    auto material = std::make_shared<engine::Material>();
    material->mainTexture = engine::SpriteRegistry::Get("wave/board_wood");
    auto* breaking = root->AddComponent<BoardBreaking>();
    breaking->mat = material;
    breaking->strength = 7;
    // Piece i goes into slot i of rb, so rb needs at least kBoardPieceCount slots.
    for (int i = 0; i < kBoardPieceCount; ++i) {
        GameObject* piece = GameObject::Create("Piece" + std::to_string(i), root->transform());
        auto* polygon = piece->AddComponent<engine::PolygonRenderer>();
        polygon->material = material;
        // Points and uvs are pushed in pairs to keep their indices aligned. Each uv is computed
        // from the point itself, so neighbouring pieces continue the same picture and look like
        // one whole board until they move.
        for (engine::Vector2 p : BoardPieceOutline(i)) {
            polygon->points.push_back(p);
            polygon->uvs.push_back(BoardTextureUv(p));
        }
        auto* body = piece->AddComponent<engine::BreakPieceBody>();
        // Frozen bodies hold the pieces in place until something lifts the constraints.
        body->set_constraints(engine::RigidbodyConstraints::FreezeAll);
        breaking->rb[static_cast<size_t>(i)] = Ref<engine::BreakPieceBody>(body);
    }
    return root;
}

namespace {

// Makes an empty label hung from the top centre of the canvas. The offset's y is negative to move
// down, and Pin sets the final place, which is why the label is created without a position.
engine::Text* TopLabel(engine::Transform* canvas, const std::string& name, Vector2 offset, Vector2 size, int font) {
    engine::Text* text = ui::PlainLabel(canvas, name, "", size, {}, font);
    ui::Pin(text->gameObject()->rectTransform(), {0.5f, 1}, offset);
    return text;
}

}  // namespace

// Lays out one icon per stage from left to right, the last being the larger boss icon, and returns
// them in stage order. A count of 0 gives an empty list.
std::vector<Ref<engine::Image>> BuildStageIcons(engine::Transform* canvas, int count) {
    std::vector<Ref<engine::Image>> icons;
    engine::RectTransform* row = ui::Node(canvas, "StageIcons", {480, 90});
    ui::Pin(row, {0.5f, 1}, {0, -140});
    // Centres the row at a step of 90: with a count of 5 the first icon is at -180 and the others
    // follow at -90, 0, 90 and 180.
    const float first = -45.0f * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        const bool boss = i == count - 1;
        const float size = boss ? 88.0f : 58.0f;
        // The + binds tighter than the ?:, so the names run Stage1, Stage2 and so on, and the last
        // one is plain Boss.
        engine::Image* icon = ui::Picture(row, boss ? "Boss" : "Stage" + std::to_string(i + 1),
                                          boss ? "hud/boss_todo" : "hud/stage_todo", {size, size},
                                          {first + 90.0f * static_cast<float>(i), 0});
        icon->set_raycastTarget(false);
        icons.emplace_back(icon);
    }
    return icons;
}

std::array<std::shared_ptr<engine::Sprite>, 4> StageIconSprites() {
    return {engine::SpriteRegistry::Get("hud/stage_todo"), engine::SpriteRegistry::Get("hud/stage_done"),
            engine::SpriteRegistry::Get("hud/boss_todo"), engine::SpriteRegistry::Get("hud/boss_now")};
}

// Builds the knife panel with its number at the top and a column of icons below, plus a separate
// pool node for spare icons. The icon template must be registered beforehand, because it is
// fetched by name here.
void BuildKnifeCounter(engine::Transform* canvas) {
    engine::Image* panel = ui::Panel(canvas, "KnifeCounterPanel", {120, 140}, {}, "ui/panel_dark", Color(1, 1, 1, 0.35f));
    panel->set_raycastTarget(false);
    engine::RectTransform* rect = panel->rectTransform();
    rect->SetAnchors({0, 0}, {0, 0});
    // With the pivot at the bottom centre, a change of height grows the panel upwards while its
    // lower edge stays at 185.
    rect->set_pivot({0.5f, 0});
    rect->set_anchoredPosition({95, 185});
    engine::Text* count = ui::PlainLabel(panel->transform(), "KnifeCountTxt", "0", {110, 90}, {}, 64);
    ui::Pin(count->gameObject()->rectTransform(), {0.5f, 1}, {0, -20});
    engine::RectTransform* column = ui::Fill(panel->transform(), "Counter");
    // Leaves 12 free at the bottom and kTextHeight at the top, so the icons do not run under the
    // number.
    column->Stretch({0, 12}, {0, -KnifeCounter::kTextHeight});
    auto* layout = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::LowerCenter;
    // For icons 64 high, the step from one to the next comes out as kIconHeight; a kIconHeight of
    // 40 would mean a spacing of -24, with the icons overlapping.
    layout->spacing = KnifeCounter::kIconHeight - 64;
    // The layout only positions the icons; they keep the size their template gives them.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    engine::RectTransform* pool = ui::Node(canvas, "KnifeIconPool", {10, 10});
    auto* counter = column->gameObject()->AddComponent<KnifeCounter>();
    counter->knifeIcon = engine::Prefab::Get(kKnifeIconTemplate);
    counter->poolTransform = Ref<engine::Transform>(pool);
    counter->activeColor = Color::white();
    counter->deactiveColor = Color(0.25f, 0.27f, 0.36f, 0.9f);
    counter->knifeCountTxt = Ref<engine::Text>(count);
    // Being inactive, the pool hides whatever is parked in it, and as a child of the canvas it
    // stays out of the column's layout.
    pool->gameObject()->SetActive(false);
}

// The animation sits on the holder and only the word below it is hidden, so the component's own
// object stays active while no praise is shown.
TextAnimation* BuildPraise(engine::Transform* canvas) {
    engine::RectTransform* holder = ui::Node(canvas, "Praise", {700, 160}, {0, -260});
    engine::Text* word = ui::Label(holder, "Word", WordIDs::GoodID, {700, 160}, {}, 110, ui::colors::kTitle);
    auto* anim = holder->gameObject()->AddComponent<TextAnimation>();
    anim->textObject = Ref<engine::Text>(word);
    word->gameObject()->SetActive(false);
    return anim;
}

namespace {

// Turns template names into prefabs and hands them to the manager, keeping the order of each name
// list. The templates have to be registered first, which BuildWaveScene sees to.
void Lists(GamePlayManager* manager) {
    auto prefabs = [](const std::vector<std::string>& names) {
        std::vector<engine::Prefab> out;
        for (const std::string& n : names) out.push_back(engine::Prefab::Get(n));
        return out;
    };
    // Waves are counted from 1 but stored from 0, so the boards of wave 1 end up in easyWaves[0].
    for (int wave = 1; wave <= 3; ++wave) manager->easyWaves.push_back({CircleType::Easy, prefabs(EasyStartBoards(wave))});
    manager->newCirclePrefab = prefabs(OlderStageBoards());
    manager->circlePrefabs = prefabs(OlderBoards());
    manager->defaultCirclePrefab = engine::Prefab::Get(kDefaultBoardTemplate);
    manager->knifePrefab = engine::Prefab::Get(kKnifeTemplate);
    manager->applePrefab = engine::Prefab::Get(kAppleTemplate);
}

void Hud(GamePlayManager* manager) {
    GameObject* canvas = ui::MakeCanvas("GamePlayCanvas", 1);
    engine::Transform* c = canvas->transform();
    // Comes first so that the controls added later lie above it and get their presses; built last,
    // it would cover them.
    content::BuildTapArea(c, manager);
    engine::Text* score = ui::PlainLabel(c, "Score", "0", {320, 120}, {}, 96);
    // Left alignment keeps the first digit in place as the score gains digits.
    score->set_alignment(engine::TextAnchor::MiddleLeft);
    ui::Pin(score->gameObject()->rectTransform(), {0, 1}, {50, -40});
    manager->lblScore = Ref<engine::Text>(score);
    engine::Text* wave = ui::Label(c, "Wave", WordIDs::WaveID, {520, 80}, {}, 54, ui::colors::kTitle);
    ui::Pin(wave->gameObject()->rectTransform(), {0.5f, 1}, {0, -50});
    // Relies on ui::Label having attached a TextPro to the label, which the plain labels here are
    // not asked for.
    TextPro* waveText = wave->GetComponent<TextPro>();
    waveText->isWithNumber = true;
    manager->waveText = Ref<TextPro>(waveText);
    manager->stageIcons = BuildStageIcons(c, kStagesPerWave);
    manager->stageIconSprites = StageIconSprites();
    manager->lblStage = Ref<engine::Text>(TopLabel(c, "Stage", {0, -235}, {520, 80}, 58));
    // Over the boss board, below the stage label.
    engine::Text* boss = TopLabel(c, "BossName", {0, -330}, {700, 100}, 72);
    boss->set_color(ui::colors::kTitle);
    boss->gameObject()->SetActive(false);
    manager->bossNameTxt = Ref<engine::Text>(boss);
    // Starts far to the right: at 900 wide and centred on 1200, its left edge is 750 from the
    // middle.
    manager->notificationText = Ref<engine::Text>(ui::PlainLabel(c, "Notification", "", {900, 100}, {1200, 620}, 60));
    manager->showInfo = Ref<GameObject>(ui::Node(c, "ShowInfo", {10, 10}, {0, 520})->gameObject());
    BuildKnifeCounter(c);
    manager->textAnimation = Ref<TextAnimation>(BuildPraise(c));
    BuildPowerUpButtons(c, manager);
    Menu* runMenu = BuildGamePlayMenu(c);
    BossDefeatMenu* bossDefeat = BuildBossDefeat(c);
    // The controller works from _menus, so a new menu on this canvas must be added to the list as
    // well as built. The boss cut-in is not listed; the manager holds it directly.
    auto* menus = canvas->AddComponent<MenuController>();
    menus->defaultMenu = MenuType::Gameplay;
    menus->_menus.emplace_back(runMenu);
    menus->_menus.emplace_back(BuildCollectionMenu(c));
    // The run's home button asks before leaving the run.
    menus->_menus.emplace_back(
        BuildExitDialog(c, "HomeMenu", MenuType::Home, WordIDs::HomeID, WordIDs::AreyouSureID, false));
    menus->_menus.emplace_back(bossDefeat);
    manager->bossFightStart = Ref<BossFight>(BuildBossCutIn());
    // A braced list is evaluated from left to right, so the screens are created and listed in the
    // order written.
    for (Menu* screen : {BuildReviveMenu(c), BuildReviveMenu2(c), BuildGameOverMenu(c), BuildGameOverMenu2(c)})
        menus->_menus.emplace_back(screen);
    std::vector<Menu*> lifeDialogs;
    // The dialogs come back through the vector argument and are then listed like the other menus.
    BuildRunLifeDialogs(c, lifeDialogs);
    for (Menu* dialog : lifeDialogs) menus->_menus.emplace_back(dialog);
}

}  // namespace

void RunBackground() {
    GameObject* go = GameObject::Create("Background");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->set_sprite("bg/gradient");
    // A low order keeps the gradient behind the sprites of the run.
    sprite->set_sortingOrder(-100);
    // The gradient is 0.08 x 2.56 units; wide enough for any window shape.
    go->transform()->set_localScale({400, 8, 1});
}

// Registers what the run needs without building any scene. Base art is not included, so
// BuildWaveScene registers that separately beforehand.
void RegisterWaveContent() {
    RegisterGameplayArt();
    RegisterRunArt();
    RegisterRunEndArt();
    RegisterWavePrefabs();
}

void BuildWaveScene() {
    RegisterBaseArt();
    RegisterWaveContent();
    ui::MainCamera();
    // The popup layer is built only when no instance exists, so entering the scene again does not
    // add a second one.
    if (!MenuControllerDdl::Instance()) BuildPopupLayer();
    RunBackground();

    GameObject* managerObject = GameObject::Create("GamePlayManager");
    auto* manager = managerObject->AddComponent<GamePlayManager>();
    GameObject* boardPoint = GameObject::Create("CircleSpawnPoint");
    boardPoint->transform()->set_position(kBoardPoint);
    GameObject* knifePoint = GameObject::Create("KnifeSpawnPoint");
    knifePoint->transform()->set_position(kKnifePoint);
    manager->circleSpawnPoint = Ref<engine::Transform>(boardPoint->transform());
    manager->knifeSpawnPoint = Ref<engine::Transform>(knifePoint->transform());
    // Uses the same point as the board spawn, so the pieces appear exactly where the board stood.
    GameObject* breakEffect = BuildBreakEffect(kBoardPoint);
    manager->boardAnimation = Ref<GameObject>(breakEffect);
    manager->boardMat = breakEffect->GetComponent<BoardBreaking>()->mat;
    Lists(manager);
    Hud(manager);
    // Switched off last, once the manager holds its references, so that the pieces stay hidden
    // until a board breaks.
    breakEffect->SetActive(false);
}

}  // namespace content
