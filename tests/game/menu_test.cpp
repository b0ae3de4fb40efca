// The menu framework: registration, the stack rules of both controllers, popup sounds,
// screen events, the back-key tables and the enter/exit animations.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FakeAdNetwork.h"
#include "content/sounds/SoundLibrary.h"
#include "core/menu/BtnType.h"
#include "core/ui/CanvasAdjustment.h"
#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "core/utils/GeneralFunction.h"
#include "core/menu/LevelLoader.h"
#include "core/ui/LoadingPanel.h"
#include "core/Menu.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/menu/MenuTweening.h"
#include "core/localization/TextPro.h"
#include "core/timing/Timer.h"
#include "core/menu/TweenUI.h"
#include "home/MainMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/firebase/Analytics.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Harness.h"
#include "tests/game/HomeFixture.h"

namespace {

// Adds nothing to Menu, but its class name is what the screen events report, hence the "TestMenu"
// in the expectations below.
class TestMenu : public Menu {};

using Kinds = std::vector<MenuType>;

// Records menu changes and tab switches through event listeners, while sounds and screens are read
// back from the audio system and analytics. The helpers build controllers whose start-up has
// already finished when they return.
class MenuTest : public GameFixture {
protected:
    MenuTest() {
        // Analytics is one shared instance, so events left by an earlier test would show up in
        // Screens().
        engine::services::Analytics::Instance().ClearEvents();
        // The listeners capture this and are registered under it. The destructor must remove both,
        // or a later event would call into a fixture that is gone.
        EventHandler::OnMenuChanged.Add(this, [this](MenuType t) { changes.push_back(t); });
        EventHandler::SwitchTab.Add(this, [this](BtnType t) { tabs.push_back(t); });
        // The clip library is global and outlives the fixture, so the sounds are registered only
        // if they are not there yet.
        if (!engine::ClipLibrary::Global().Contains("PopupOpen")) content::RegisterSounds();
    }
    ~MenuTest() override {
        EventHandler::OnMenuChanged.Remove(this);
        EventHandler::SwitchTab.Remove(this);
    }

    // An ad layer whose primary network has an interstitial ready and no wave gate.
    static FakeAdNetwork* ReadyInterstitial() {
        AdsManager* ads = FakeAdNetwork::Layer();
        // Lowers the starting level to 0 before SetAdData() runs, so the ad data is set up with no
        // level held back.
        ads->adsRcDataScriptable->interstitialConfig.interstitialStartFromLvl = 0;
        ads->SetAdData();
        FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob, ads);
        network->interstitialReady.insert(AdTypeEnum::Interstitial);
        return network;
    }

    // A controller of class C on its own object with one menu per kind, built as a scene
    // builder would: every creation step runs once the tree exists.
    template <class C>
    C* Make(const Kinds& kinds, MenuType defaultMenu = MenuType::Main) {
        // Start-up code reads each menu's kind and the controller's list, so both must be filled
        // in before the scope closes. Closing it registers the menus and, for the scene
        // controller, opens the default one; the caller therefore gets a controller with those
        // events already recorded.
        engine::Engine::DeferScope scope;
        engine::GameObject* root = engine::GameObject::Create(std::is_same_v<C, MenuController> ? "Scene" : "Popups");
        for (MenuType kind : kinds) {
            auto* menu = engine::GameObject::Create(MenuTypeName(kind), root->transform())->AddComponent<TestMenu>();
            menu->_type = kind;
            // A later call with the same kind replaces the entry, so Shown() refers to the menu
            // built last.
            menus[kind] = menu;
        }
        auto* controller = root->AddComponent<C>();
        // The default menu is assigned to the scene controller alone; the popup controller starts
        // with an empty stack.
        if constexpr (std::is_same_v<C, MenuController>) controller->defaultMenu = defaultMenu;
        for (MenuType kind : kinds) controller->_menus.emplace_back(menus[kind]);
        return controller;
    }

    // Lists the stack from the bottom up, so the last kind is the menu on top.
    static std::vector<MenuType> Types(const std::vector<Menu*>& stack) {
        std::vector<MenuType> out;
        for (Menu* m : stack) out.push_back(m->_type);
        return out;
    }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        // Other kinds of audio request are skipped, so the expectations list one-shot effects and
        // nothing else.
        for (const auto& r : engine::Audio().Requests())
            if (r.kind == engine::AudioRequest::Kind::OneShot) out.push_back(r.clip);
        return out;
    }
    // The kind must have been passed to Make() before. For any other, the map would insert a null
    // pointer and the call would go through it.
    bool Shown(MenuType kind) { return menus[kind]->gameObject()->activeSelf(); }
    // Discards what building a controller recorded, so that the checks see just the calls that
    // follow. The tab list and the captured log are left alone.
    void Clear() {
        engine::services::Analytics::Instance().ClearEvents();
        changes.clear();
        engine::Audio().ClearRequests();
    }

    std::map<MenuType, TestMenu*> menus;
    // The screens sent to analytics (name, class), oldest first.
    static std::vector<std::pair<std::string, std::string>> Screens() {
        // Each event must carry both parameters as strings: a missing one would be dereferenced as
        // null, and another type makes std::get throw.
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& event : engine::services::Analytics::Instance().EventsNamed("screen_view"))
            out.emplace_back(std::get<std::string>(event.Find("screen_name")->GetValue()),
                             std::get<std::string>(event.Find("screen_class")->GetValue()));
        return out;
    }
    // Filled by both controllers. Closing reports the kind that is current afterwards, which is
    // None once the popup stack is empty.
    std::vector<MenuType> changes;
    std::vector<BtnType> tabs;
};

TEST_F(MenuTest, RegistrationRefusesNoneAndDuplicatesAndHidesEveryMenu) {
    // Declared outside the scope because the checks have to wait until the deferred creation steps
    // have run.
    engine::GameObject* root = nullptr;
    MenuControllerDdl* popups = nullptr;
    {
        engine::Engine::DeferScope scope;
        root = engine::GameObject::Create("Popups");
        // Captures root by reference, so the object must be created before the first call.
        auto add = [&](MenuType kind) {
            auto* m = engine::GameObject::Create("m", root->transform())->AddComponent<TestMenu>();
            m->_type = kind;
            return m;
        };
        TestMenu* none = add(MenuType::None);
        TestMenu* shop = add(MenuType::Shop);
        TestMenu* shop2 = add(MenuType::Shop);
        popups = root->AddComponent<MenuControllerDdl>();
        // Order matters: the first Shop is accepted and the second one is refused as a duplicate.
        popups->_menus = {engine::Ref<Menu>(none), engine::Ref<Menu>(shop), engine::Ref<Menu>(shop2)};
    }
    EXPECT_TRUE(engine::Log::Contains("You are trying to register a None type menu that has not allowed."));
    EXPECT_TRUE(engine::Log::Contains("You are trying to register a Menu Shop that has already been registered."));
    // The closing line is logged even though two of the three menus were turned away.
    EXPECT_TRUE(engine::Log::Contains("Successfully registered all menus."));
    // Covers all three children, so a refused menu is hidden as well and cannot stay on screen
    // without a controller to close it.
    for (engine::Transform* child : root->transform()->children()) EXPECT_FALSE(child->gameObject()->activeSelf());
    EXPECT_TRUE(popups->MenuExist(MenuType::Shop));
    EXPECT_FALSE(popups->MenuExist(MenuType::None));
    // Nothing is opened by default here, and an empty stack reports None.
    EXPECT_EQ(popups->Type(), MenuType::None);
}

TEST_F(MenuTest, SceneControllerOpensItsDefaultMenu) {
    auto* scene = Make<MenuController>({MenuType::Main, MenuType::Setting});
    EXPECT_EQ(scene->Type(), MenuType::Main);
    EXPECT_TRUE(Shown(MenuType::Main));
    EXPECT_FALSE(Shown(MenuType::Setting));
    // Exactly one change and one screen event: opening the default menu must not announce it
    // twice.
    EXPECT_EQ(changes, (std::vector<MenuType>{MenuType::Main}));
    EXPECT_EQ(Screens(), (std::vector<std::pair<std::string, std::string>>{{"Main", "TestMenu"}}));
}

TEST_F(MenuTest, OpeningTheCurrentNoneOrAnUnregisteredKindDoesNothing) {
    auto* scene = Make<MenuController>({MenuType::Main, MenuType::Setting});
    // Opening Main during the build left a change and a screen event, which would hide whether the
    // next calls add any.
    Clear();
    scene->OpenMenu(MenuType::Main);
    scene->OpenMenu(MenuType::None);
    scene->OpenMenu(MenuType::Shop);
    EXPECT_TRUE(engine::Log::Contains("You are trying to open a Menu Shop that has not been registered."));
    // The stack is compared too, since a refused call could be silent and still push a second
    // entry.
    EXPECT_EQ(Types(scene->Stack()), (Kinds{MenuType::Main}));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Screens().empty());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MenuTest, OpenShowsPushesThenConfiguresAndClosingRevealsTheMenuBelow) {
    auto* popups = Make<MenuControllerDdl>({MenuType::Shop, MenuType::RateUs});
    bool configuredWhileShown = false;
    // The callback checks from inside that the menu is already active and on the stack, so a
    // caller may configure a live menu. The flag also stays false if the callback never runs.
    popups->OpenMenu(MenuType::Shop, [&](Menu* m) {
        configuredWhileShown = m == menus[MenuType::Shop] && m->gameObject()->activeSelf() &&
                               Types(popups->Stack()) == Kinds{MenuType::Shop};
    });
    EXPECT_TRUE(configuredWhileShown);
    popups->OpenMenu(MenuType::RateUs);
    EXPECT_EQ(popups->Type(), MenuType::RateUs);
    popups->CloseMenu(true);
    EXPECT_FALSE(Shown(MenuType::RateUs));
    EXPECT_TRUE(Shown(MenuType::Shop));
    EXPECT_EQ(popups->Type(), MenuType::Shop);
    // Switching replaces instead of stacking: Shop is hidden and removed, which leaves RateUs as
    // the single entry.
    popups->SwitchMenu(MenuType::RateUs);
    EXPECT_EQ(Types(popups->Stack()), (Kinds{MenuType::RateUs}));
    EXPECT_FALSE(Shown(MenuType::Shop));
    EXPECT_EQ(changes.back(), MenuType::RateUs);
}

TEST_F(MenuTest, ReopeningAMenuLowerOnTheStackMovesItToTheTop) {
    auto* popups = Make<MenuControllerDdl>({MenuType::Shop, MenuType::Profile, MenuType::Stats});
    popups->OpenMenu(MenuType::Shop);
    popups->OpenMenu(MenuType::Profile);
    // Shop is moved rather than pushed again. A stack of Shop, Profile, Shop would need three
    // closes, and the first would hide a menu that is still listed further down.
    popups->OpenMenu(MenuType::Shop);
    EXPECT_EQ(Types(popups->Stack()), (Kinds{MenuType::Profile, MenuType::Shop}));
    // One close hides what the player sees, and the menu below is what remains.
    popups->CloseMenu(true);
    // With a duplicate left on the stack, Shop could be hidden here and still be waiting to come
    // back.
    EXPECT_FALSE(Shown(MenuType::Shop));
    EXPECT_EQ(popups->Type(), MenuType::Profile);
    popups->CloseMenu(true);
    EXPECT_TRUE(popups->Stack().empty());
    EXPECT_EQ(popups->Type(), MenuType::None);
}

TEST_F(MenuTest, ClosingAnEmptyStackDoesNothing) {
    auto* popups = Make<MenuControllerDdl>({MenuType::Shop});
    Clear();
    // The close must return before it reports anything, since there is no menu left to name.
    popups->CloseMenu(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Screens().empty());
}

TEST_F(MenuTest, ClosingTheLastPopupResendsTheSceneScreen) {
    Make<MenuController>({MenuType::Main});
    auto* popups = Make<MenuControllerDdl>({MenuType::Shop});
    popups->OpenMenu(MenuType::Shop);
    // Main's own event from the build and the one for Shop are dropped, so the Main found below
    // must come from the close.
    Clear();
    popups->CloseMenu(true);
    EXPECT_EQ(Screens(), (std::vector<std::pair<std::string, std::string>>{{"Main", "TestMenu"}}));
    // This one comes from the popup controller, whose stack is now empty. The scene controller
    // sends its screen again without reporting a menu change.
    EXPECT_EQ(changes, (std::vector<MenuType>{MenuType::None}));
}

TEST_F(MenuTest, PopupSounds) {
    auto* scene = Make<MenuController>({MenuType::Main, MenuType::Setting, MenuType::Exit, MenuType::Collection});
    Clear();
    // Not a popup kind, so it opens in silence. The stack is now Main, Collection.
    scene->OpenMenu(MenuType::Collection);
    EXPECT_TRUE(Sounds().empty());
    scene->OpenMenu(MenuType::Setting);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"PopupOpen"}));
    // Closing Setting plays a sound because Collection lies beneath it. Compare the last part of
    // this test, where Exit has nothing below.
    scene->CloseMenu(true);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"PopupOpen", "PopupClose"}));
    scene->CloseMenu(true);  // Collection: no popup kind
    scene->CloseMenu(true);  // Main, the last one
    Clear();
    // A popup kind that is the only menu on its stack closes without a sound.
    scene->OpenMenu(MenuType::Exit);
    scene->CloseMenu(true);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"PopupOpen"}));
}

TEST_F(MenuTest, ScreenEventsByKindAndMode) {
    struct Case {
        MenuType kind;
        GameMode mode;
        const char* screen;  // empty: nothing sent
    };
    // Some kinds are sent under their own name. Others depend on the mode: Gameplay becomes
    // "NormalGamePlay" or "FruitGamePlay", and with no mode set it sends nothing.
    const Case cases[] = {
        {MenuType::Shop, GameMode::None, "Shop"},
        {MenuType::ChallengeComplete, GameMode::Challenge, "ChallengeComplete"},
        {MenuType::Gameplay, GameMode::Normal, "NormalGamePlay"},
        {MenuType::Gameplay, GameMode::FruitHit, "FruitGamePlay"},
        {MenuType::Revive, GameMode::Challenge, "ChallengeRevive"},
        {MenuType::GameOver, GameMode::FruitHit, "FruitGameOver"},
        {MenuType::Gameplay, GameMode::None, ""},
        {MenuType::Setting, GameMode::Normal, ""},
        {MenuType::FruitHitExitDialog, GameMode::FruitHit, ""},
        {MenuType::DailyReward, GameMode::None, ""},
    };
    GameManager* manager = GameManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(MenuTypeName(c.kind));
        // Must be set before Make(), because the default menu opens during the build and its
        // screen name is chosen then.
        manager->gameMode = c.mode;
        auto* scene = Make<MenuController>({c.kind}, c.kind);
        if (c.screen[0]) {
            EXPECT_EQ(Screens(), (std::vector<std::pair<std::string, std::string>>{{c.screen, "TestMenu"}}));
        } else {
            EXPECT_TRUE(Screens().empty());
        }
        // The controller goes before the recordings are cleared, so nothing it might send on its
        // way out counts towards the next case.
        engine::DestroyImmediate(scene->gameObject());
        Clear();
    }
}

TEST_F(MenuTest, TestModeSendsNoScreenEvents) {
    // Set before either controller exists, since the scene controller would otherwise send Main
    // while being built.
    FakeAdNetwork::Layer()->testMode = true;
    auto* popups = Make<MenuControllerDdl>({MenuType::Shop});
    Make<MenuController>({MenuType::Main});
    popups->OpenMenu(MenuType::Shop);
    popups->CloseMenu(true);
    EXPECT_TRUE(Screens().empty());
}

TEST_F(MenuTest, ScreenEventsReachAnalyticsWithoutAnAnalyticsComponent) {
    Make<MenuController>({MenuType::Main});
    const auto* event = engine::services::Analytics::Instance().Last("screen_view");
    // Last() gives a pointer, so this has to be fatal before the event is read.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::get<std::string>(event->Find("screen_name")->GetValue()), "Main");
    EXPECT_EQ(std::get<std::string>(event->Find("screen_class")->GetValue()), "TestMenu");
}

TEST_F(MenuTest, ScreensLiftTheirBottomEdgeOnlyWhileABannerMayShow) {
    AdsManager* ads = FakeAdNetwork::Layer();
    // A reference to the manager's own flag: assigning to it below changes what the screens will
    // read.
    bool& hidden = ads->isTempHideBanner;
    hidden = false;
    engine::GameObject* parent = engine::GameObject::CreateUI("Canvas");
    engine::GameObject* screen = engine::GameObject::CreateUI("Screen", parent->transform());
    screen->rectTransform()->Stretch();
    screen->AddComponent<CanvasAdjustment>();
    // The lift of 150 is applied when the component is added, with no event needed. Later changes
    // wait for the canvas update event.
    EXPECT_EQ(screen->rectTransform()->offsetMin().y, 150);
    hidden = true;
    EventHandler::InvokeUpdateCanvas();
    EXPECT_EQ(screen->rectTransform()->offsetMin().y, 0);
    hidden = false;
    // The flag allows a banner again, but the timer ends an hour from now, so the edge still has
    // to stay at 0.
    Timer::SetNextTime("RemoveAdTime", engine::Clock::Now().AddHours(1));  // ad-free time runs
    EventHandler::InvokeUpdateCanvas();
    EXPECT_EQ(screen->rectTransform()->offsetMin().y, 0);
    // An expired timer and a cleared flag together would raise the edge to 150. That it stays at 0
    // shows that the inactive screen no longer hears the event.
    Timer::SetNextTime("RemoveAdTime", engine::Clock::Now().AddHours(-1));
    screen->SetActive(false);
    EventHandler::InvokeUpdateCanvas();
    EXPECT_EQ(screen->rectTransform()->offsetMin().y, 0);  // unsubscribed while disabled
}

// ---- back key ----

struct BackCase {
    MenuType popup;             // None: no popup open
    MenuType scene;             // the scene controller's current kind
    // From here on the fields are expectations. This one means the popup stack is empty after the
    // key.
    bool popupClosed;
    // The last tab switch reported must be Home.
    bool tabHome;
    bool interstitial;
    // The scene controller's kind after the key, equal to scene when it was left alone.
    MenuType sceneAfter;
};

class BackKeyTest : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

// Names each case after the popup (or "None") and the scene's current menu.
std::string BackCaseName(const ::testing::TestParamInfo<BackCase>& info) {
    const BackCase& c = info.param;
    std::string popup = c.popup == MenuType{} ? std::string("NoPopup") : MenuTypeName(c.popup);
    // The index keeps the names unique, which the test framework demands of the cases in one
    // instantiation.
    return popup + "_over_" + MenuTypeName(c.scene) + "_" + std::to_string(info.index);
}

TEST_P(BackKeyTest, Table) {
    const BackCase& c = GetParam();
    const Kinds sceneKinds{MenuType::Main, MenuType::Exit, MenuType::Setting, MenuType::Pause, MenuType::Gameplay,
                           MenuType::DailyRewardTimeBased};
    // Starts on Main and opens the case's menu above it, so the back key has a menu to return to.
    // A Setting case begins with a depth of two.
    auto* scene = Make<MenuController>(sceneKinds, MenuType::Main);
    if (c.scene != MenuType::Main) scene->OpenMenu(c.scene);
    const size_t sceneDepth = scene->Stack().size();
    // Without a popup case the controller still exists, with Shop registered but not opened, so
    // the scene has to deal with an empty popup stack and not with a missing layer.
    auto* popups = Make<MenuControllerDdl>({c.popup == MenuType::None ? MenuType::Shop : c.popup});
    if (c.popup != MenuType::None) popups->OpenMenu(c.popup);
    FakeAdNetwork* network = ReadyInterstitial();
    // The home screen's calendar dot, today's reward unclaimed: shown once refreshed.
    auto* home = engine::GameObject::Create("Home")->AddComponent<MainMenu>();
    engine::GameObject* dot = engine::GameObject::Create("Dot");
    // Hidden by hand first, so a visible dot afterwards can be put down to a refresh caused by the
    // key.
    dot->SetActive(false);
    home->dailyRewardDot = engine::Ref<engine::GameObject>(dot);
    // Drops tab switches reported during the setup, which could otherwise pass for the key's own.
    tabs.clear();

    // The key goes to the scene controller even with a popup open; the popup's reaction shows that
    // it was consulted first.
    scene->HandleBackKey();

    EXPECT_EQ(popups->Stack().empty(), c.popup == MenuType::None || c.popupClosed);
    EXPECT_EQ(!tabs.empty() && tabs.back() == BtnType::Home, c.tabHome);
    EXPECT_EQ(network->Called("ShowInterstitialAd(Interstitial)"), c.interstitial);
    // Closing either daily reward popup must refresh the dot, and for the other kinds it has to
    // stay hidden.
    const bool dailyReward = c.popup == MenuType::FirstDailyReward || c.popup == MenuType::DailyReward;
    EXPECT_EQ(dot->activeSelf(), dailyReward);
    EXPECT_EQ(scene->Type(), c.sceneAfter);
    // An unchanged kind could still hide a second copy pushed on top, so the depth is compared as
    // well. Cases without a popup, or where the scene moved, are left out because their depth may
    // change.
    if (c.popup != MenuType::None && c.sceneAfter == c.scene) {
        EXPECT_EQ(scene->Stack().size(), sceneDepth);
    }
}

constexpr MenuType N = MenuType::None;
// Read across, the Shop row says that the popup is not closed by the key itself, the Home tab is
// requested, an interstitial is shown and the scene stays on Main. The Language row leaves its
// popup open and lets the scene open Exit.
INSTANTIATE_TEST_SUITE_P(
    Popups, BackKeyTest,
    ::testing::Values(BackCase{MenuType::Challenges, MenuType::Main, false, true, false, MenuType::Main},
                      BackCase{MenuType::Shop, MenuType::Main, false, true, true, MenuType::Main},
                      BackCase{MenuType::DailyTask, MenuType::Main, false, true, true, MenuType::Main},
                      BackCase{MenuType::LeaderBoard, MenuType::Main, false, true, true, MenuType::Main},
                      BackCase{MenuType::FirstDailyReward, MenuType::Main, true, false, true, MenuType::Main},
                      BackCase{MenuType::DailyReward, MenuType::Main, true, false, true, MenuType::Main},
                      BackCase{MenuType::IAP, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::MoreGames, MenuType::Main, true, false, true, MenuType::Main},
                      BackCase{MenuType::NotEnoughCoins, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::RateUs, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::NoInternet, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::UpdateDownloaded, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::AddPowerUps, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::Pause, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::AppleShop, MenuType::Main, true, false, false, MenuType::Main},
                      // The profile popups close, so no quit dialog opens hidden beneath them.
                      BackCase{MenuType::Profile, MenuType::Main, true, false, false, MenuType::Main},
                      BackCase{MenuType::Stats, MenuType::Main, true, false, false, MenuType::Main},
                      // Popups the table does not list leave the decision to the scene.
                      BackCase{MenuType::Language, MenuType::Main, false, false, false, MenuType::Exit}),
    BackCaseName);

// With no popup the scene's own rules apply: Main opens Exit, while Setting, Exit and the timed
// reward close down to Main. Pause ignores the key and stays.
INSTANTIATE_TEST_SUITE_P(
    Scene, BackKeyTest,
    ::testing::Values(BackCase{N, MenuType::Main, false, false, false, MenuType::Exit},
                      BackCase{N, MenuType::Setting, false, false, false, MenuType::Main},
                      BackCase{N, MenuType::Exit, false, false, false, MenuType::Main},
                      BackCase{N, MenuType::DailyRewardTimeBased, false, false, false, MenuType::Main},
                      BackCase{N, MenuType::Pause, false, false, false, MenuType::Pause}),
    BackCaseName);

// A fixture of its own, because these tests take no BackCase and the one above is parameterized.
class BackKeyRunTest : public MenuTest {};

TEST_F(BackKeyRunTest, PauseOnlyInAFruitRunThatIsNotLost) {
    struct Case {
        GameMode mode;
        bool lost;
        MenuType after;
    };
    GameManager* manager = GameManager::Instance();
    // The first case opens Pause. The other two change one condition each, a lost run or another
    // mode, and must stay on Gameplay.
    for (const Case& c : {Case{GameMode::FruitHit, false, MenuType::Pause}, Case{GameMode::FruitHit, true, MenuType::Gameplay},
                          Case{GameMode::Normal, false, MenuType::Gameplay}}) {
        // Mode and outcome live in the shared manager and are set for each case, so nothing
        // carries over from the one before.
        manager->gameMode = c.mode;
        manager->isGameOver = c.lost;
        auto* scene = Make<MenuController>({MenuType::Gameplay, MenuType::Pause}, MenuType::Gameplay);
        scene->HandleBackKey();
        EXPECT_EQ(scene->Type(), c.after);
        engine::DestroyImmediate(scene->gameObject());
    }
}

TEST_F(BackKeyRunTest, GameOverGoesHomeAndBadIndicesStay) {
    // The loaders are empty, so a load changes the active scene index without building anything.
    for (int i = 0; i < 5; ++i) engine::SceneManager::Register(i, "scene" + std::to_string(i), [] {});
    // Five scenes and no more: a scene some other test left behind would make 5 look valid.
    ASSERT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 5);
    auto* scene = Make<MenuController>({MenuType::GameOver}, MenuType::GameOver);
    scene->HandleBackKey();
    // The load is carried out on a frame, so the index is read after a step.
    StepFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 1);
    test_support::ExpectErrorLine("LEVELLOADER LoadLevel Error: invalid scene specified");
    // 5 is the first index past the valid 0 to 4, and -1 lies just below them, so both ends of the
    // range are tried.
    for (int bad : {5, -1}) {
        // Without this, the second pass would find the error line of the first.
        engine::Log::ClearCaptured();
        LevelLoader::LoadLevel(bad);
        StepFrames(1);
        EXPECT_TRUE(engine::Log::Contains("LEVELLOADER LoadLevel Error: invalid scene specified"));
        // A refused load leaves the player in the scene reached before, here index 1.
        EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), 1);
    }
}

// ---- animations ----

class MenuAnimationTest : public MenuTest {
protected:
    // A menu of the scene controller whose two elements leave with the given timings.
    MenuController* MakeAnimated(bool activeChild = false) {
        engine::Engine::DeferScope scope;
        engine::GameObject* root = engine::GameObject::CreateUI("Scene");
        auto* main = engine::GameObject::CreateUI("Main", root->transform())->AddComponent<TestMenu>();
        main->_type = MenuType::Main;
        auto* menuObject = engine::GameObject::CreateUI("Setting", root->transform());
        engine::Transform* visible = menuObject->transform();
        // With an active child the animated elements hang beneath this extra object, which is then
        // hidden in place of the menu itself.
        if (activeChild) visible = engine::GameObject::CreateUI("Visible", visible)->transform();
        auto* menu = menuObject->AddComponent<TestMenu>();
        menu->_type = MenuType::Setting;
        menu->_useAnimation = true;
        menu->activeChild = activeChild;
        auto* tweening = menuObject->AddComponent<MenuTweening>();
        panel = engine::GameObject::CreateUI("Panel", visible)->AddComponent<TweenUI>();
        // The resting place. The moves below are offsets from it, so an entry beginning at -300
        // starts at y = -200.
        panel->gameObject()->rectTransform()->set_anchoredPosition({0, 100});
        panel->_onEnable = {0.25f, 0, {0, -300, 0}, {0, 0, 0}, AnimationTypes::Move, engine::Ease::Linear, {}};
        // The exit lasts 0.2 s after a delay of 0.1 s and so ends at 0.3 s, together with the
        // button's fade. Ignoring the delay would put the end at 0.2 s.
        panel->_onDisable = {0.2f, 0.1f, {0, 0, 0}, {0, -300, 0}, AnimationTypes::Move, engine::Ease::Linear, {}};
        button = engine::GameObject::CreateUI("Button", visible)->AddComponent<engine::Button>();
        buttonTween = button->gameObject()->AddComponent<TweenUI>();
        // The fade of 0.3 s is longer than the panel's 0.25 s, so it sets the length of the entry.
        buttonTween->_onEnable = {0.3f, 0, {0, 0, 0}, {1, 1, 1}, AnimationTypes::Fade, engine::Ease::Linear, {}};
        buttonTween->_onDisable = {0.3f, 0, {1, 0, 0}, {0, 0, 0}, AnimationTypes::Fade, engine::Ease::Linear, {}};
        tweening->_objectToAnimate = {engine::Ref<TweenUI>(panel), engine::Ref<TweenUI>(buttonTween)};
        // Set anew on each call, like the other pointers, so they refer to the latest menu and
        // must not be used once its root is destroyed.
        settings = menu;
        auto* controller = root->AddComponent<MenuController>();
        controller->_menus = {engine::Ref<Menu>(main), engine::Ref<Menu>(menu)};
        return controller;
    }
    engine::GameObject* Visible() { return settings->VisibleObject(); }

    TweenUI* panel = nullptr;
    TweenUI* buttonTween = nullptr;
    engine::Button* button = nullptr;
    TestMenu* settings = nullptr;
};

TEST_F(MenuAnimationTest, CloseWaitsForTheLongestExit) {
    for (bool activeChild : {false, true}) {
        SCOPED_TRACE(activeChild);
        auto* scene = MakeAnimated(activeChild);
        scene->OpenMenu(MenuType::Setting);
        // Well past the 0.3 s entry, so the exit starts from a settled menu.
        Step(0.5);
        scene->CloseMenu(true);
        // The stack changes at once, while the object stays visible until its exit has played.
        EXPECT_EQ(scene->Type(), MenuType::Main);
        // Just short of the 0.3 s at which the exits end. The next step brings the total to 0.33
        // s, when the menu must be gone.
        Step(0.28);
        EXPECT_TRUE(Visible()->activeSelf());
        Step(0.05);
        EXPECT_FALSE(Visible()->activeSelf());
        // With an active child the menu's own object has to stay active, as hiding is left to the
        // child. The other layout accepts either state.
        EXPECT_TRUE(settings->gameObject()->activeSelf() || !activeChild);
        engine::DestroyImmediate(scene->gameObject());
    }
}

TEST_F(MenuAnimationTest, ButtonsIgnoreTapsDuringTheEntryAndTakeThemAgainAfterAnExit) {
    auto* scene = MakeAnimated();
    scene->OpenMenu(MenuType::Setting);
    // Blocked from the moment of opening, before any frame has run, so a tap cannot slip in ahead
    // of the first animation step.
    EXPECT_FALSE(button->interactable());
    Step(0.35);
    EXPECT_TRUE(button->interactable());
    scene->CloseMenu(true);
    EXPECT_FALSE(button->interactable());
    Step(0.4);
    EXPECT_FALSE(Visible()->activeSelf());
    // The exit blocked the button, so it must be released when the menu hides. Otherwise a menu
    // without an entry animation would come back with a dead button.
    EXPECT_TRUE(button->interactable());
    // An element without an entry animation is clickable as soon as it shows again.
    buttonTween->_setOnEnable = false;
    scene->OpenMenu(MenuType::Setting);
    EXPECT_TRUE(button->interactable());
}

TEST_F(MenuAnimationTest, ReopeningDuringTheExitKeepsTheMenuOpen) {
    auto* scene = MakeAnimated();
    scene->OpenMenu(MenuType::Setting);
    Step(0.5);
    scene->CloseMenu(true);
    // Halfway through the 0.3 s exit.
    Step(0.15);
    scene->OpenMenu(MenuType::Setting);
    // Runs far past the time at which the interrupted exit would have ended, so a hide left
    // pending would show itself here.
    Step(1.0);
    EXPECT_TRUE(Visible()->activeSelf());
    EXPECT_EQ(scene->Type(), MenuType::Setting);
    // The entry played again from the resting place.
    EXPECT_EQ(panel->gameObject()->rectTransform()->anchoredPosition().y, 100);
    EXPECT_TRUE(button->interactable());
}

TEST_F(MenuAnimationTest, TheRestingPositionSurvivesAnExitStartedMidEntry) {
    auto* scene = MakeAnimated();
    scene->OpenMenu(MenuType::Setting);
    // After 0.1 s of the 0.25 s linear move the offset is -300 + 300 * 0.4 = -180, which puts the
    // panel at y = -80. Had the exit taken that as the resting place, each interrupted entry would
    // push the panel further down.
    Step(0.1);  // the panel is still on its way in, below its place
    scene->CloseMenu(true);
    Step(0.5);
    scene->OpenMenu(MenuType::Setting);
    EXPECT_EQ(panel->restingPosition().y, 100);
    // The new entry begins 300 below the remembered place, at y = -200, before any frame has run.
    EXPECT_EQ(panel->gameObject()->rectTransform()->anchoredPosition().y, 100 - 300);
    Step(0.5);
    EXPECT_FLOAT_EQ(panel->gameObject()->rectTransform()->anchoredPosition().y, 100);
}

TEST_F(MenuAnimationTest, AnAlreadyHiddenTargetOnlyPlaysTheExits) {
    auto* scene = MakeAnimated();
    scene->OpenMenu(MenuType::Setting);
    Step(0.5);
    // Hidden from outside, so the exit finds a target that is already inactive.
    Visible()->SetActive(false);
    settings->menuTweening()->SetDisableGameobject(false);
    // With nothing left to hide, no hide may stay pending, since it could switch off the menu
    // after a later opening.
    EXPECT_FALSE(settings->menuTweening()->isDisabling());
    EXPECT_TRUE(scene->MenuExist(MenuType::Setting));
}

// ---- the home scene, end to end ----

using HomeSceneTest = HomeFixture;

TEST_F(HomeSceneTest, OpensMainAndKeepsOnePopupLayerAcrossVisits) {
    Start();
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    const auto* screen = engine::services::Analytics::Instance().Last("screen_view");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(std::get<std::string>(screen->Find("screen_name")->GetValue()), "Main");
    // Kept as a raw pointer to compare after the reload, which shows whether the same object came
    // through.
    MenuControllerDdl* layer = Popups();
    ASSERT_NE(layer, nullptr);
    // Loads the home scene a second time, which could bring a second popup layer along with it.
    LevelLoader::LoadLevel(1);
    h->StepFrames(3);
    EXPECT_EQ(Popups(), layer);
    // The pointer check alone would miss an extra layer next to the first, so the instances are
    // counted too.
    EXPECT_EQ(engine::FindObjectsOfType<MenuControllerDdl>().size(), 1u);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
}

TEST_F(HomeSceneTest, BackKeyOpensExitThenClosesItAndPopupsComeFirst) {
    Start();
    // The first press opens the exit question on top of Main, and the second closes it instead of
    // opening another.
    h->PressBack();
    EXPECT_EQ(Scene()->Type(), MenuType::Exit);
    h->PressBack();
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    Popups()->OpenMenu(MenuType::NoInternet);
    // With a popup open the press is spent on it, so the scene stays on Main and does not ask to
    // exit.
    h->PressBack();
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
}

TEST_F(HomeSceneTest, BackKeyIsIgnoredWhileTheWaitingOverlayShows) {
    Start();
    LoadingPanel* panel = LoadingPanel::Instance();
    ASSERT_NE(panel, nullptr);  // the popup layer's own overlay
    // The press that would normally open Exit has to do nothing while the overlay shows. Repeating
    // it after the overlay stops proves that the overlay was what held it back.
    panel->StartLoading(false);
    h->PressBack();
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    panel->StopLoading(false);
    h->PressBack();
    EXPECT_EQ(Scene()->Type(), MenuType::Exit);
}

TEST_F(HomeSceneTest, PlayStartsTheWaveMode) {
    Start();
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/PlayBtn"));
    // The mode is already set when the tap returns, ahead of the scene change, so the game scene
    // can read it while starting.
    EXPECT_EQ(GameManager::FindInstance()->gameMode, GameMode::Normal);
    EXPECT_TRUE(h->StepUntil([this] { return h->activeScene() == 2; }, 1));
    // The popup layer stays, with its apple button.
    EXPECT_NE(Popups(), nullptr);
}

TEST_F(HomeSceneTest, AppleButtonFollowsTheBalanceAndGiftShowsForTwoSeconds) {
    Start();
    // The home scene shows its own counter in place of the popup layer's.
    EXPECT_EQ(h->Find("MenuControllerDdl/AppleBtn"), nullptr);
    auto* count = h->Find("Canvas/AppleCounter/Count")->GetComponent<engine::Text>();
    GameManager::set_Apple(125);
    // The counter follows the balance without a frame in between.
    EXPECT_EQ(count->text(), "125");
    Popups()->ShowGiftImage(40);
    engine::GameObject* gift = h->Find("MenuControllerDdl/GiftImage");
    ASSERT_NE(gift, nullptr);
    auto* label = h->Find("MenuControllerDdl/GiftImage/GiftTxt")->GetComponent<TextPro>();
    // The amount is held as text in the label's numbers, so it can be filled into whichever
    // translation is current.
    EXPECT_EQ(label->numbers(), (std::vector<std::string>{"40"}));
    // 1.9 s falls inside the two seconds and the next step reaches 2.1 s, so the image must go
    // between the two checks.
    h->Step(1.9);
    EXPECT_TRUE(gift->activeSelf());
    h->Step(0.2);
    EXPECT_FALSE(gift->activeSelf());
    Popups()->AppleSetActive(true);
    // The lookup that gave null at the start now finds the button, which shows that the layer had
    // it all along and kept it switched off.
    EXPECT_NE(h->Find("MenuControllerDdl/AppleBtn"), nullptr);
}

// The apple counter opens the apple shop; the developer's thousand-apple grant is bound to
// nothing the player can press.
TEST_F(HomeSceneTest, NoInputGrantsTheDeveloperApples) {
    Start();
    // A known balance that is no round thousand: a grant would turn 250 into 1250 and be noticed
    // below.
    GameManager::set_Apple(250);
    ASSERT_TRUE(h->Tap("Canvas/AppleCounter"));
    EXPECT_EQ(Popups()->Type(), MenuType::AppleShop);
    h->PressBack();  // the apple shop closes
    // The title is tapped as well, because a hidden grant could sit on an element that does not
    // look like a button.
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/Title"));
    h->PressBack();  // the exit question
    h->PressBack();  // and closed again
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(GameManager::Apple(), 250);
    EXPECT_TRUE(engine::FindObjectsOfType<BaseCanvas>().empty());
}

TEST_F(HomeSceneTest, HomeWithAPopupDraws) {
    harness::Config config;
    // Has to be set before Start(), which receives the configuration; the screenshot needs a
    // rendered frame.
    config.render = true;
    Start(config);
    GameManager::set_Apple(250);
    Popups()->OpenMenu(MenuType::NoInternet);
    h->Step(0.5, 0.1);
    const auto path = std::filesystem::temp_directory_path() / "torvane_home_popup.png";
    ASSERT_TRUE(h->Screenshot(path.string()));
    // A rough check that something was drawn: a plain, empty picture compresses to a far smaller
    // file than a screen with a popup.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST_F(HomeSceneTest, BannerSpaceShowsOnlyWithABannerAndNoAdFreeTime) {
    Start();
    AdsManager* ads = AdsManager::FindInstance();
    ASSERT_NE(ads, nullptr);
    bool& hidden = ads->isTempHideBanner;
    hidden = false;
    EventHandler::InvokeUpdateCanvas();
    engine::GameObject* banner = Popups()->banner->gameObject();
    EXPECT_TRUE(banner->activeSelf());
    // The same 150 by which screens lift their bottom edge, so the banner fills exactly the strip
    // they leave free.
    EXPECT_EQ(Popups()->banner->sizeDelta().y, 150);
    hidden = true;
    // The flag alone changes nothing on screen; the banner area reads it again when this event
    // arrives.
    EventHandler::InvokeUpdateCanvas();
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
