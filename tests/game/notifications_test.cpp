// Local notifications: the start-up topics and test gift, the re-engagement schedule with an
// injected clock, the remote table's validation and the launch intents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/AppState.h"
#include "platform/services/android/LaunchIntent.h"
#include "platform/services/android/Permissions.h"
#include "platform/services/plugins/NotificationPlugin.h"
#include "services/notification/NotificationManager.h"
#include "services/notification/TimeBasedNotification.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Harness.h"

namespace {

using engine::DateTime;
using engine::services::NotificationPlugin;

// Builds a local time in March 2026 with zero seconds, so the delays expected from it are whole
// minutes.
DateTime Local(int day, int hour, int minute) {
    return DateTime::FromYmd(2026, 3, day, hour, minute, 0, engine::DateTimeKind::Local);
}

// Works on its own copy and replaces the first occurrence only, so `good` stays intact for the
// next case. `what` must occur in the text: otherwise find returns npos and std::string::replace
// throws std::out_of_range.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    return text.replace(text.find(what), what.size(), with);
}

class NotificationsTest : public GameFixture {
protected:
    // isTest is set before the frame is stepped, because the start-up work that depends on it is
    // done when Make returns: the first test finds the topics and the gift right afterwards.
    // Calling Make again builds a second object, so tests that do so destroy the earlier one
    // first.
    void Make(bool isTest = false) {
        engine::GameObject* go = engine::GameObject::Create("NotificationManager");
        manager = go->AddComponent<NotificationManager>();
        manager->isTest = isTest;
        scheduler = go->AddComponent<TimeBasedNotification>();
        StepFrames(1);
        scheduler->Init();
    }
    // A null result means that nothing is scheduled under the id, which is how the tests tell a
    // skipped slot from a scheduled one.
    static const engine::services::ScheduledNotification* Slot(int id) { return NotificationPlugin::Instance().Find(id); }
    // Cancels what the plugin holds but leaves the stored preferences alone. The scheduler
    // therefore still remembers an occurrence it has set, which the morning test relies on.
    static void Forget() { NotificationPlugin::Instance().CancelAll(); }

    // Both components sit on the same game object, so destroying it through either pointer ends
    // both. The pointers are stale from then until the next Make.
    NotificationManager* manager = nullptr;
    TimeBasedNotification* scheduler = nullptr;
};

TEST_F(NotificationsTest, StartSubscribesTheTopicsAndTestModeAddsTheGift) {
    Make(true);
    // The whole vector is compared, so an additional topic, a missing one or another order fails.
    EXPECT_EQ(NotificationPlugin::Instance().Topics(), (std::vector<std::string>{"ALL", "ALL_1_0_32", "Test_Topic"}));
    const auto* gift = Slot(10);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->delayMillis, 10'000);
    EXPECT_EQ(gift->intent, "ClaimAppleIntent");
}

// The cases are steps of one story, not independent rows: each starts from the occurrence and the
// type counter that the previous one stored. Reordering them changes the expected results.
TEST_F(NotificationsTest, TheMorningSlotFollowsTheClockAndTheTypeCycles) {
    Make();
    ASSERT_TRUE(scheduler->notificationData().has_value());
    struct Case {
        const char* name;
        DateTime now;
        bool scheduled;
        // Delay from `now` to the slot. From 8:00 to 9:30 is 90 minutes, or 5400 s; from 10:00 to
        // 9:30 the next day is 23.5 hours, or 84600 s.
        int64_t seconds;
        const char* intent;
        // The counter names the type for the next scheduling: it goes 0, 1, 2 and back to 0 as
        // Waves, Challenge and DailyTask are used. A skipped slot leaves it unchanged.
        int counterAfter;
    };
    // The built-in table's morning is 9:30.
    const Case cases[] = {
        {"08:00, first of the day", Local(14, 8, 0), true, 5400, "Waves", 1},
        {"08:30, already scheduled", Local(14, 8, 30), false, 0, nullptr, 1},
        {"10:00, passed: tomorrow", Local(14, 10, 0), true, 84600, "Challenge", 2},
        {"10:30, tomorrow's is set", Local(14, 10, 30), false, 0, nullptr, 2},
        // Two days later the stored occurrence lies in the past: the slot is scheduled again.
        {"two days later 08:00", Local(16, 8, 0), true, 5400, "DailyTask", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the notification of the previous case would still be found, and the cases
        // that expect no scheduling would fail.
        Forget();
        scheduler->CustomNotification(c.now);
        const auto* morning = Slot(TimeBasedNotification::IDMorning);
        // Asserted rather than expected, so a mismatch ends the test before later cases run on a
        // wrong stored state.
        ASSERT_EQ(morning != nullptr, c.scheduled);
        if (morning) {
            EXPECT_EQ(morning->delayMillis, c.seconds * 1000);
            EXPECT_EQ(morning->intent, c.intent);
        }
        // The default of -1 keeps a counter that was never stored apart from one that has wrapped
        // to 0.
        EXPECT_EQ(GameData::GetInt("CurrentNotificationType", -1), c.counterAfter);
    }
}

TEST_F(NotificationsTest, TestModeStepsPassedTimesForwardUntilTheyLieAhead) {
    Make(true);
    // At 10:02 the morning time has passed. Seven steps of five minutes lead from 9:30 to 10:05,
    // the first one ahead, three minutes or 180000 ms away; without test mode the slot would move
    // to the next day.
    scheduler->CustomNotification(Local(14, 10, 2));
    const auto* morning = Slot(TimeBasedNotification::IDMorning);
    ASSERT_NE(morning, nullptr);
    EXPECT_EQ(morning->delayMillis, 180'000) << "09:30 stepped by 5 minutes to 10:05";
    for (const int id : {TimeBasedNotification::IDEvening, TimeBasedNotification::IDNight}) {
        ASSERT_NE(Slot(id), nullptr);
        EXPECT_GT(Slot(id)->delayMillis, 0);
    }
}

TEST_F(NotificationsTest, EveningAndNightUseTheOtherTypesAndAScheduledSlotDoesNotBlockTheOther) {
    // The type for the night slot may be either of two, so several seeds are tried and the
    // assertions have to hold for each of them.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Clears the type counter and the stored occurrences of the previous seed, so the morning
        // slot takes the first type, Waves, again and leaves Challenge and DailyTask for the
        // others.
        engine::PlayerPrefs::DeleteAll();
        Forget();
        // Null in the first round, when Make has not run yet. Later it removes the previous pair,
        // so one scheduler at a time works on the shared plugin and preferences.
        if (scheduler) engine::DestroyImmediate(scheduler->gameObject());
        Make();
        // The evening slot was already scheduled for today's 18:00.
        engine::PlayerPrefs::SetString(TimeBasedNotification::kEveningKey, "2026-03-14 18:00");
        scheduler->CustomNotification(Local(14, 8, 0));
        // Forget emptied the plugin and only the preference says that 18:00 is taken, so an empty
        // slot shows that the stored value alone decides.
        EXPECT_EQ(Slot(TimeBasedNotification::IDEvening), nullptr);
        const auto* night = Slot(TimeBasedNotification::IDNight);
        ASSERT_NE(night, nullptr);
        // From 8:00 to 21:30 is 13 hours and 30 minutes: 46800 + 1800 = 48600 s, times 1000 for
        // milliseconds.
        EXPECT_EQ(night->delayMillis, int64_t{(21 - 8) * 3600 + 30 * 60} * 1000);
        EXPECT_TRUE(night->intent == "Challenge" || night->intent == "DailyTask") << night->intent;
    }
}

TEST_F(NotificationsTest, ARemoteTableIsUsedOnlyWhenItValidates) {
    // A table that passes: three slots, each with a readable time and three groups, each group
    // with at least one entry in its details. The refused variants below break one of these points
    // or the JSON itself.
    const std::string good =
        R"({"isEnabled":true,"timeSlot":[)"
        R"({"time":"7:05","group":[{"details":[{"title":"R0","body":"b"}]},{"details":[{"title":"R1","body":"b"}]},{"details":[{"title":"R2","body":"b"}]}]},)"
        R"({"time":"18:00","group":[{"details":[{"title":"E","body":"b"}]},{"details":[{"title":"E","body":"b"}]},{"details":[{"title":"E","body":"b"}]}]},)"
        R"({"time":"21:00","group":[{"details":[{"title":"N","body":"b"}]},{"details":[{"title":"N","body":"b"}]},{"details":[{"title":"N","body":"b"}]}]}]})";
    struct Case {
        const char* name;
        std::string remote;
        bool remoteUsed;
    };
    // The Replace calls change the first match only, so one slot or one group is bad while the
    // rest of the table stays good. A single bad part is enough to refuse the whole table.
    const Case cases[] = {
        {"valid", good, true},
        {"not JSON", "{\"isEnabled\":tru", false},
        {"two slots", R"({"isEnabled":true,"timeSlot":[{"time":"9:00","group":[]},{"time":"9:00","group":[]}]})", false},
        {"bad time", Replace(good, "7:05", "25:00"), false},
        {"time without colon", Replace(good, "7:05", "0705"), false},
        {"empty group", Replace(good, R"([{"title":"R1","body":"b"}])", "[]"), false},
        {"a list instead", "[1,2,3]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Make, since the table is chosen by the time Init has returned. A component
        // that already exists would not show the new text.
        TimeBasedNotification::set_RcNotificationData(c.remote);
        engine::PlayerPrefs::DeleteKey(TimeBasedNotification::kMorningKey);
        if (scheduler) engine::DestroyImmediate(scheduler->gameObject());
        Forget();
        Make();
        ASSERT_TRUE(scheduler->notificationData().has_value());
        // The first slot's time tells which table is in use: 7:05 occurs only in the remote one,
        // 9:30 is the built-in morning. A refused table still leaves a usable one behind.
        EXPECT_EQ(scheduler->notificationData()->timeSlot[0].time, c.remoteUsed ? "7:05" : "9:30");
        EXPECT_EQ(engine::Log::Contains("[Notification] The remote table is not usable"), !c.remoteUsed);
        // The log gathers over the cases. Left uncleared, the message of one refused table would
        // also satisfy the check of the next.
        engine::Log::ClearCaptured();
    }
}

TEST_F(NotificationsTest, ABackgroundEventSchedulesAndADisabledTableNever) {
    Make();
    // Nothing calls CustomNotification here: the event alone has to lead to the scheduling, and
    // the stepped frames give it time to do so.
    engine::services::AppStateNotifier::Instance().Raise(engine::services::AppState::Background);
    StepFrames(3);
    EXPECT_NE(Slot(TimeBasedNotification::IDMorning), nullptr);

    // The first scheduler has to go before the second event, or it would answer that event with
    // its enabled table.
    engine::DestroyImmediate(scheduler->gameObject());
    Forget();
    const std::string text = *engine::Resources::LoadText("NotificationData");
    // Only the first "true" of the built-in text is changed, so the test counts on that one being
    // the table's enabled flag.
    TimeBasedNotification::set_RcNotificationData(Replace(text, "true", "false"));
    // The first half stored a morning occurrence, which would keep that slot empty by itself. With
    // the key gone, only the disabled table can be the reason.
    engine::PlayerPrefs::DeleteKey(TimeBasedNotification::kMorningKey);
    Make();
    engine::services::AppStateNotifier::Instance().Raise(engine::services::AppState::Background);
    StepFrames(3);
    EXPECT_TRUE(NotificationPlugin::Instance().Scheduled().empty());
}

TEST_F(NotificationsTest, ALaunchIntentOnlySetsTheScreenFlags) {
    struct Case {
        const char* name;
        const char* extra;
        const char* value;
        // Stored before the intent is handled, because the same DailyTask intent opens the task
        // tab only when the daily tasks are unlocked.
        bool tasksUnlocked;
        bool dailyReward;
        bool taskTab;
    };
    const Case cases[] = {
        {"daily reward", "ClaimDailyRewardIntent", "ClaimDailyRewardIntent", false, true, false},
        {"task tab, locked", "DailyTask", "DailyTask", false, false, false},
        {"task tab, unlocked", "DailyTask", "DailyTask", true, false, true},
        {"apple gift", "ClaimAppleIntent", "ClaimAppleIntent", true, false, false},
        {"waves", "Waves", "Waves", true, false, false},
        {"broken gameData", "gameData", "{\"title\": 3", true, false, false},
        {"gameData of another kind", "gameData", "[\"a\"]", true, false, false},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* game = GameManager::Instance();
        // The manager and its flags are shared by all cases, so they are lowered first; otherwise
        // a flag raised by one intent would pass for the work of the next.
        game->showDailyReward = false;
        game->isTaskUnlock = false;
        // Read before the intent is handled. ClaimAppleIntent in particular must not change the
        // number of apples at this point.
        const int apples = GameManager::Apple();
        GameData::set_DailyTaskUnlock(c.tasksUnlocked);
        auto& intent = engine::services::LaunchIntent::Instance();
        // Removes the extra of the previous case, so that one key at a time is present.
        intent.Clear();
        ASSERT_TRUE(intent.PutExtra(c.extra, c.value));
        manager->NotificationIntent("t");
        EXPECT_EQ(game->showDailyReward, c.dailyReward);
        EXPECT_EQ(game->isTaskUnlock, c.taskTab);
        EXPECT_EQ(GameManager::Apple(), apples);
    }
    auto& intent = engine::services::LaunchIntent::Instance();
    intent.Clear();
    intent.PutExtra("gameData", R"({"title":"T","message":"M","smallUrl":"s","bigUrl":"b"})");
    engine::Log::ClearCaptured();
    // A well-formed gameData is only logged: its fields appear with the caller's tag after the
    // dashes, so the tag "x" tells these lines from those of the loop, which passes "t".
    manager->NotificationIntent("x");
    EXPECT_TRUE(engine::Log::Contains("gameData-M  --x"));
    EXPECT_TRUE(engine::Log::Contains("gameData-s  --x"));
}

TEST_F(NotificationsTest, ThePermissionIsAskedOnlyFromApiLevel33WhenMissing) {
    // Android asks for the notification permission at run time from API level 33 on, so 32 is the
    // last level at which no request may be made.
    engine::services::Services::Get().Script().SetValue("android", "sdkVersion", 32);
    Make();
    manager->RequestPermission();
    StepFrames(3);
    EXPECT_EQ(engine::services::Permissions::Instance().RequestCount(), 0);

    engine::DestroyImmediate(manager->gameObject());
    engine::services::Services::Get().Script().SetValue("android", "sdkVersion", 34);
    Make();
    manager->RequestPermission();
    // A whole second is stepped so that the request can be made and answered: the next call
    // already finds the permission granted.
    Step(1);
    EXPECT_EQ(engine::services::Permissions::Instance().RequestCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("Notification permission is not granted."));
    manager->RequestPermission();
    StepFrames(3);
    // The count is still that of the first call, so a granted permission is not asked for again.
    EXPECT_EQ(engine::services::Permissions::Instance().RequestCount(), 1) << "granted now";
}

}  // namespace

// Started from a tapped notification: the game comes up with the flag the home screen reads.
TEST(NotificationIntent, OpeningTheGameWithTheDailyRewardIntentRaisesItsFlag) {
    harness::Config config;
    // The intent has to be in the configuration before the harness is built, since the game reads
    // it while starting. That is why this test does without the fixture.
    config.intent = "ClaimDailyRewardIntent";
    harness::Harness game(config);
    game.Step(1);
    GameManager* manager = GameManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->showDailyReward);
    EXPECT_FALSE(manager->isTaskUnlock);
}
