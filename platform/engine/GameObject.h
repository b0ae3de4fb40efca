/*
 * Ties a transform and a list of owned components into one node and answers typed queries over
 * that node, its descendants or its ancestors. The queries share Usable, which skips components
 * pending destruction and matches by dynamic_cast, so asking for a base class also finds derived
 * ones. Pointers handed out are borrowed: components_ keeps ownership. The lookup templates of
 * Component are defined at the end because they need the complete GameObject.
 */
#pragma once
// A named object in a scene: a transform, a tag, a layer and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
public:
    // Created in the active scene (or under `parent`), active.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same with a RectTransform, for UI.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    // Active objects only: "Name" anywhere, or "Root/Child/..." from a root.
    static GameObject* Find(const std::string& pathOrName);
    static GameObject* FindWithTag(const std::string& tag);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    // Null when the object was made with a plain Transform, as Create does.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyPending() const { return destroyPending_; }
    // Build index of the owning scene; -1 for the persistent scene.
    int sceneIndex() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves owned empty.
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        // The first match in list order wins; further components of the same type are reached
        // through GetComponents.
        for (auto& c : components_) if (auto* t = Usable<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) if (auto* t = Usable<T>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, since its children are visited
        // only after this test. The walk is depth first, with the object itself ahead of its
        // children.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // One vector is passed down the recursion, so no per-child lists have to be built and
        // merged.
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        // Starts at the object itself, so a component here wins over one on an ancestor. Unlike
        // the child searches, activity is not considered.
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, bool rect);

    template <typename T>
    static T* Usable(Component* c) {
        // A component waiting for destruction is still in the list, so it has to be hidden from
        // queries here.
        if (c->destroyPending()) return nullptr;
        return dynamic_cast<T*>(c);
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_) if (auto* t = Usable<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    int RootIndex() const;

    // Points into components_, where the constructor places the transform first; it is valid only
    // as long as that entry is.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // SetActive writes this flag alone and then asks the engine to refresh, which is why
    // activeInHierarchy_ is separate and starts out false.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Hides the object from Find and FindWithTag.
    bool destroyPending_ = false;
    // Once set, SetActive does nothing and Attach no longer informs the engine.
    bool destroyed_ = false;
    int sceneIndex_ = 0;  // meaningful on roots
    uint64_t serial_ = 0;  // creation order
};

// These forward to the owner without a null test, so the component must be attached. AddComponent
// constructs the component first and Attach sets gameObject_ afterwards, so a component's
// constructor is too early to call them.
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
