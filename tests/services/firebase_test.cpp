#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/Task.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/firebase/CrashLog.h"
#include "platform/services/firebase/FirebaseApp.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

class FirebaseTest : public ServiceTest {};

// One scripted run. The result is compared only when the status is Succeeded, so in the faulted
// and pending rows it is a mere filler.
struct DependencyCase {
    const char* name;
    CallScript script;
    bool answers;
    TaskStatus status;
    DependencyStatus result;
    bool available;
};

TEST_F(FirebaseTest, DependencyCheckFollowsItsScript) {
    // The "unavailable" row separates two things: the check itself succeeds, yet the app is not
    // available.
    const DependencyCase cases[] = {
        {"succeed", CallScript::Succeed(), true, TaskStatus::Succeeded, DependencyStatus::Available, true},
        {"fail", CallScript::Fail(7), true, TaskStatus::Faulted, DependencyStatus::Available, false},
        {"late", CallScript::Late(3), true, TaskStatus::Succeeded, DependencyStatus::Available, true},
        {"unavailable", CallScript::Succeed().With("status", "UnavailableUpdateRequired"), true, TaskStatus::Succeeded,
         DependencyStatus::UnavailableUpdateRequired, false},
        {"never", CallScript::Never(), false, TaskStatus::Pending, DependencyStatus::Available, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Services::Get().Reset();
        Script().Set("firebase", "dependencies", c.script);
        auto task = FirebaseApp::Instance().CheckAndFixDependenciesAsync();
        EXPECT_FALSE(task.IsCompleted());  // never inside the call
        // The limit of 20 s leaves room for the answer after 3 s; a script that never answers
        // yields no value and the task stays pending.
        const auto seconds = SecondsUntil([&] { return task.IsCompleted(); }, 20);
        EXPECT_EQ(seconds.has_value(), c.answers);
        EXPECT_EQ(task.Status(), c.status);
        if (c.status == TaskStatus::Succeeded) {
            EXPECT_EQ(task.Result(), c.result);
        }
        if (c.status == TaskStatus::Faulted) {
            EXPECT_EQ(task.Error().code, 7);
        }
        if (c.script.outcome == Outcome::Late) {
            EXPECT_GE(*seconds, 3.0);
        }
        EXPECT_EQ(FirebaseApp::Instance().IsDefaultAppAvailable(), c.available);
    }
}

TEST_F(FirebaseTest, ContinuationsRunOnALaterFrame) {
    auto task = FirebaseApp::Instance().CheckAndFixDependenciesAsync();
    // The task is completed before the continuation is added, which shows that even then it is
    // deferred to a frame and not run on the spot.
    ASSERT_TRUE(SecondsUntil([&] { return task.IsCompleted(); }));
    bool ran = false;
    task.ContinueWith([&](const Task<DependencyStatus>& t) { ran = t.IsCompletedSuccessfully(); });
    EXPECT_FALSE(ran);
    Frame();
    EXPECT_TRUE(ran);
}

TEST_F(FirebaseTest, AnalyticsKeepsTypedEventsInMemoryAndInTheDataFolder) {
    auto& analytics = Analytics::Instance();
    analytics.LogEvent("SessionCount", "session_count", 3);
    // The wave is spelled as int64_t to select the integer alternative, next to a string and a
    // double in the same event.
    analytics.LogEvent("level_4_end", {{"difficulty", "Hard"}, {"revenue", 0.25}, {"wave", int64_t{4}}});
    analytics.LogScreenView("Home", "HomeMenu");

    ASSERT_EQ(analytics.Events().size(), 3u);
    const auto* end = analytics.Last("level_4_end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::get<std::string>(end->Find("difficulty")->GetValue()), "Hard");
    EXPECT_DOUBLE_EQ(std::get<double>(end->Find("revenue")->GetValue()), 0.25);
    // std::get throws if another type is stored, so this also checks that the plain int 3 was
    // widened to int64_t.
    EXPECT_EQ(std::get<int64_t>(analytics.Last("SessionCount")->Find("session_count")->GetValue()), 3);

    const std::string text = ReadData("analytics.jsonl");
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    // Takes only text that ends in a newline, so a last record without one would leave the count
    // below 3.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(nlohmann::json::parse(text.substr(start, nl - start)));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "level_4_end");
    EXPECT_EQ(lines[1]["params"]["wave"], 4);
    // A screen view is stored as an ordinary event, with the second argument as its screen_class.
    EXPECT_EQ(lines[2]["event"], "screen_view");
    EXPECT_EQ(lines[2]["params"]["screen_class"], "HomeMenu");
}

TEST_F(FirebaseTest, NothingIsCollectedWhileCollectionIsOff) {
    auto& analytics = Analytics::Instance();
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("GameStart");
    EXPECT_TRUE(analytics.Events().empty());
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("GameStart");
    // Exactly one: the event logged while collection was off is dropped, not held back until it is
    // on again.
    EXPECT_EQ(analytics.Events().size(), 1u);
}

TEST_F(FirebaseTest, ScriptedCollectionSwitchFailureThrows) {
    Script().Set("analytics", "enableCollection", CallScript::Fail(5));
    EXPECT_THROW(Analytics::Instance().SetAnalyticsCollectionEnabled(true), ServiceException);
}

TEST_F(FirebaseTest, CrashLogAppendsOneLinePerEntry) {
    auto& crash = CrashLog::Instance();
    crash.Log("Ad Value is 0, isBidding = True");
    crash.RecordException(std::runtime_error("bad\nthing"));
    ASSERT_EQ(crash.Lines().size(), 2u);
    const std::string text = ReadData("crash.log");
    EXPECT_NE(text.find("log: Ad Value is 0, isBidding = True\n"), std::string::npos);
    // The line break inside the message becomes a space, as it would otherwise split one entry
    // over two lines.
    EXPECT_NE(text.find("exception: bad thing\n"), std::string::npos);
}

}  // namespace
}  // namespace engine::services::testing
