/*
 * Records what a coroutine waits for, runs nested routines and frees chains of frames. A co_await
 * on a WaitSpec stores the spec and its starting clock in the promise; one on a Routine links the
 * two promises as parent and child, so teardown can follow the child links.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("[Routine] A routine stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("[Routine] A routine stopped on an unknown exception.");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitSpec spec) {
    wait = std::move(spec);
    Engine* engine = Engine::TryCurrent();
    if (!engine) return {};
    const TimeState& t = engine->time();
    // The frame number is taken for each kind of wait, while the start time comes from the clock
    // that kind counts on.
    waitStartFrame = t.frameCount;
    switch (wait.kind) {
        case WaitKind::Seconds: waitStartTime = t.time; break;
        case WaitKind::RealSeconds: waitStartTime = t.unscaledTime; break;
        case WaitKind::FixedStep: waitStartTime = t.fixedTime; break;
        default: waitStartTime = 0; break;
    }
    return {};
}

// The child runs at once up to its first suspension. If it finishes there, its frame is destroyed
// and the parent continues without suspending.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine childRoutine) {
    Handle h = childRoutine.Release();
    if (!h) return {true};
    h.promise().parent = Handle::from_promise(*this);
    h.resume();
    if (h.done()) {
        h.destroy();
        return {true};
    }
    child = h;
    wait = {WaitKind::Child, 0, {}};
    return {false};
}

void Routine::Reset() {
    if (handle_) DestroyRoutineChain(std::exchange(handle_, {}));
}

void DestroyRoutineChain(Routine::Handle root) {
    // Handles are collected first because each child link lives in a frame about to be destroyed;
    // destruction then goes from the innermost frame outwards.
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

}  // namespace engine
