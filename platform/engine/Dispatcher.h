#pragma once
// The main-thread queue. Any thread may Post; the frame loop drains it once per frame.
// Work posted while the queue is being drained runs on the next frame, so a callback
// never runs inside the call that started it.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    void Post(std::function<void()> work);
    // Runs what was queued before the call; returns how many ran.
    int Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
