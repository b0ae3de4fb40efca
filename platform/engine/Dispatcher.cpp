/*
 * Collects work under a mutex and runs it outside the lock: Drain first takes out the queued items
 * and the delayed ones that are due, then calls them in that order.
 */
#include "platform/engine/Dispatcher.h"

#include <algorithm>

namespace engine {

void Dispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void Dispatcher::PostDelayed(double seconds, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    // Strictly later than now, so even zero waits for the next drain.
    delayed_.push_back({now_ + std::max(0.0, seconds), std::move(work)});
}

void Dispatcher::Advance(double unscaledSeconds) {
    std::lock_guard lock(mutex_);
    // A negative step counts as zero, so the clock cannot run backwards.
    now_ += std::max(0.0, unscaledSeconds);
}

int Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        // Delayed work keeps its posting order among items due in the same drain.
        auto due = std::stable_partition(delayed_.begin(), delayed_.end(),
                                         [&](const Delayed& d) { return d.due > now_; });
        for (auto it = due; it != delayed_.end(); ++it) batch.push_back(std::move(it->work));
        delayed_.erase(due, delayed_.end());
    }
    // The lock is already released, since a callback that posts would otherwise block on the mutex
    // its own thread holds.
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    // Includes delayed work that is not due yet.
    return queue_.size() + delayed_.size();
}

void Dispatcher::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    delayed_.clear();
}

Dispatcher& MainThread() {
    static Dispatcher dispatcher;
    return dispatcher;
}

}  // namespace engine
