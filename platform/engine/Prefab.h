#pragma once
// Templates: named factories that build a fresh object tree with its editor values.
// Game code finds them by name and never modifies what they build for others.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"

namespace engine {

class Prefab {
public:
    using Builder = std::function<GameObject*()>;
    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }
    // Builds the tree; creation steps run once the whole tree exists.
    GameObject* Build() const;

    static void Register(const std::string& name, Builder builder);
    // An empty prefab (and one log line) when the name is unknown.
    static Prefab Get(const std::string& name);
    static bool Has(const std::string& name);
    static void ClearRegistry();

private:
    std::string name_;
    Builder builder_;
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotationZ, Transform* parent = nullptr);

template <typename T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    GameObject* go = Instantiate(prefab, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
