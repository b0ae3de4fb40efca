// The home screen as a player meets it: which start-up popup opens, the remote gates of the
// feature buttons, the calendar opened from a notification, the play button's single start
// and what a return from each mode does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/EventHandler.h"
#include "core/menu/BtnType.h"
#include "home/HomeBtn.h"
#include "tests/game/HomeFixture.h"

namespace {

using HomeScreenTest = HomeFixture;

// Sets up saved progress and remote gates, lets the home scene load with them, and checks what
// opens, what is shown and what is logged as time passes. Two tables drive the start-up popup and
// spin button tests; the other tests follow one story each. State is changed inside the function
// given to Reload, because the home screen decides at its start. Scene screens and popups are
// separate menus with their own current type, so many checks read both.
struct PopupCase {
    const char* name;
    bool welcomeClaimed;
    bool taskUnlock;
    bool freeOffered;
    // How far the free chain has been claimed: in the table 4 still leaves an item to offer, while
    // 5 means none is left.
    int itemsToClaim;
    bool ratingDue;
    MenuType sceneMenu;  // the scene's screen 0.4 s after the home screen shows
    // The task tab opens on the popup layer, so the scene's own menu is None in that case.
    bool taskTab;
    bool ratingOpens;
};

class HomePopupTest : public HomeFixture, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(HomePopupTest, OpensAtMostOneStartupPopup) {
    const PopupCase& c = GetParam();
    Start();
    Reload([&](GameManager& gm) {
        GameData::set_WelcomeScreen(c.welcomeClaimed);
        gm.isTaskUnlock = c.taskUnlock;
        gm.isShowFreeDailyReward = c.freeOffered;
        // Opens the gate from wave 0, so it cannot be the reason why the free chain stays away.
        gm.rcScriptable->dailyReward = ItemUnlock{0, 0};
        GameData::set_DailyRewardTimeBasedItemToBeClaim(c.itemsToClaim);
        GameData::set_IsRatingShow(c.ratingDue);
    });
    // The start-up popup comes after a pause: nothing may be open at 0.3 s, and the choice is
    // checked at 0.45 s.
    h->Step(0.3);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    h->Step(0.15);
    EXPECT_EQ(Scene()->Type(), c.sceneMenu);
    EXPECT_EQ(Popups()->Type() == MenuType::DailyTask, c.taskTab);
    // The rating prompt comes later than the other popups, so it is looked for only at about 1.05
    // s. By then it has replaced the task tab as the popup layer's type.
    h->Step(0.6);
    EXPECT_EQ(Popups()->Type() == MenuType::RateUs, c.ratingOpens);
}

// Welcome first, then the task tab (with the rating prompt), then the free chain while an
// item is left; otherwise only the rating prompt when due.
INSTANTIATE_TEST_SUITE_P(
    Priority, HomePopupTest,
    ::testing::Values(PopupCase{"WelcomeBeforeAll", false, true, true, 0, true, MenuType::Welcome, false, false},
                      PopupCase{"TaskTabThenRating", true, true, true, 0, true, MenuType::None, true, true},
                      PopupCase{"FreeChainWithAnItemLeft", true, false, true, 4, true, MenuType::DailyRewardTimeBased,
                                false, false},
                      PopupCase{"NoChainItemLeftOnlyRating", true, false, true, 5, true, MenuType::Main, false, true},
                      PopupCase{"NothingDue", true, false, false, 0, false, MenuType::Main, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct GateCase {
    const char* name;
    // Empty stands for a remote record that is missing, which hides the button just as a start of
    // -1 does.
    std::optional<ItemUnlock> gate;
    int wave;
    GateState state;
};

class HomeGateTest : public HomeFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HomeGateTest, SpinButtonFollowsItsGate) {
    const GateCase& c = GetParam();
    Start();
    Reload([&](GameManager& gm) {
        gm.rcScriptable->spin = c.gate;
        GameData::set_Wave(c.wave);
        GameData::set_WelcomeScreen(true);
    });
    engine::GameObject* button = h->Find("Canvas/MainMenu/SpinBtn");
    // Find gives null for a hidden button, so this one comparison covers both a button that is
    // missing and one that should not be there. The hidden cases end on the next line, before the
    // pointer is used.
    ASSERT_EQ(button != nullptr, c.state != GateState::Hidden);
    if (!button) return;
    auto* lock = button->GetComponent<HomeBtn>();
    EXPECT_EQ(lock->isLock(), c.state == GateState::Locked);
    EXPECT_EQ(h->Find("Canvas/MainMenu/SpinBtn/Lock") != nullptr, c.state == GateState::Locked);
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/SpinBtn"));
    if (c.state == GateState::Usable) {
        EXPECT_EQ(Scene()->Type(), MenuType::Spin);
        EXPECT_EQ(Events("SpinButtonPressed"), 1);
        return;
    }
    // What is left from here is the locked case, where the gate has a value, since a missing
    // record counts as hidden. The press must name the unlock wave and leave the player on the
    // home screen.
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(ToastText(), "Unlocks at Wave " + std::to_string(c.gate->unlockAt));
    EXPECT_EQ(lock->lockTxt->text(), "Wave " + std::to_string(c.gate->unlockAt));
    // The padlock shakes on the press.
    EXPECT_NE(lock->lockImage->localRotationZ(), 0.0f);
    // The shake has to end with the padlock exactly upright, not merely close to it.
    h->Step(0.4);
    EXPECT_FLOAT_EQ(lock->lockImage->localRotationZ(), 0.0f);
}

// The first number is the wave from which the button shows and the second the wave that unlocks
// it. With {3, 5}, wave 2 hides it, waves 3 and 4 show it locked and wave 5 makes it usable.
INSTANTIATE_TEST_SUITE_P(
    Gates, HomeGateTest,
    ::testing::Values(GateCase{"NeverShown", ItemUnlock{-1, 0}, 50, GateState::Hidden},
                      GateCase{"BeforeStartFrom", ItemUnlock{3, 5}, 2, GateState::Hidden},
                      GateCase{"ShownLocked", ItemUnlock{3, 5}, 3, GateState::Locked},
                      GateCase{"LastLockedWave", ItemUnlock{3, 5}, 4, GateState::Locked},
                      GateCase{"Unlocked", ItemUnlock{3, 5}, 5, GateState::Usable},
                      GateCase{"MissingRecordHides", std::nullopt, 50, GateState::Hidden}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeScreenTest, WebGamesStayHiddenOffAndroid) {
    Start();
    Reload([](GameManager& gm) {
        // Open from wave 0, so only the platform flag decides. The second reload changes nothing
        // but that flag and relies on this gate still being set.
        gm.rcScriptable->moreGames = ItemUnlock{0, 0};
        gm.isAndroid = false;
    });
    EXPECT_EQ(h->Find("Canvas/MainMenu/MoreGamesBtn"), nullptr);
    Reload([](GameManager& gm) { gm.isAndroid = true; });
    EXPECT_NE(h->Find("Canvas/MainMenu/MoreGamesBtn"), nullptr);
}

// Opened from the daily-reward notification: the calendar opens once, through its gate.
TEST_F(HomeScreenTest, CalendarFromTheNotificationOpensOnceAndOnlyThroughItsGate) {
    Start();
    Reload([](GameManager& gm) {
        GameData::set_WelcomeScreen(true);
        // A start of -1 keeps the calendar shut. The request from the notification must still be
        // used up, or it would open the calendar at some later return to home.
        gm.rcScriptable->freeGift = ItemUnlock{-1, 0};
        gm.showDailyReward = true;
    });
    h->Step(0.5);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_FALSE(GameManager::Instance()->showDailyReward);

    Reload([](GameManager& gm) {
        gm.rcScriptable->freeGift = ItemUnlock{0, 0};
        gm.showDailyReward = true;
    });
    h->Step(0.5);
    EXPECT_EQ(Popups()->Type(), MenuType::DailyReward);
    // Opening from the notification is logged under the same action as the calendar's button.
    EXPECT_EQ(HomeActions(), std::vector<std::string>{"DailyRewardButton"});
    // The calendar's dot: today's reward is not claimed.
    EXPECT_NE(h->Find("Canvas/MainMenu/DailyRewardBtn/Dot"), nullptr);
    Popups()->CloseMenu(true);
    // Leaving home and coming back shows the home screen again, which must not open the calendar a
    // second time.
    EventHandler::InvokeSwitchTab(BtnType::Shop);
    h->Step(0.5);
    EventHandler::InvokeSwitchTab(BtnType::Home);
    h->Step(0.5);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
}

TEST_F(HomeScreenTest, PlayStartsTheRunOnceAndClosesTheScreenFirst) {
    Start();
    int runLoads = 0;
    // Adds 1 only when the loaded scene is number 2, the run. The listener writes to a local
    // variable, so it has to be removed before the test ends.
    const int listener = engine::SceneManager::AddSceneLoaded([&](int index) { runLoads += index == 2; });
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/PlayBtn"));
    EXPECT_FALSE(Home()->IsShown());
    Home()->OnPlayClick();  // a second tap while the run's scene loads
    EXPECT_TRUE(h->StepUntil([this] { return h->activeScene() == 2; }, 1));
    // Gives a second load, had the repeated tap started one, time to reach the listener.
    h->Step(0.5);
    engine::SceneManager::RemoveSceneLoaded(listener);
    EXPECT_EQ(runLoads, 1);
    EXPECT_EQ(HomeActions(), std::vector<std::string>{"PlayButton"});
}

TEST_F(HomeScreenTest, ReturnFromAnyModeResetsTheMode) {
    Start();
    for (GameMode mode : {GameMode::Normal, GameMode::Challenge, GameMode::FruitHit}) {
        // The mode is set before home loads, as if the player came back from it, and home's start
        // has to put it back to None.
        Reload([mode](GameManager& gm) { gm.gameMode = mode; });
        EXPECT_EQ(GameManager::Instance()->gameMode, GameMode::None);
    }
}

TEST_F(HomeScreenTest, FirstLaunchAsksNoPermissionAndWelcomesAfterAPause) {
    harness::Config firstLaunch;
    firstLaunch.newPlayer = true;
    Start(firstLaunch);
    EXPECT_TRUE(GameData::IsFirstTime());
    EXPECT_FALSE(GameManager::Instance()->requestNotification);
    // A first launch alone does not ask for the permission; it takes this remote flag and another
    // start of the home screen.
    Reload([](GameManager& gm) { gm.changeLikeOrmund.showNotificationPermission = true; });
    EXPECT_TRUE(GameManager::Instance()->requestNotification);
    // Drops the earlier lines, so only requests logged from here on are counted.
    engine::Log::ClearCaptured();
    h->Step(0.45);
    EXPECT_EQ(Scene()->Type(), MenuType::Welcome);
    int asked = 0;
    // Each captured line that mentions the permission adds 1, so asking twice would give 2 and
    // fail.
    for (const auto& line : engine::Log::Captured()) asked += line.text.find("notification permission") != std::string::npos;
    EXPECT_EQ(asked, 1);
}

}  // namespace
