/*
 * Turns a wait and a callback into a coroutine on a host behaviour. Each public wait builds one of
 * the three routines below and hands it to Start, which runs it on the host and keeps its handle
 * for CancelDelay. Calls return the same Delay, so they chain, but chained waits run side by side,
 * not one after another.
 */
#include "core/timing/Delay.h"

#include <utility>

#include "platform/engine/Log.h"

namespace {

engine::Routine AfterSeconds(float duration, bool scaled, std::function<void()> callback) {
    if (scaled) {
        co_await engine::Seconds(duration);
    } else {
        co_await engine::RealSeconds(duration);
    }
    if (callback) callback();
}

engine::Routine AfterFrames(int frameCount, std::function<void()> callback) {
    co_await engine::Frames(frameCount);
    if (callback) callback();
}

engine::Routine AfterCondition(std::function<bool()> condition, std::function<void()> callback) {
    co_await engine::Until(std::move(condition));
    if (callback) callback();
}

}  // namespace

Delay Delay::Create(engine::Behaviour* host) { return Delay(host); }

Delay& Delay::Start(engine::Routine routine) {
    // The host can go away between Create and this call; the wait is then dropped and last_ keeps
    // its earlier handle.
    if (!host_) {
        engine::Log::Warning("[Delay] The host is gone; the delayed call is dropped.");
        return *this;
    }
    last_ = host_->StartCoroutine(std::move(routine));
    return *this;
}

Delay& Delay::Wait(float duration, std::function<void()> callback, bool useScaledTime) {
    return Start(AfterSeconds(duration, useScaledTime, std::move(callback)));
}

Delay& Delay::WaitFrames(int frameCount, std::function<void()> callback) {
    // No routine is started on this path, so last_ is left unchanged.
    if (frameCount <= 0) {
        if (callback) callback();
        return *this;
    }
    return Start(AfterFrames(frameCount, std::move(callback)));
}

Delay& Delay::WaitUntil(std::function<bool()> condition, std::function<void()> callback) {
    return Start(AfterCondition(std::move(condition), std::move(callback)));
}

Delay& Delay::CancelDelay() {
    if (host_ && last_) host_->StopCoroutine(last_);
    return *this;
}
