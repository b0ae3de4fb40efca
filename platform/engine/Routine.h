#pragma once
// Routines: C++20 coroutines run by the engine on behalf of a host behaviour.
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
// A routine stops silently when its host is deactivated or destroyed. Prefer member
// functions or free functions taking arguments by value: a coroutine lambda's captures
// die with the lambda object.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Frames, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, While, Child };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double amount = 0;  // seconds or frames
    std::function<bool()> predicate;
};

inline WaitSpec NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitSpec Frames(int n) { return {WaitKind::Frames, static_cast<double>(n), {}}; }
inline WaitSpec Seconds(double s) { return {WaitKind::Seconds, s, {}}; }
inline WaitSpec RealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
inline WaitSpec EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitSpec FixedStep() { return {WaitKind::FixedStep, 0, {}}; }
// First checked on the next frame.
inline WaitSpec Until(std::function<bool()> p) { return {WaitKind::Until, 0, std::move(p)}; }
inline WaitSpec While(std::function<bool()> p) { return {WaitKind::While, 0, std::move(p)}; }

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitSpec wait;
        double waitStartTime = 0;  // scaled or unscaled time when the wait began
        int64_t waitStartFrame = 0;
        Handle child;              // nested routine being awaited
        Handle parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSpec spec);
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void Reset();
    Handle handle_;
};

// Identifies a started routine; StopCoroutine(handle) with a stale handle does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Destroys a routine frame and every nested child it is awaiting.
void DestroyRoutineChain(Routine::Handle root);

}  // namespace engine
