/*
 * Stores deadlines as text in the player preferences and runs countdowns as coroutines on a host.
 * The deadline readers go through StoredFileTime, which turns missing or malformed text into an
 * empty result that each caller replaces with its own default. A countdown shares a Countdown
 * record between the Timer and its routine: Run updates the time left, and StopCoroutine sets a
 * flag there that Run checks after every per-frame callback.
 */
#include "core/timing/Timer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

Timer::~Timer() { StopCoroutine(); }

// The source is left with an empty handle, so its destructor cannot stop the routine that this
// timer now owns.
Timer::Timer(Timer&& other) noexcept
    : state_(std::move(other.state_)), host_(std::move(other.host_)), routine_(std::exchange(other.routine_, {})) {
    other.host_.reset();
}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        // Ends this timer's own countdown first; once state_ and routine_ are overwritten, nothing
        // here could stop it.
        StopCoroutine();
        state_ = std::move(other.state_);
        host_ = std::move(other.host_);
        other.host_.reset();
        routine_ = std::exchange(other.routine_, {});
    }
    return *this;
}

// ---- stored deadlines ----

void Timer::SetNextTime(std::string_view key, DateTime value) {
    // The value is a local time; one without a kind is taken as local too.
    if (value.Kind() == engine::DateTimeKind::Unspecified) value = value.WithKind(engine::DateTimeKind::Local);
    engine::PlayerPrefs::SetString(key, std::to_string(value.ToFileTimeUtc()));
}

std::optional<int64_t> Timer::StoredFileTime(std::string_view key) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    int64_t fileTime = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, fileTime);
    // Parsing stops at the first character that is not part of the number, so "123x" yields 123
    // with ptr short of end. Requiring ptr to reach end rejects such text, and ec catches numbers
    // too large for 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Warningf("[Timer] The deadline stored under \"{}\" is unreadable (\"{}\"); it counts as missing.",
                              key, text);
        return std::nullopt;
    }
    return fileTime;
}

DateTime Timer::NextTime(std::string_view key) {
    const auto fileTime = StoredFileTime(key);
    if (!fileTime) return Clock::Now();
    return DateTime::FromFileTimeUtc(*fileTime).ToLocalTime();
}

TimeSpan Timer::RemindingTimeSpan(std::string_view key) {
    const auto fileTime = StoredFileTime(key);
    if (!fileTime) return TimeSpan::Zero();
    // Both sides are universal file times, so a change of time zone moves nothing.
    return DateTime::FromFileTimeUtc(*fileTime) - Clock::UtcNow();
}

TimeSpan Timer::RemindingTimeSpan(DateTime targetTime) {
    return targetTime.ToUniversalTime() - Clock::UtcNow();
}

// A missing or unreadable deadline gives a zero span, so it counts as available.
bool Timer::IsFreeAvailable(std::string_view key) { return RemindingTimeSpan(key).TotalSeconds() <= 0; }

// ---- countdowns ----

void Timer::CalculateTimer(engine::Behaviour* host, float oldTime, float time, FloatCallback value,
                           FloatCallback amount, Task onTimerEnd) {
    StopCoroutine();
    if (!host) {
        engine::Log::Warning("[Timer] A countdown was asked for without a host; nothing runs.");
        return;
    }
    auto state = std::make_shared<Countdown>();
    // Set before the routine starts, because its first step runs inside StartCoroutine and the
    // callbacks may already query or stop this timer.
    state_ = state;
    host_ = engine::Ref<engine::Behaviour>(host);
    routine_ = host->StartCoroutine(Run(state, oldTime, time, std::move(value), std::move(amount), std::move(onTimerEnd)));
}

engine::Routine Timer::CalculateWithTime(float time, Task onTimerEnd) {
    StopCoroutine();
    // The caller starts this routine, so no handle is kept and StopCoroutine can end it only
    // through the stopped flag.
    state_ = std::make_shared<Countdown>();
    return Run(state_, 0, time, {}, {}, std::move(onTimerEnd));
}

void Timer::StopCoroutine() {
    if (state_) {
        // The flag also covers a stop requested by a callback during the first step, when routine_
        // has not been assigned yet.
        state_->stopped = true;
        state_->running = false;
    }
    if (host_ && routine_) host_->StopCoroutine(routine_);
    routine_ = {};
}

engine::Routine Timer::Run(std::shared_ptr<Countdown> state, float oldTime, float time, FloatCallback value,
                           FloatCallback amount, Task onTimerEnd) {
    state->remaining = time;
    while (!state->stopped) {
        // Written as a negation so that a NaN time ends the countdown as well.
        if (!(state->remaining > 0)) {
            // Cleared before the callback, so onTimerEnd sees isCounting as false and may start a
            // new countdown.
            state->running = false;
            if (onTimerEnd) onTimerEnd();
            co_return;
        }
        // With 2.3 s left this passes 3, so 0 is never passed while time remains.
        if (value) value(std::ceil(state->remaining));
        if (state->stopped) co_return;
        // An oldTime of 0 would divide by zero and reports 0 instead; 5 s left of an oldTime of 10
        // reports 0.5.
        if (amount) amount(oldTime == 0 ? 0.0f : std::clamp(state->remaining / oldTime, 0.0f, 1.0f));
        if (state->stopped) co_return;
        state->remaining -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::RoutineHandle Timer::Schedule(engine::Behaviour* host, float delay, Task task) {
    if (!host) return {};
    return host->StartCoroutine(RunTask(delay, std::move(task)));
}

engine::Routine Timer::RunTask(float delay, Task task) {
    co_await engine::Seconds(delay);
    if (task) task();
}
