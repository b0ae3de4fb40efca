#pragma once
// The static Instance of a scene component that is not a managed singleton: the first
// copy created registers itself, later copies stay unregistered until the registered one
// is gone, and then the first live copy found takes its place.
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

template <typename T>
class SceneInstance {
public:
    static T* Get() {
        if (!registered_) registered_ = engine::Ref<T>(engine::FindObjectOfType<T>(true));
        return registered_.get();
    }
    static void Register(T* candidate) {
        if (!registered_) registered_ = engine::Ref<T>(candidate);
    }
    static void Unregister(const T* leaving) {
        if (registered_.get() == leaving) registered_.reset();
    }

private:
    static inline engine::Ref<T> registered_;
};
