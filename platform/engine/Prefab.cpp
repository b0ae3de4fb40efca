/*
 * Keeps a process-wide table of named builders and runs them to create object trees. Instantiate
 * builds the tree, then sets its parent and pose, holding an Engine::DeferScope around all of
 * these steps.
 */
#include "platform/engine/Prefab.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
std::map<std::string, Prefab::Builder>& PrefabRegistry() {
    // Built on first use, so registering from another file's static initialiser works whatever the
    // initialisation order.
    static std::map<std::string, Prefab::Builder> registry;
    return registry;
}
}  // namespace

GameObject* Prefab::Build() const {
    if (!builder_) return nullptr;
    Engine::DeferScope scope;
    return builder_();
}

// Registering a known name replaces its builder, but a Prefab fetched earlier keeps its own copy
// of the old one.
void Prefab::Register(const std::string& name, Builder builder) { PrefabRegistry()[name] = std::move(builder); }

Prefab Prefab::Get(const std::string& name) {
    auto it = PrefabRegistry().find(name);
    if (it == PrefabRegistry().end()) {
        Log::Errorf("[Prefab] No template named '{}'.", name);
        return {};
    }
    return {name, it->second};
}

bool Prefab::Has(const std::string& name) { return PrefabRegistry().count(name) > 0; }
void Prefab::ClearRegistry() { PrefabRegistry().clear(); }

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("[Prefab] Instantiate was given an empty template.");
        return nullptr;
    }
    // Opened here as well as in Build, so that it also covers the SetParent call.
    Engine::DeferScope scope;
    GameObject* go = prefab.Build();
    // A builder may return null, which is passed on to the caller.
    if (go && parent) go->transform()->SetParent(parent, false);
    return go;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotationZ, Transform* parent) {
    Engine::DeferScope scope;
    GameObject* go = Instantiate(prefab, parent);
    if (!go) return nullptr;
    go->transform()->set_position(position);
    go->transform()->set_rotationZ(rotationZ);
    return go;
}

}  // namespace engine
