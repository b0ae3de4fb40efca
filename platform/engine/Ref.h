#pragma once
// Weak handle to an engine object: reads null once the object is destroyed. Anything that
// may run on a later frame (delays, tweens, service callbacks, list rows) keeps one of these.
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->lifeToken() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->lifeToken() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { ptr_ = nullptr; life_.reset(); }

    template <typename U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace engine
