// The seven-day reward calendar in the home scene: the day of the cycle, claims of today and
// of missed days, the cycle's restart, the milestone gifts, and stored values that do not
// read as they should.
#include <gtest/gtest.h>

#include <string>

#include "core/EventHandler.h"
#include "core/timing/Timer.h"
#include "home/DailyRewardMenu.h"
#include "home/RewardItem.h"
#include "home/ShopMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Settings.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/plugins/NotificationPlugin.h"
#include "services/notification/NotificationManager.h"
#include "tests/game/HomeFixture.h"

using engine::TimeSpan;

TEST(DailyRewardDay, WholeDaysLeftGiveTheDayOfTheCycle) {
    const struct {
        TimeSpan left;
        bool testMode;
        int day;
    } table[] = {
        {TimeSpan::FromDays(7), false, 1},
        {TimeSpan::FromHours(6 * 24 + 5), false, 1},
        {TimeSpan::FromHours(6 * 24), false, 1},
        {TimeSpan::FromHours(6 * 24) - TimeSpan::FromSeconds(1), false, 2},
        {TimeSpan::FromHours(5 * 24 + 5), false, 2},
        {TimeSpan::FromHours(20), false, 7},
        {TimeSpan::Zero(), false, 7},
        {TimeSpan::FromHours(-3), false, 7},
        {TimeSpan::FromMinutes(6 * 60 + 30), true, 1},
        {TimeSpan::FromMinutes(5 * 60 + 59), true, 2},
        {TimeSpan::FromMinutes(30), true, 7},
    };
    for (const auto& c : table)
        EXPECT_EQ(DailyRewardMenu::DayOfCycle(c.left, c.testMode), c.day) << c.left.TotalHours() << " h, test " << c.testMode;
}

class CalendarTest : public HomeFixture {
protected:
    static constexpr const char* kPanel = "MenuControllerDdl/DailyRewardMenu/Panel";

    void Boot(harness::Config config = {}) {
        Start(config);
        h->Step(1);
    }
    static std::string Path(const std::string& child) { return std::string(kPanel) + "/" + child; }
    static std::string Day(int n) { return Path("Days/Day" + std::to_string(n)); }
    void Open() {
        ASSERT_TRUE(h->Tap("Canvas/MainMenu/DailyRewardBtn"));
        h->Step(0.5);
        ASSERT_EQ(Popups()->Type(), MenuType::DailyReward);
    }
    void Close() {
        Popups()->CloseMenu(true);
        h->Step(0.5);
    }
    // Moves the clock on and opens the calendar again, as a player coming back later.
    void Later(TimeSpan span) {
        if (Popups()->Type() == MenuType::DailyReward) Close();
        engine::Clock::Advance(span);
        Open();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* go = h->Find(path);
        return go && go->activeInHierarchy();
    }
    int Today() { return GameManager::Instance()->currentDay; }
    int DailyNotifications() {
        int n = 0;
        for (const auto& s : engine::services::NotificationPlugin::Instance().Scheduled())
            n += s.intent == NotificationManager::ClaimDailyRewardIntent;
        return n;
    }
    void FastAds() { engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5; }
};

// Before the calendar is ever opened, start-up has begun the cycle and knows today, so the
// home screen's dot reads today's flag.
TEST_F(CalendarTest, StartUpBeginsTheCycleBeforeTheCalendarIsOpened) {
    Boot();
    EXPECT_TRUE(h->HasKey("DailyRewardTime"));
    EXPECT_EQ(Today(), 1);
    EXPECT_EQ(DailyNotifications(), 7);
    EXPECT_TRUE(Shown("Canvas/MainMenu/DailyRewardBtn/Dot"));
    // A day later, a return to the home screen moves the dot to the new day.
    GameData::SetInt("RewardDay1", 1);
    engine::Clock::Advance(TimeSpan::FromDays(1));
    Reload();
    h->Step(0.5);
    EXPECT_EQ(Today(), 2);
    EXPECT_TRUE(Shown("Canvas/MainMenu/DailyRewardBtn/Dot"));
    EXPECT_EQ(DailyNotifications(), 7);  // still the same cycle
}

TEST_F(CalendarTest, AWeekOfClaimsMissedDaysAndTheRestartAfterDaySeven) {
    Boot();
    const int apples = GameManager::Apple();
    Open();
    EXPECT_TRUE(Shown(Day(1) + "/AdImage") == false);
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(h->GetInt("RewardDay1"), 1);
    EXPECT_EQ(h->GetInt("TotalDay"), 1);
    EXPECT_EQ(GameManager::Apple(), apples + 50);
    EXPECT_TRUE(Shown(Day(1) + "/Claimed"));
    // A second claim of the same day pays nothing.
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(GameManager::Apple(), apples + 50);
    EXPECT_EQ(ToastText(), "Reward already claimed");
    // A later day answers nothing.
    ASSERT_TRUE(h->Tap(Day(4)));
    EXPECT_EQ(h->GetInt("RewardDay4"), 0);

    // The next day, claimed by tapping its cell.
    Later(TimeSpan::FromDays(1));
    EXPECT_EQ(Today(), 2);
    ASSERT_TRUE(h->Tap(Day(2)));
    EXPECT_EQ(GameManager::Apple(), apples + 130);

    // Two days later day 3 was missed: its badge asks for an ad.
    Later(TimeSpan::FromDays(2));
    EXPECT_EQ(Today(), 4);
    EXPECT_TRUE(Shown(Day(3) + "/AdImage"));
    EXPECT_FALSE(Shown(Day(4) + "/AdImage"));
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(h->GetInt("RewardDay4"), 1);
    EXPECT_EQ(h->GetInt("TotalDay"), 3);

    // After day 7 the next cycle clears the days; the total carries over.
    Later(TimeSpan::FromDays(3) + TimeSpan::FromHours(1));
    EXPECT_EQ(Today(), 7);
    Later(TimeSpan::FromDays(1));
    EXPECT_EQ(Today(), 1);
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(h->GetInt("RewardDay" + std::to_string(n)), 0) << n;
    EXPECT_EQ(h->GetInt("TotalDay"), 3);
    EXPECT_EQ(DailyNotifications(), 14);
    EXPECT_FALSE(Shown(Day(3) + "/AdImage"));
}

// The day is a span of the cycle, not a date: a local midnight changes nothing.
TEST_F(CalendarTest, ALocalMidnightDoesNotStartTheNextDay) {
    engine::Clock::SetLocalOffset(TimeSpan::FromMinutes(11 * 60 + 30));  // 23:30 local at start
    Boot();
    Open();
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    Later(TimeSpan::FromHours(2));  // 01:30 local, the next date
    EXPECT_EQ(Today(), 1);
    EXPECT_TRUE(Shown(Day(1) + "/Claimed"));
    Later(TimeSpan::FromHours(22));  // a whole day after the cycle began
    EXPECT_EQ(Today(), 2);
    engine::Clock::UseSystemLocalOffset();
}

TEST_F(CalendarTest, AMissedDayIsBoughtBackByOneWatchedAdAndPaidOnce) {
    Boot();
    FastAds();
    engine::Clock::Advance(TimeSpan::FromDays(2));
    Open();
    ASSERT_EQ(Today(), 3);
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h->Tap(Day(2)));
    auto* menu = DailyRewardMenu::Instance();
    EXPECT_TRUE(menu->adPending());
    EXPECT_FALSE(menu->RequestMissedDay(1));  // one pending request per screen
    h->Step(10);
    EXPECT_FALSE(menu->adPending());
    EXPECT_EQ(h->GetInt("RewardDay2"), 1);
    EXPECT_EQ(h->GetInt("RewardDay1"), 0);
    EXPECT_EQ(GameManager::Apple(), apples + 80);
    // Claimed now: the cell asks for nothing more.
    ASSERT_TRUE(h->Tap(Day(2)));
    EXPECT_FALSE(menu->adPending());
    h->Step(10);
    EXPECT_EQ(GameManager::Apple(), apples + 80);

    // An ad still playing when the calendar closes claims nothing.
    ASSERT_TRUE(h->Tap(Day(1)));
    ASSERT_TRUE(menu->adPending());
    Close();
    h->Step(10);
    EXPECT_EQ(h->GetInt("RewardDay1"), 0);
    EXPECT_EQ(GameManager::Apple(), apples + 80);
}

// A "Both" day owns its knife with the apples; only the knife's dialog waits 2 s, and it
// shows even when the calendar was closed at once.
TEST_F(CalendarTest, TheKnifeOfABothDayIsOwnedAtOnceAndShownTwoSecondsLater) {
    Boot();
    engine::Clock::Advance(TimeSpan::FromDays(6) + TimeSpan::FromHours(1));
    Open();
    ASSERT_EQ(Today(), 7);
    ASSERT_FALSE(ShopMenu::GetKnifeUnlock("Daggers", 1));
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(GameManager::Apple(), apples + 300);
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Daggers", 1));
    Close();
    EXPECT_NE(Popups()->Type(), MenuType::KnifeUnlock);
    h->Step(1.8);
    EXPECT_EQ(Popups()->Type(), MenuType::KnifeUnlock);
}

TEST_F(CalendarTest, AKnifeDayWithEveryKnifeOwnedPaysItsApples) {
    Boot();
    ShopMenu* shop = ShopMenu::Instance();
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < static_cast<int>(shop->Category(c)->items.size()); ++i)
            ShopMenu::SetKnifeUnlock(shop->CategoryId(c), i, true, true);
    engine::Clock::Advance(TimeSpan::FromDays(2) + TimeSpan::FromHours(1));
    Open();
    ASSERT_EQ(Today(), 3);
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(GameManager::Apple(), apples + 100);
    h->Step(2.5);
    EXPECT_NE(Popups()->Type(), MenuType::KnifeUnlock);
}

TEST_F(CalendarTest, MilestoneGiftsOpenAtTheirTotalAndClearAfterTheTotalWraps) {
    Boot();
    GameData::set_TotalDay(4);
    GameData::SetInt("TotalDaysReward_20", 1);  // taken in an earlier round of thirty
    Open();
    EXPECT_EQ(h->GetInt("TotalDaysReward_20"), 0);
    EXPECT_FALSE(Shown(Path("Progress/Gift5/Claimed")));
    ASSERT_TRUE(h->Tap(Path("Progress/Gift5")));
    EXPECT_EQ(h->GetInt("TotalDaysReward_5"), 0);  // not reached yet

    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));  // the fifth day in total
    EXPECT_TRUE(Shown(Path("Progress/Gift5/Claimed")));
    ASSERT_FALSE(ShopMenu::GetKnifeUnlock("Special", 0));
    ASSERT_TRUE(h->Tap(Path("Progress/Gift5")));
    EXPECT_EQ(h->GetInt("TotalDaysReward_5"), 1);
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Special", 0));
    EXPECT_EQ(Popups()->Type(), MenuType::KnifeUnlock);
    ASSERT_TRUE(h->Tap("MenuControllerDdl/KnifeUnlockMenu/Panel/CancelBtn"));
    h->Step(0.5);
    ASSERT_EQ(Popups()->Type(), MenuType::DailyReward);
    ASSERT_TRUE(h->Tap(Path("Progress/Gift5")));  // taken: nothing more
    EXPECT_FALSE(ShopMenu::GetKnifeUnlock("Special", 1));

    // Day 30 in total is stored as 30, the next claim as 1.
    GameData::set_TotalDay(29);
    Later(TimeSpan::FromDays(1));
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(h->GetInt("TotalDay"), 30);
    Later(TimeSpan::FromDays(1));
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(h->GetInt("TotalDay"), 1);
}

// Stored values that do not read as they should start a usable cycle or count as not
// claimed; the total and the milestones are kept.
TEST_F(CalendarTest, UnusableStoredValuesFallBackWithoutLosingTheTotal) {
    struct Case {
        const char* name;
        std::string deadline;
        bool restarts;
        int day;
    };
    Boot();
    const Case cases[] = {
        {"unreadable deadline", "soon", true, 1},
        {"a deadline a month ahead", std::to_string((engine::Clock::UtcNow() + TimeSpan::FromDays(30)).ToFileTimeUtc()), true, 1},
        {"a clock set back an hour", std::to_string((engine::Clock::UtcNow() + TimeSpan::FromHours(7 * 24 + 1)).ToFileTimeUtc()), false, 1},
        {"a deadline three days ahead", std::to_string((engine::Clock::UtcNow() + TimeSpan::FromDays(3)).ToFileTimeUtc()), false, 4},
    };
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetString("DailyRewardTime", c.deadline);
        GameData::set_TotalDay(12);
        GameData::SetInt("TotalDaysReward_10", 1);
        GameData::SetInt("RewardDay1", 1);
        EXPECT_EQ(DailyRewardMenu::DailyRewardTime(), c.day) << c.name;
        EXPECT_EQ(h->GetInt("RewardDay1"), c.restarts ? 0 : 1) << c.name;
        if (c.restarts) EXPECT_LE(Timer::RemindingTimeSpan("DailyRewardTime"), TimeSpan::FromDays(7)) << c.name;
        EXPECT_EQ(h->GetInt("TotalDay"), 12) << c.name;
        EXPECT_EQ(h->GetInt("TotalDaysReward_10"), 1) << c.name;
    }
    // Only 1 reads as claimed; a total below zero counts from zero.
    DailyRewardMenu::DailyRewardTime();
    GameData::SetInt("RewardDay" + std::to_string(Today()), 7);
    GameData::SetInt("TotalDay", -4);
    Open();
    EXPECT_FALSE(Shown(Day(Today()) + "/Claimed"));
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    EXPECT_EQ(h->GetInt("TotalDay"), 1);
}

TEST_F(CalendarTest, InTestModeTheCycleLastsSevenHoursWithHourlyNotifications) {
    harness::Config config;
    config.testMode = true;
    Boot(config);
    EXPECT_EQ(Today(), 1);
    EXPECT_LE(Timer::RemindingTimeSpan("DailyRewardTime"), TimeSpan::FromHours(7));
    std::vector<int64_t> delays;
    for (const auto& s : engine::services::NotificationPlugin::Instance().Scheduled())
        if (s.intent == NotificationManager::ClaimDailyRewardIntent) delays.push_back(s.delayMillis / 1000);
    EXPECT_EQ(delays, (std::vector<int64_t>{3600, 7200, 10800, 14400, 18000, 21600, 25200}));
    Later(TimeSpan::FromMinutes(90));
    EXPECT_EQ(Today(), 2);
    Later(TimeSpan::FromHours(6));
    EXPECT_EQ(Today(), 1);
}

// Day 4 with day 1 claimed, day 2 missed and a milestone reached: the picture to look at.
TEST_F(CalendarTest, Screenshot) {
    harness::Config config;
    config.render = true;
    Start(config);
    h->Step(1, 0.1);
    GameData::set_TotalDay(4);
    Open();
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    Later(TimeSpan::FromDays(3));
    ASSERT_TRUE(h->Tap(Path("ClaimBtn")));
    h->Step(2.5, 0.1);
    EXPECT_TRUE(h->Screenshot(testing::TempDir() + "torvane_daily_reward.png"));
}
