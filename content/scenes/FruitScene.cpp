// Scene 4: the fruit ring on its plank with the knife spawn point and the miss line in the
// world, and over it the level label, the target tiles, the combo word, the tap area, the
// tutorial, the level-complete screen, the revive offer and the game-over screen.
#include "content/scenes/FruitScene.h"

#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/FruitArt.h"
#include "content/art/GameplayArt.h"
#include "content/prefabs/FruitPrefabs.h"
#include "content/prefabs/WavePrefabs.h"
#include "content/scenes/RunEndScreens.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/TapArea.h"
#include "content/scenes/WaveScreens.h"
#include "content/scenes/WaveScene.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/TextAnimation.h"
#include "gameplay/boss/MultiplierSelector.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "gameplay/fruit/FruitReviveMenu.h"
#include "gameplay/fruit/LevelCompleteMenu.h"
#include "gameplay/ui/GamePlayMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// World layout (units; the camera shows 19.2 units of height).
constexpr float kRingY = 1.2f;
// This is 2.2 above the ring's centre. With the collider's height of 0.4, the line covers y 3.2 to
// 3.6.
constexpr float kMissLineY = 3.4f;

// Builds the board behind the fruits at the height of the ring. The negative sorting order keeps
// it behind sprites that use the default order.
GameObject* Plank() {
    GameObject* go = GameObject::Create("MainBg");
    go->transform()->set_position({0, kRingY, 0});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->set_sprite("fruit/plank");
    sprite->set_sortingOrder(-10);
    // The rounded ends stay off screen.
    go->transform()->set_localScale({2.8f, 1.1f, 1});
    return go;
}

// Creates the fruits from the registered template and links them both ways: each fruit knows its
// manager and index, and the manager lists them in index order, so fruits[i] has index i. The
// template must carry a Fruit component, since the result of GetComponent is used unchecked.
void Ring(FruitGamePlayManager* manager) {
    GameObject* ring = GameObject::Create("Fruits");
    ring->transform()->set_position({0, kRingY, 0});
    const engine::Prefab prefab = engine::Prefab::Get(kFruitTemplate);
    for (int i = 0; i < FruitGamePlayManager::kRingSize; ++i) {
        GameObject* go = engine::Instantiate(prefab, ring->transform());
        go->set_name("Fruit" + std::to_string(i));
        // Index 0 leftmost; the rightmost stands just inside the right edge.
        const float x = manager->fruitsMax - FruitGamePlayManager::kRingSpacing * (FruitGamePlayManager::kRingSize - i);
        // The positions are local, but the ring stands at x 0 with no scaling, so they equal world
        // x. Neighbours are one kRingSpacing apart, and the last fruit stands at fruitsMax -
        // kRingSpacing, which leaves the place at fruitsMax itself free.
        go->transform()->set_localPosition({x, 0, 0});
        Fruit* fruit = go->GetComponent<Fruit>();
        fruit->index = i;
        fruit->_fruitGamePlayManager = Ref<FruitGamePlayManager>(manager);
        manager->fruits.emplace_back(fruit);
    }
}

// Builds an invisible strip that is recognised by its tag. It is 16 wide, more than the 10.8 units
// a 9:16 screen shows at a height of 19.2, so it reaches past both edges.
void MissLine() {
    GameObject* go = GameObject::Create("MissLine");
    go->set_tag(FruitGamePlayManager::kMissLineTag);
    go->transform()->set_position({0, kMissLineY, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->set_size({16, 0.4f});
    // As a trigger it reports contact without pushing or stopping what passes through.
    box->set_isTrigger(true);
}

// Prepares an empty, centred row and the tile template and gives both to the manager. No tiles are
// made here. Centring keeps the row balanced whatever the number of targets.
void Tiles(engine::Transform* canvas, FruitGamePlayManager* manager) {
    engine::RectTransform* row = ui::Node(canvas, "TileRow", {1000, 130});
    ui::Pin(row, {0.5f, 1}, {0, -230});
    engine::RectTransform* items = ui::Fill(row, "FruitItems");
    auto* layout = items->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = 24;
    // Tiles keep the size of their template. The layout only places them side by side with 24
    // between them.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    manager->fruitItem = Ref<engine::Transform>(items);
    manager->fruitItemCount = engine::Prefab::Get(kFruitTileTemplate);
}

// The animation sits on the holder and the word is its child. Only the word is hidden at the
// start, so the component stays active and can show the word when a combo happens.
void Combo(engine::Transform* canvas, FruitGamePlayManager* manager) {
    engine::RectTransform* holder = ui::Node(canvas, "Combo", {800, 160}, {0, 330});
    engine::Text* word = ui::Label(holder, "Word", WordIDs::ComboXID, {800, 160}, {}, 96, ui::colors::kTitle);
    word->GetComponent<TextPro>()->isWithNumber = true;
    auto* anim = holder->gameObject()->AddComponent<TextAnimation>();
    anim->textObject = Ref<engine::Text>(word);
    word->gameObject()->SetActive(false);
    manager->comboTxt = Ref<TextAnimation>(anim);
}

// Builds the hint overlay, hidden until the manager shows it. The dim picture covers the canvas
// and doubles as the touch area, so pressing outside the hand and text also continues.
void Tutorial(engine::Transform* canvas, FruitGamePlayManager* manager) {
    engine::RectTransform* root = ui::Fill(canvas, "Tutorial");
    engine::Image* dim = ui::Dim(root);
    dim->set_color(Color(0.02f, 0.03f, 0.08f, 0.55f));
    ui::Picture(root, "Hand", "fruit/hand", {160, 200}, {0, -520})->set_raycastTarget(false);
    ui::Label(root, "Text", WordIDs::FruitHitTutTextID, {900, 260}, {0, -260}, 64);
    auto* trigger = dim->gameObject()->AddComponent<engine::EventTrigger>();
    // The listener keeps a Ref instead of the bare pointer and tests it on every press, because
    // the overlay could receive a press after the manager is gone. PointerDown makes it react as
    // the finger lands and not on release.
    Ref<FruitGamePlayManager> ref(manager);
    trigger->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::PointerEventData&) {
        if (ref) ref->TapToContinue();
    });
    root->gameObject()->SetActive(false);
    manager->tutorial = Ref<GameObject>(root->gameObject());
}

// Builds the level-complete screen. The root is switched off before anything is added, so neither
// the menu nor the multiplier selector becomes active while references are still missing, and the
// screen stays hidden until it is opened.
Menu* LevelComplete(engine::Transform* canvas) {
    engine::RectTransform* root = ui::Fill(canvas, "FruitLevelComplete");
    root->gameObject()->SetActive(false);
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {860, 1320}, {0, 40});
    engine::Transform* p = panel->transform();
    ui::Label(p, "Title", WordIDs::StageCompleteID, {800, 120}, {0, 550}, 80, ui::colors::kDarkText);
    engine::Text* level = ui::Label(p, "Level", WordIDs::StageID, {700, 100}, {0, 440}, 64, ui::colors::kDarkText);
    level->GetComponent<TextPro>()->isWithNumber = true;
    // The reward hangs from the top of the middle, Next stands on its bottom; once the
    // multiplier was claimed and hides, both close up over its place.
    engine::RectTransform* middle = ui::Node(p, "Middle", {860, 720}, {0, 20});
    // The middle block spans y -340 to 380 in the panel. It starts 10 below the level label, which
    // ends at 390, and stops 120 above the top of the home button at -460.
    engine::RectTransform* reward = ui::Node(middle, "RewardPanel", {520, 180});
    ui::Pin(reward, {0.5f, 1}, {0, 0});
    ui::Picture(reward, "Apple", "game/apple", {150, 150}, {-110, 0})->set_raycastTarget(false);
    engine::Text* amount = ui::PlainLabel(reward, "Reward", "10", {260, 150}, {100, 0}, 110, ui::colors::kDarkText);
    MultiplierSelector* selector = BuildMultiplierSelector(middle, {0, -10});
    // The selector and the menu, assigned below, share this one label, so whichever writes last
    // decides the number the player sees.
    selector->rewardAdTxt = Ref<engine::Text>(amount);
    selector->transform()->set_localScale({0.92f, 0.92f, 1});  // the strip keeps inside the panel
    engine::Button* next = ui::TextButton(middle, "NextBtn", WordIDs::NextID, {560, 160}, {});
    ui::Pin(next->gameObject()->rectTransform(), {0.5f, 0}, {0, 0});
    engine::Button* home = ui::TextButton(p, "MenuBtn", WordIDs::HomeID, {400, 120}, {0, -520}, "ui/button_blue", 54);
    auto* menu = root->gameObject()->AddComponent<LevelCompleteMenu>();
    menu->_type = MenuType::FruitLevelComplete;
    menu->challengeTxt = Ref<TextPro>(level->GetComponent<TextPro>());
    menu->rewardTxt = Ref<engine::Text>(amount);
    menu->nextBtn = Ref<engine::Button>(next);
    menu->menuBtn = Ref<engine::Button>(home);
    menu->multiplierSelector = Ref<MultiplierSelector>(selector);
    return menu;
}

// Builds the revive offer, hidden from the start like the level-complete screen. The menu gets
// both the radial picture and the seconds label, so the countdown can be shown in two ways at
// once.
Menu* Revive(engine::Transform* canvas) {
    engine::RectTransform* root = ui::Fill(canvas, "FruitRevive");
    root->gameObject()->SetActive(false);
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {860, 980}, {0, 60});
    engine::Transform* p = panel->transform();
    ui::Label(p, "Title", WordIDs::ReviveID, {800, 120}, {0, 380}, 84, ui::colors::kDarkText);
    // Three circles on one centre form the ring: a faint full one, the yellow one that fills by
    // angle, and a smaller one in the panel's colour that covers their middle. Diameters of 300
    // and 230 leave a band 35 wide. The inner circle has to come after the other two, or the timer
    // would look like a full disc.
    ui::Picture(p, "Ring", "ui/circle", {300, 300}, {0, 110}, Color(0.16f, 0.19f, 0.29f, 0.25f));
    engine::Image* fill = ui::Picture(p, "Timer", "ui/circle", {300, 300}, {0, 110}, Color(1.0f, 0.75f, 0.2f, 1));
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fillMethod(engine::Image::FillMethod::Radial360);
    ui::Picture(p, "Inner", "ui/circle", {230, 230}, {0, 110}, ui::colors::kPanel);
    engine::Text* seconds = ui::PlainLabel(p, "TimerTxt", "10", {200, 160}, {0, 110}, 120, ui::colors::kDarkText);
    engine::Button* revive = ui::TextButton(p, "ReviveBtn", WordIDs::WatchVideoID, {600, 160}, {0, -150});
    // Stands exactly where the video button is, so the two are alternatives and one of them should
    // be hidden when the offer opens.
    engine::Button* cont = ui::TextButton(p, "ContinueBtn", WordIDs::ContinueID, {600, 160}, {0, -150}, "ui/button_yellow");
    engine::Button* refuse = ui::TextButton(p, "NoThanksBtn", WordIDs::NoThanksID, {420, 110}, {0, -330}, "ui/button_blue", 50);
    auto* menu = root->gameObject()->AddComponent<FruitReviveMenu>();
    menu->_type = MenuType::Revive;
    menu->adTimerImage = Ref<engine::Image>(fill);
    menu->timerTxt = Ref<engine::Text>(seconds);
    menu->reviveBtn = Ref<engine::Button>(revive);
    menu->continueBtn = Ref<engine::Button>(cont);
    menu->noThanksBtn = Ref<engine::Button>(refuse);
    return menu;
}

// Builds the canvas over the world and fills in the manager's interface references. The order is
// also the drawing order: the tap area comes first, so the tutorial and the end screens lie above
// it and can take presses before it does.
void Hud(FruitGamePlayManager* manager) {
    GameObject* canvas = ui::MakeCanvas("FruitGamePlayCanvas", 1);
    engine::Transform* c = canvas->transform();
    content::BuildTapArea(c, manager);
    engine::Text* level = ui::Label(c, "Level", WordIDs::StageID, {600, 100}, {}, 72, ui::colors::kTitle);
    ui::Pin(level->gameObject()->rectTransform(), {0.5f, 1}, {0, -110});
    TextPro* levelText = level->GetComponent<TextPro>();
    levelText->isWithNumber = true;
    manager->levelTxt = Ref<TextPro>(levelText);
    Tiles(c, manager);
    Combo(c, manager);
    Tutorial(c, manager);
    // The running game counts as a menu too. This small node has no picture and exists only to
    // carry the component that the controller opens by default.
    auto* runMenu = ui::Node(c, "GamePlayMenu", {10, 10}, {})->gameObject()->AddComponent<GamePlayMenu>();
    runMenu->_type = MenuType::Gameplay;
    Menu* complete = LevelComplete(c);
    // The controller is added once the level-complete screen exists, and the other two end screens
    // are built while the list is being filled. Only the gameplay entry starts active, as it is
    // the default menu.
    auto* menus = canvas->AddComponent<MenuController>();
    menus->defaultMenu = MenuType::Gameplay;
    menus->_menus.emplace_back(runMenu);
    menus->_menus.emplace_back(complete);
    menus->_menus.emplace_back(Revive(c));
    menus->_menus.emplace_back(BuildFruitGameOverMenu(c));
}

}  // namespace

// Registers the wave content along with the fruit art and prefabs, so templates from either set
// can be fetched by name. It must run before the first Prefab::Get of the scene.
void RegisterFruitContent() {
    RegisterWaveContent();
    RegisterFruitArt();
    RegisterFruitPrefabs();
}

// Assembles the scene in order of dependency: art and templates, camera and popup layer, then the
// manager with its data, the world objects and finally the interface. Ring and Hud both write into
// the manager, so it has to exist before them.
void BuildFruitScene() {
    RegisterBaseArt();
    RegisterFruitContent();
    ui::MainCamera();
    // The popup layer is built only when there is none yet, so entering this scene with an
    // existing layer does not create a second one.
    if (!MenuControllerDdl::Instance()) BuildPopupLayer();
    RunBackground();

    GameObject* managerObject = GameObject::Create("FruitGamePlayManager");
    // The manager stays inactive while its fields are filled and is switched on as the last step.
    // Otherwise it could start working before the ring, the spawn point and the labels exist.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<FruitGamePlayManager>();
    // Without a FruitKinds instance this step is skipped and fruitData keeps its initial state.
    // Otherwise the sprites are resolved before the assignment, so the manager receives entries
    // that already have them.
    if (auto kinds = FruitKinds::Instance()) {
        kinds->ResolveSprites();
        manager->fruitData = kinds->kinds;
    }
    manager->knifePrefab = engine::Prefab::Get(kKnifeTemplate);
    manager->fruitParticle = engine::Prefab::Get(kFruitCutTemplate);
    manager->splash = engine::Prefab::Get(kFruitSplashTemplate);
    manager->bombParticle = engine::Prefab::Get(kBombBlastTemplate);
    manager->mainBg = Ref<GameObject>(Plank());
    Ring(manager);
    MissLine();
    GameObject* knifePoint = GameObject::Create("KnifeSpawnPoint");
    knifePoint->transform()->set_position(kKnifePoint);
    manager->knifeSpawnPoint = Ref<engine::Transform>(knifePoint->transform());
    Hud(manager);
    managerObject->SetActive(true);
}

}  // namespace content
