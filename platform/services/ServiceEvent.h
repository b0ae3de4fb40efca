#pragma once
// A multicast event as the ad and cloud SDKs expose them: listeners are added and removed
// by id and called in the order they were added. Invoke works on a copy of the list, so a
// listener may add or remove listeners (the change applies from the next call).
#include <functional>
#include <utility>
#include <vector>

namespace engine::services {

template <typename... Args>
class ServiceEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::services
