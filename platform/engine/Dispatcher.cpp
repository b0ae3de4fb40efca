#include "platform/engine/Dispatcher.h"

namespace engine {

void Dispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

int Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
