#pragma once
// Stored deadlines, per-frame countdowns and scheduled tasks.
//
// A deadline is kept under a key as a Windows file time (100-ns ticks since 1601-01-01 UTC)
// in decimal text, so it survives restarts and time-zone changes. A countdown belongs to one
// Timer: every Timer keeps its own host and routine, so stopping one never touches another.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Timer {
public:
    using Task = std::function<void()>;
    using FloatCallback = std::function<void(float)>;

    Timer() = default;
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;

    // Stored deadlines.
    static void SetNextTime(std::string_view key, engine::DateTime value);
    // Local time; a missing or unreadable key reads as now.
    static engine::DateTime NextTime(std::string_view key);
    // Time left until the stored deadline (negative once passed; zero when missing).
    static engine::TimeSpan RemindingTimeSpan(std::string_view key);
    // Time left until a deadline held by the caller.
    static engine::TimeSpan RemindingTimeSpan(engine::DateTime targetTime);
    static bool IsFreeAvailable(std::string_view key);
    // The stored deadline as a file time, or none when missing or unreadable (logged).
    static std::optional<int64_t> StoredFileTime(std::string_view key);

    // Counts `time` seconds down on host, one step per frame, the first inside this call:
    // each step passes value the whole seconds left (rounded up) and amount the fraction
    // left of oldTime; at zero onTimerEnd runs once. Starting again replaces the previous
    // countdown of this timer.
    void CalculateTimer(engine::Behaviour* host, float oldTime, float time, FloatCallback value, FloatCallback amount,
                        Task onTimerEnd);
    // The same countdown without per-frame callbacks, for the caller to start on its host.
    engine::Routine CalculateWithTime(float time, Task onTimerEnd);
    // Stops this timer's countdown (nothing when none runs).
    void StopCoroutine();
    float remainingTime() const { return state_ ? state_->remaining : 0.0f; }
    bool isCounting() const { return state_ && state_->running; }

    // Runs task after `delay` seconds of scaled time, unless host is deactivated first.
    static engine::RoutineHandle Schedule(engine::Behaviour* host, float delay, Task task);

private:
    struct Countdown {
        float remaining = 0;
        bool running = true;
        bool stopped = false;
    };
    static engine::Routine Run(std::shared_ptr<Countdown> state, float oldTime, float time, FloatCallback value,
                               FloatCallback amount, Task onTimerEnd);
    static engine::Routine RunTask(float delay, Task task);

    std::shared_ptr<Countdown> state_;
    engine::Ref<engine::Behaviour> host_;
    engine::RoutineHandle routine_;
};
