#pragma once
// The engine's system of type T, added on first use.
#include <memory>

#include "platform/engine/Engine.h"

namespace engine {

template <typename T>
T& EnsureSystem(Engine& engine) {
    if (T* s = engine.GetSystem<T>()) return *s;
    auto system = std::make_shared<T>();
    T& ref = *system;
    engine.AddSystem(std::move(system));
    return ref;
}

}  // namespace engine
