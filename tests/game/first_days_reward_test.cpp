// The first-days reward: its built-in records, the days scheduled at the menu's first start,
// and the cards across three days, each paid once.
#include <gtest/gtest.h>

#include <string>

#include "core/timing/Timer.h"
#include "home/DailyRewardItem.h"
#include "home/First3DayRewardData.h"
#include "home/FirstDailyReward.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/plugins/NotificationPlugin.h"
#include "services/notification/NotificationManager.h"
#include "tests/game/HomeFixture.h"

using engine::TimeSpan;

TEST(First3DayRewardData, RefusesRecordsTheCardsCannotShow) {
    const std::string day1 = R"({"day": 1, "category": "Daggers", "knifeName": "Kris", "imageName": "Kris", "apple": 5, "life": 1})";
    const struct {
        const char* name;
        std::string text;
    } bad[] = {
        {"malformed", "[{"},
        {"not a list", "{}"},
        {"no record", "[]"},
        {"day zero", R"([{"day": 0}])"},
        {"days out of order", "[" + day1 + R"(, {"day": 1}])"},
        {"negative apples", R"([{"day": 1, "apple": -3}])"},
        {"apples of the wrong kind", R"([{"day": 1, "apple": "many"}])"},
        {"too many lives", R"([{"day": 1, "life": 1000}])"},
        {"a long name", R"([{"day": 1, "knifeName": ")" + std::string(100, 'k') + "\"}]"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(first_days::Parse(c.text, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    const auto shipped = first_days::Load();
    ASSERT_EQ(shipped.size(), 3u);
    EXPECT_EQ(shipped[2].day, 3);
    EXPECT_GT(shipped[0].apple, 0);
}

class FirstDaysTest : public HomeFixture {
protected:
    static constexpr const char* kPanel = "MenuControllerDdl/FirstDailyReward/Panel";

    void Open() {
        Popups()->OpenMenu(MenuType::FirstDailyReward);
        h->Step(0.5);
        ASSERT_EQ(Popups()->Type(), MenuType::FirstDailyReward);
    }
    static std::string Card(int day) { return std::string(kPanel) + "/Content/Card" + std::to_string(day); }
    bool Shown(const std::string& path) {
        engine::GameObject* go = h->Find(path);
        return go && go->activeInHierarchy();
    }
    int Reminders() {
        int n = 0;
        for (const auto& s : engine::services::NotificationPlugin::Instance().Scheduled())
            n += s.intent == NotificationManager::Claim3dayRewardIntent;
        return n;
    }
};

TEST_F(FirstDaysTest, ThreeDaysOfCardsEachPaidOnce) {
    Start();
    h->Step(1);
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    Open();
    // The first start schedules the three days; every card waits with its countdown.
    EXPECT_EQ(Reminders(), 3);
    for (int day = 1; day <= 3; ++day) {
        EXPECT_TRUE(h->HasKey("Day " + std::to_string(day)));
        EXPECT_TRUE(Shown(Card(day) + "/TimeUI")) << day;
        EXPECT_FALSE(Shown(Card(day) + "/MainUI")) << day;
    }
    EXPECT_EQ(h->Find(Card(1))->rectTransform()->sizeDelta().y, DailyRewardItem::kLockedSize.y);

    // Day 1 unlocks while the menu is open; its next day is still locked, so it claims at once.
    engine::Clock::Advance(TimeSpan::FromDays(1));
    h->Step(0.2);
    ASSERT_TRUE(Shown(Card(1) + "/MainUI"));
    EXPECT_EQ(h->Find(Card(1))->rectTransform()->sizeDelta().y, DailyRewardItem::kOpenSize.y);
    EXPECT_TRUE(Shown(Card(1) + "/MainUI/WatchAd/Claim"));
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h->Tap(Card(1) + "/MainUI"));
    EXPECT_EQ(GameManager::Apple(), apples + 100);
    EXPECT_EQ(h->GetInt("DailyRewardItem 1"), 1);
    EXPECT_TRUE(Shown(Card(1) + "/MainUI/ClaimUI"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/ClaimPanel"));
    h->Step(FirstDailyReward::kClaimPanelSeconds + 0.5);
    EXPECT_FALSE(Shown(std::string(kPanel) + "/ClaimPanel"));
    // A claimed card pays nothing more.
    ASSERT_TRUE(h->Tap(Card(1) + "/MainUI"));
    EXPECT_EQ(GameManager::Apple(), apples + 100);

    // Opened again later: nothing new is scheduled. Days 2 and 3 are both open, so day 2 asks
    // for an ad first and is claimed when the ad was watched; the last card claims at once.
    Popups()->CloseMenu(true);
    engine::Clock::Advance(TimeSpan::FromDays(2));
    Open();
    EXPECT_EQ(Reminders(), 3);
    EXPECT_TRUE(Shown(Card(2) + "/MainUI/WatchAd/Ad"));
    EXPECT_TRUE(Shown(Card(3) + "/MainUI/WatchAd/Claim"));
    // Offline, the ad is not asked for.
    engine::services::Reachability::SetReachable(false);
    ASSERT_TRUE(h->Tap(Card(2) + "/MainUI"));
    EXPECT_EQ(ToastText(), "Check your internet connection!");
    engine::services::Reachability::SetReachable(true);
    auto* menu = dynamic_cast<FirstDailyReward*>(Popups()->GetMenu(MenuType::FirstDailyReward));
    EXPECT_FALSE(menu->adPending());
    ASSERT_TRUE(h->Tap(Card(2) + "/MainUI"));
    EXPECT_TRUE(menu->adPending());
    EXPECT_EQ(h->GetInt("DailyRewardItem 2"), 0);
    h->Step(10);
    EXPECT_EQ(h->GetInt("DailyRewardItem 2"), 1);
    EXPECT_EQ(GameManager::Apple(), apples + 300);
    ASSERT_TRUE(h->Tap(Card(3) + "/MainUI"));
    EXPECT_EQ(GameManager::Apple(), apples + 600);
    EXPECT_TRUE(Shown(Card(3) + "/MainUI/ClaimUI"));
}

// A stored unlock time that does not read, or lies further ahead than its day, is set again
// from now; the days already claimed stay claimed.
TEST_F(FirstDaysTest, UnusableUnlockTimesAreSetAgainAndClaimsAreKept) {
    Start();
    h->Step(1);
    const auto now = engine::Clock::UtcNow();
    Timer::SetNextTime("Day 1", now - TimeSpan::FromHours(1));
    engine::PlayerPrefs::SetString("Day 2", "tomorrow");
    Timer::SetNextTime("Day 3", now + TimeSpan::FromDays(40));
    GameData::SetBool("DailyRewardItem 1", true);
    Open();
    EXPECT_TRUE(Timer::IsFreeAvailable("Day 1"));
    EXPECT_GT(Timer::RemindingTimeSpan("Day 2"), TimeSpan::FromDays(2) - TimeSpan::FromMinutes(1));
    EXPECT_LE(Timer::RemindingTimeSpan("Day 2"), TimeSpan::FromDays(2));
    EXPECT_LE(Timer::RemindingTimeSpan("Day 3"), TimeSpan::FromDays(3));
    EXPECT_EQ(Reminders(), 2);
    EXPECT_TRUE(Shown(Card(1) + "/MainUI/ClaimUI"));
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h->Tap(Card(1) + "/MainUI"));
    EXPECT_EQ(GameManager::Apple(), apples);
}

// Day 2: the first card claimed, the second open, the third counting down.
TEST_F(FirstDaysTest, Screenshot) {
    harness::Config config;
    config.render = true;
    Start(config);
    h->Step(1, 0.1);
    Open();
    engine::Clock::Advance(TimeSpan::FromDays(1));
    h->Step(0.3, 0.1);
    ASSERT_TRUE(h->Tap(Card(1) + "/MainUI"));
    h->Step(6, 0.1);
    engine::Clock::Advance(TimeSpan::FromDays(1));
    h->Step(0.6, 0.1);
    EXPECT_TRUE(h->Screenshot(testing::TempDir() + "torvane_first_days.png"));
}
