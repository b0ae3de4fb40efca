#pragma once
// A list of listeners called in the order they were added, as UI widgets expose them
// (onClick, onValueChanged, ...). AddListener returns an id for RemoveListener.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        if (!listener) return 0;
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener present when the call starts. A listener may add or remove
    // listeners, or destroy the owner of this event: the loop runs on a copy.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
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

}  // namespace engine
