#pragma once
// Finding an engine's physics systems; the components install them when first needed.
#include <memory>

#include "platform/engine/Engine.h"

namespace engine {

template <typename S>
S& InstallSystem(Engine& engine) {
    if (S* s = engine.GetSystem<S>()) return *s;
    auto s = std::make_shared<S>();
    engine.AddSystem(s);
    return *s;
}

template <typename S>
S* FindSystem() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<S>() : nullptr;
}

}  // namespace engine
