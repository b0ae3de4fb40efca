/*
 * Checks the game's ways of waiting: deadlines kept in the settings, countdowns, one-shot delays
 * and a pausable timer. Deadlines are compared with the engine clock, which the tests set and
 * advance by hand. The others run as coroutines on a host component, so they move only when the
 * test steps frames, and hiding the host ends the delays and pausable timers. Many tests step to
 * just before the due time and then just past it, to catch both early and late callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "core/timing/Timer2.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "tests/support/GameFixture.h"

using engine::Clock;
using engine::TimeSpan;

namespace {

// Has no behaviour of its own. Coroutines need a component to run on, and this is the plainest
// one.
class Host : public engine::Behaviour {};

class Timers : public GameFixture {
protected:
    Host* MakeHost(const char* name = "Host") { return engine::GameObject::Create(name)->AddComponent<Host>(); }
};

// ---- stored deadlines ----

TEST_F(Timers, AMissingDeadlineIsFreeNow) {
    EXPECT_TRUE(Timer::IsFreeAvailable("DailyRewardTime"));
    EXPECT_EQ(Timer::RemindingTimeSpan("DailyRewardTime"), TimeSpan::Zero());
    // An exact comparison works only while the clock stands still between the two calls.
    EXPECT_EQ(Timer::NextTime("DailyRewardTime"), Clock::Now());
}

// Callers pass local time, but the stored text is a universal file time. With an offset of two
// hours, a deadline one hour ahead is therefore saved as UTC plus one hour, not plus three.
TEST_F(Timers, DeadlinesAreStoredAsUniversalFileTimes) {
    Clock::SetLocalOffset(TimeSpan::FromHours(2));
    Timer::SetNextTime("TaskDayTimer", Clock::Now().AddHours(1));
    const std::string stored = engine::PlayerPrefs::GetString("TaskDayTimer", "");
    EXPECT_EQ(stored, std::to_string(Clock::UtcNow().AddHours(1).ToFileTimeUtc()));
    EXPECT_EQ(Timer::RemindingTimeSpan("TaskDayTimer"), TimeSpan::FromHours(1));
    EXPECT_FALSE(Timer::IsFreeAvailable("TaskDayTimer"));

    // Another time zone leaves the remaining time as it was.
    Clock::SetLocalOffset(TimeSpan::FromHours(-7));
    EXPECT_EQ(Timer::RemindingTimeSpan("TaskDayTimer"), TimeSpan::FromHours(1));
    EXPECT_EQ(Timer::NextTime("TaskDayTimer"), Clock::Now().AddHours(1));

    Clock::Advance(TimeSpan::FromMinutes(61));
    // 61 minutes have passed on a 60-minute deadline. The remaining time goes below zero instead
    // of stopping there.
    EXPECT_EQ(Timer::RemindingTimeSpan("TaskDayTimer"), -TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Timer::IsFreeAvailable("TaskDayTimer"));
}

TEST_F(Timers, AnUnreadableDeadlineCountsAsMissingAndIsLogged) {
    // Empty text, a word, a number with letters after it, and a number too large for 64 bits.
    // "12ab" shows that a readable beginning is not enough.
    for (const char* text : {"", "soon", "12ab", "99999999999999999999999"}) {
        // Clearing the captured log makes each text earn its own message; otherwise the first one
        // would satisfy all the later checks.
        engine::Log::ClearCaptured();
        engine::PlayerPrefs::SetString("Infinite_Life_Key", text);
        EXPECT_TRUE(Timer::IsFreeAvailable("Infinite_Life_Key")) << text;
        EXPECT_EQ(Timer::NextTime("Infinite_Life_Key"), Clock::Now()) << text;
        EXPECT_TRUE(engine::Log::Contains("Infinite_Life_Key")) << text;
    }
}

TEST_F(Timers, AUniversalDeadlineHeldByTheCaller) {
    EXPECT_EQ(Timer::RemindingTimeSpan(Clock::UtcNow().AddSeconds(30)), TimeSpan::FromSeconds(30));
    Clock::SetLocalOffset(TimeSpan::FromHours(3));
    // Local time is accepted as well. Taken as universal time, this deadline would appear to be 3
    // hours and 30 seconds away.
    EXPECT_EQ(Timer::RemindingTimeSpan(Clock::Now().AddSeconds(30)), TimeSpan::FromSeconds(30));
}

// ---- countdowns ----

TEST_F(Timers, CountdownReportsWholeSecondsAndAFraction) {
    Host* host = MakeHost();
    Timer timer;
    std::vector<float> values, amounts;
    int ends = 0;
    // The arguments are the full length and the time left. 3.2 seconds left is reported as 4,
    // rounded up, and the fraction is 3.2 / 4 = 0.8.
    timer.CalculateTimer(
        host, 4.0f, 3.2f, [&](float v) { values.push_back(v); }, [&](float a) { amounts.push_back(a); },
        [&] { ++ends; });
    ASSERT_EQ(values.size(), 1u);  // the first step runs inside the call
    EXPECT_EQ(values[0], 4.0f);
    EXPECT_FLOAT_EQ(amounts[0], 0.8f);

    // After 3.0 of the 3.2 seconds the countdown is still running; the next half second takes it
    // past the end.
    Step(3.0, 0.1);
    EXPECT_EQ(ends, 0);
    Step(0.5, 0.1);
    EXPECT_EQ(ends, 1);
    Step(1.0, 0.1);
    EXPECT_EQ(ends, 1);
    // Rounding up makes 1 the last value reported. The end is announced by its own callback,
    // without a 0 before it.
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_FALSE(timer.isCounting());
}

TEST_F(Timers, ACountdownOfZeroEndsInsideTheCall) {
    Host* host = MakeHost();
    Timer timer;
    int values = 0, ends = 0;
    // The amount callback is left empty, which the countdown has to accept. No value is reported
    // when there is no time to count.
    timer.CalculateTimer(host, 0, 0, [&](float) { ++values; }, {}, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(values, 0);
}

// Stopping must reach only the timer's own coroutine. The first half uses two hosts; the second
// puts both countdowns on one host, where stopping everything on that host would also end the
// other.
TEST_F(Timers, StoppingOneCountdownLeavesTheOtherRunning) {
    Host* first = MakeHost("First");
    Host* second = MakeHost("Second");
    Timer a, b;
    int endsA = 0, endsB = 0;
    a.CalculateTimer(first, 1, 1, {}, {}, [&] { ++endsA; });
    b.CalculateTimer(second, 1, 1, {}, {}, [&] { ++endsB; });
    a.StopCoroutine();
    Step(1.5, 0.1);
    EXPECT_EQ(endsA, 0);
    EXPECT_EQ(endsB, 1);

    // The same once more on one shared host: b's stop reaches b's own countdown.
    a.CalculateTimer(first, 1, 1, {}, {}, [&] { ++endsA; });
    b.CalculateTimer(first, 1, 1, {}, {}, [&] { ++endsB; });
    b.StopCoroutine();
    Step(1.5, 0.1);
    EXPECT_EQ(endsA, 1);
    // Still the 1 from the first half: the second countdown of b was stopped before it ended.
    EXPECT_EQ(endsB, 1);
}

TEST_F(Timers, RestartingACountdownReplacesIt) {
    Host* host = MakeHost();
    Timer timer;
    int ends = 0;
    timer.CalculateTimer(host, 1, 1, {}, {}, [&] { ++ends; });
    timer.CalculateTimer(host, 2, 2, {}, {}, [&] { ends += 10; });
    Step(3.0, 0.1);
    // Only the second callback ran. Had the first countdown kept going, the total would be 11.
    EXPECT_EQ(ends, 10);
}

// The coroutine lives on the host, which outlasts the timer, so the timer's destructor has to stop
// it.
TEST_F(Timers, ADestroyedTimerStopsItsCountdown) {
    Host* host = MakeHost();
    int ends = 0;
    {
        Timer timer;
        timer.CalculateTimer(host, 1, 1, {}, {}, [&] { ++ends; });
    }
    Step(2.0, 0.1);
    EXPECT_EQ(ends, 0);
}

TEST_F(Timers, CalculateWithTimeRunsOnTheCallersHost) {
    Host* host = MakeHost();
    Timer timer;
    int ends = 0;
    // CalculateWithTime only returns the coroutine; nothing runs until the caller starts it on a
    // host.
    host->StartCoroutine(timer.CalculateWithTime(0.5f, [&] { ++ends; }));
    Step(0.3, 0.1);
    EXPECT_EQ(ends, 0);
    Step(0.4, 0.1);
    EXPECT_EQ(ends, 1);
}

TEST_F(Timers, ScheduleRunsAfterScaledSeconds) {
    Host* host = MakeHost();
    int runs = 0;
    Timer::Schedule(host, 1.0f, [&] { ++runs; });
    Step(0.9, 0.1);
    EXPECT_EQ(runs, 0);
    Step(0.2, 0.1);
    EXPECT_EQ(runs, 1);
}

// ---- Delay ----

TEST_F(Timers, DelayWaitsScaledOrRealTime) {
    Host* host = MakeHost();
    int scaled = 0, real = 0;
    // With the time scale at 0, scaled time stands still while real time goes on. That separates
    // the default wait from the one whose last argument is false.
    engine::Time::set_timeScale(0);
    Delay::Create(host).Wait(1.0f, [&] { ++scaled; });
    Delay::Create(host).Wait(1.0f, [&] { ++real; }, false);
    Step(1.2, 0.1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    engine::Time::set_timeScale(1);
    // The scaled wait begins to advance only now, so it needs its full second after the scale is
    // restored.
    Step(1.1, 0.1);
    EXPECT_EQ(scaled, 1);
}

// The pending wait is dropped, not paused: showing the host again does not bring it back, even
// after more than the original half second.
TEST_F(Timers, DeactivatingTheHostDropsThePendingCallback) {
    Host* host = MakeHost();
    int calls = 0;
    Delay::Create(host).Wait(0.5f, [&] { ++calls; });
    host->gameObject()->SetActive(false);
    Step(1.0, 0.1);
    host->gameObject()->SetActive(true);
    Step(1.0, 0.1);
    EXPECT_EQ(calls, 0);
}

TEST_F(Timers, FramesConditionsAndCancel) {
    Host* host = MakeHost();
    std::vector<std::string> calls;
    // Waiting for zero frames calls back inside the call itself, without a frame in between.
    Delay::Create(host).WaitFrames(0, [&] { calls.push_back("now"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));

    Delay::Create(host).WaitFrames(2, [&] { calls.push_back("frames"); });
    bool ready = true;
    Delay::Create(host).WaitUntil([&] { return ready; }, [&] { calls.push_back("until"); });
    EXPECT_EQ(calls.size(), 1u);  // the condition is first tested on the next frame
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "until"}));
    StepFrames(1);
    EXPECT_EQ(calls.back(), "frames");

    Delay chained = Delay::Create(host);
    chained.Wait(0.2f, [&] { calls.push_back("first"); }).Wait(0.2f, [&] { calls.push_back("second"); });
    chained.CancelDelay();  // only the last one
    // Half a second would be enough for both waits even one after the other (0.4 seconds), so the
    // missing "second" is due to the cancel and not to a short run.
    Step(0.5, 0.1);
    EXPECT_EQ(calls.back(), "first");
}

// ---- Timer2 ----

TEST_F(Timers, Timer2PausedForTwoSecondsCompletesFiveSecondsAfterItsStart) {
    Host* host = MakeHost();
    std::vector<std::string> calls;
    // The fourth argument is false, so the timer waits for Start. The tests that pass true find it
    // running without that call.
    auto timer = Timer2::Create(host, 3.0f, true, false, [&] { calls.push_back("start"); });
    timer->AddCompleteCallback([&] { calls.push_back("complete"); }).Start();
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    Step(1.0, 0.1);
    timer->set_IsPaused(true);
    Step(2.0, 0.1);
    // Progress is the elapsed share of the 3 seconds, and it must stay consistent with ElapsedTime
    // during the pause.
    EXPECT_FLOAT_EQ(timer->Progress(), timer->ElapsedTime() / 3.0f);
    timer->set_IsPaused(false);
    // 1.0 second before the pause and 1.8 after it make 2.8 of 3, so the timer is not done yet.
    // The next 0.3 completes it, and the 2 paused seconds count for nothing.
    Step(1.8, 0.1);
    EXPECT_FALSE(timer->IsCompleted());
    Step(0.3, 0.1);
    EXPECT_TRUE(timer->IsCompleted());
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(timer->InverseProgress(), 0.0f);
}

// Clearing the running flag ends the run as a cancel: the complete callback stays silent, and
// IsCompleted stays false even after the original duration has passed.
TEST_F(Timers, Timer2ClearedFromOutsideEndsWithoutCompletion) {
    Host* host = MakeHost();
    int completes = 0;
    auto timer = Timer2::Create(host, 1.0f, false, true);
    timer->AddCompleteCallback([&] { ++completes; });
    Step(0.5, 0.1);
    timer->set_IsRunning(false);
    Step(1.0, 0.1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(timer->IsCompleted());
}

// Hiding the host kills the coroutine from outside the timer. The timer must notice this and
// report that it is not running, or a later Start could take the dead run for a live one.
TEST_F(Timers, Timer2WhoseHostIsHiddenStopsAndCanStartAgain) {
    Host* host = MakeHost();
    int completes = 0;
    auto timer = Timer2::Create(host, 1.0f, false, true);
    timer->AddCompleteCallback([&] { ++completes; });
    Step(0.5, 0.1);
    host->gameObject()->SetActive(false);
    Step(0.1, 0.1);
    EXPECT_FALSE(timer->IsRunning());
    host->gameObject()->SetActive(true);
    timer->Start();
    EXPECT_TRUE(timer->IsRunning());
    Step(1.2, 0.1);
    EXPECT_EQ(completes, 1);
}

// Stopping and starting without a frame in between must not revive the old coroutine. Two
// coroutines on one timer would advance its time twice per frame.
TEST_F(Timers, Timer2RestartedAtOnceRunsOnlyOnce) {
    Host* host = MakeHost();
    int completes = 0;
    auto timer = Timer2::Create(host, 1.0f, false, true);
    timer->AddCompleteCallback([&] { ++completes; });
    Step(0.5, 0.1);
    timer->set_IsRunning(false);
    timer->Start();  // before the old run's next step
    // 0.55 seconds in steps of 0.1 takes six frames. Together with the 0.1 counted by the first
    // step, this gives the 0.7 expected below.
    Step(0.55, 0.1);
    EXPECT_FALSE(timer->IsCompleted());
    EXPECT_NEAR(timer->ElapsedTime(), 0.7f, 1e-4);  // the first step counted the last frame
    Step(0.35, 0.1);
    EXPECT_EQ(completes, 1);
}

}  // namespace
