#pragma once
// The main-thread queue. Any thread may Post; the frame loop drains it once per frame.
// Work posted while the queue is being drained runs on the next frame, so a callback
// never runs inside the call that started it. Delayed work counts unscaled frame time.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    void Post(std::function<void()> work);
    // Runs on the first drain after `seconds` of unscaled frame time have passed (at least one frame later).
    void PostDelayed(double seconds, std::function<void()> work);
    // Moves the queue's clock; called by the frame loop before Drain.
    void Advance(double unscaledSeconds);
    // Runs what was due before the call; returns how many ran.
    int Drain();
    size_t Pending() const;
    void Clear();

private:
    struct Delayed {
        double due;
        std::function<void()> work;
    };
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<Delayed> delayed_;
    double now_ = 0;
};

// The process's main-thread dispatcher (owned by the running engine).
Dispatcher& MainThread();

}  // namespace engine
