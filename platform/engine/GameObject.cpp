/*
 * Builds scene objects, attaches components to them and finds them by name, path or tag. Both
 * factories hand the new object to Engine, and attached components, activation changes and parent
 * changes are reported there as well, so activeInHierarchy_ is read here but not written. Lookups
 * walk Engine's object list in order and return the first match that is active and not pending
 * destruction.
 */
#include "platform/engine/GameObject.h"

#include <string_view>

#include "platform/engine/Engine.h"

namespace engine {

GameObject::GameObject(std::string name, bool rect) {
    name_ = std::move(name);
    // The transform is stored directly rather than through Attach, so Track and AfterAttach are
    // not called for it here.
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->gameObject_ = this;
    t->set_name(name_);
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().Register(std::unique_ptr<GameObject>(new GameObject(std::move(name), false)), parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return Engine::Current().Register(std::unique_ptr<GameObject>(new GameObject(std::move(name), true)), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->set_name(name_);
    components_.push_back(std::move(component));
    // A destroyed object still takes ownership, which keeps the raw pointer returned by
    // AddComponent valid, but the engine is not told of the component.
    if (destroyed_) return;
    Engine::Current().Track(raw);
    Engine::Current().AfterAttach(this, raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    Engine::Current().RefreshActivation(this);
}

int GameObject::sceneIndex() const {
    // Only the root's sceneIndex_ is used; a value held by a child is ignored.
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->sceneIndex_;
}

void GameObject::OnParentChanged() { Engine::Current().RefreshActivation(this); }

int GameObject::RootIndex() const {
    int i = 0;
    // The index is the number of roots of the same scene that come before this object in the
    // engine's list.
    for (GameObject* go : Engine::Current().objects()) {
        if (go == this) return i;
        if (!go->transform()->parent() && go->sceneIndex_ == sceneIndex_) ++i;
    }
    return i;
}

GameObject* GameObject::Find(const std::string& pathOrName) {
    std::string_view path = pathOrName;
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* go : Engine::Current().objects()) {
        if (go->destroyPending_ || !go->activeInHierarchy_) continue;
        if (slash == std::string_view::npos) {
            if (go->name() == path) return go;
            continue;
        }
        if (go->transform()->parent() || go->name() != rootName) continue;
        // For "/Canvas/Panel/Title" rootName is "Canvas" and "Panel/Title" is looked up below it.
        // When that child is missing or inactive the loop goes on, so a second root with the same
        // name is tried too.
        Transform* t = go->transform()->Find(std::string(path.substr(slash + 1)));
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : Engine::Current().objects())
        if (!go->destroyPending_ && go->activeInHierarchy_ && go->tag_ == tag) return go;
    return nullptr;
}

}  // namespace engine
