/*
 * Produces the current time from one shared state: a fixed moment if set, else the system clock
 * plus a skew. Local time is derived by taking the universal time first and then adding the offset
 * for that moment. A mutex guards the state, and each method locks it for itself.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<DateTime> fixedUtc;
    TimeSpan skew;
    std::optional<TimeSpan> localOffset;
};

// Built on first use, so the clock also works when called during static initialization of another
// source file.
ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemUtcNow() {
    using namespace std::chrono;
    // Ticks are 100-nanosecond units, so the time since 1970 is converted to ten-millionths of a
    // second before the epoch's tick count is added.
    const auto since = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(system_clock::now().time_since_epoch());
    return DateTime(DateTime::UnixEpochTicks + since.count(), DateTimeKind::Utc);
}

TimeSpan SystemOffsetAt(DateTime utc) {
    const std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    // If the system cannot convert the moment, local time equals universal time.
    if (localtime_r(&t, &local) == nullptr) return TimeSpan::Zero();
    // tm_gmtoff is in seconds east of UTC and includes daylight saving at that moment.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

}  // namespace

DateTime Clock::UtcNow() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // A fixed time is returned as it is; the skew applies to the system clock alone.
    if (s.fixedUtc) return *s.fixedUtc;
    return SystemUtcNow() + s.skew;
}

DateTime Clock::Now() {
    const DateTime utc = UtcNow();
    return (utc + LocalOffsetAt(utc)).WithKind(DateTimeKind::Local);
}

DateTime Clock::Today() { return Now().Date(); }

void Clock::SetFixed(DateTime utc) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedUtc = utc.WithKind(DateTimeKind::Utc);
}

void Clock::Advance(TimeSpan span) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixedUtc) s.fixedUtc = *s.fixedUtc + span;
    else s.skew += span;
}

void Clock::UseSystem() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedUtc.reset();
    s.skew = TimeSpan::Zero();
}

bool Clock::IsFixed() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fixedUtc.has_value();
}

void Clock::SetLocalOffset(TimeSpan offset) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.localOffset = offset;
}

void Clock::UseSystemLocalOffset() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.localOffset.reset();
}

TimeSpan Clock::LocalOffset() { return LocalOffsetAt(UtcNow()); }

// The inner block releases the mutex before the system lookup. The mutex is not recursive, so
// callers such as Now must not hold it when they get here.
TimeSpan Clock::LocalOffsetAt(DateTime utc) {
    {
        ClockState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.localOffset) return *s.localOffset;
    }
    return SystemOffsetAt(utc);
}

}  // namespace engine
