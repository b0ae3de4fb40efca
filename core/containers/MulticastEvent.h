#pragma once
// A list of callbacks raised together. Each callback is added under an owner key (usually the
// listening object) so it can be taken out again; a key added twice is called twice, and a
// removal takes out the occurrence added last. Raising calls a snapshot of the list, so a
// callback that subscribes or unsubscribes during a raise changes only later raises.
// Adding and removing are safe from any thread; raising happens on the main thread.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

template <typename... Args>
class MulticastEvent {
public:
    using Callback = std::function<void(Args...)>;

    void Add(const void* owner, Callback callback) {
        if (!callback) return;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(*list_);
        next->push_back({owner, std::move(callback)});
        list_ = std::move(next);
    }

    // A member function of an engine object is skipped once the object is destroyed, so a
    // listener that forgot to unsubscribe is never called on freed memory.
    template <typename T>
    void Add(T* owner, void (T::*method)(Args...)) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            engine::Ref<T> ref(owner);
            Add(static_cast<const void*>(owner), [ref, method](Args... args) {
                if (T* self = ref.get()) (self->*method)(args...);
            });
        } else {
            Add(static_cast<const void*>(owner), [owner, method](Args... args) { (owner->*method)(args...); });
        }
    }

    void Remove(const void* owner) {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(list_->rbegin(), list_->rend(), [owner](const Entry& e) { return e.owner == owner; });
        if (it == list_->rend()) return;
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
        list_ = std::move(next);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        for (const Entry& e : *snapshot) e.callback(args...);
    }

    size_t Count() const {
        std::lock_guard lock(mutex_);
        return list_->size();
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_ = std::make_shared<List>();
    }

private:
    struct Entry {
        const void* owner;
        Callback callback;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
};
