#include "home/InfiniteLife.h"

#include "core/timing/Timer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

void InfiniteLife::Start() {
    _end.reset();
    if (const auto fileTime = Timer::StoredFileTime(InfiniteLifeKey))
        _end = engine::DateTime::FromFileTimeUtc(*fileTime);
    // No period is longer than lifeTime: a later end (an edited store, a clock set back) is
    // cut to one period from now, and the stored value is left as it is.
    const engine::DateTime longest = engine::Clock::UtcNow().AddMinutes(lifeTime);
    if (_end && *_end > longest) {
        engine::Log::Warningf("[InfiniteLife] The stored end of the unlimited lives lies beyond {} minutes from now; "
                              "the period ends {} minutes from now.",
                              lifeTime, lifeTime);
        _end = longest;
    }
    Refresh();
}

void InfiniteLife::Update() {
    if (isInfiniteLife) Refresh();
}

void InfiniteLife::SetTime() {
    const engine::DateTime end = engine::Clock::UtcNow().AddMinutes(lifeTime);
    Timer::SetNextTime(InfiniteLifeKey, end);
    _end = end;
    Refresh();
    engine::Log::Infof("[InfiniteLife] Unlimited lives for {} minutes.", lifeTime);
}

engine::TimeSpan InfiniteLife::TimeLeft() const {
    if (!_end) return engine::TimeSpan::Zero();
    const engine::TimeSpan left = *_end - engine::Clock::UtcNow();
    return left.ticks > 0 ? left : engine::TimeSpan::Zero();
}

void InfiniteLife::Refresh() { isInfiniteLife = TimeLeft().ticks > 0; }
