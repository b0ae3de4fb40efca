#pragma once
// Delivery of an event to the handlers of an object, or of the nearest ancestor that has one.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine::ExecuteEvents {

template <typename Handler>
Handler* HandlerOf(Component* c) {
    if (!c || c->destroyPending() || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<Handler*>(c);
}

template <typename Handler>
bool CanHandle(const GameObject* go) {
    if (!go || go->destroyPending() || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (HandlerOf<Handler>(c.get())) return true;
    return false;
}

// Calls fn(handler) on every live handler of go. Handlers may change the object's
// components or destroy it, so the list is taken first and rechecked before each call.
template <typename Handler, typename Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!CanHandle<Handler>(go)) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (HandlerOf<Handler>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& ref : targets) {
        Handler* h = HandlerOf<Handler>(ref.get());
        if (!h) continue;
        fn(*h);
        any = true;
    }
    return any;
}

// The object itself or its nearest ancestor that handles the event.
template <typename Handler>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Executes on the nearest handler from go upwards; returns it (null when none handled).
template <typename Handler, typename Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<Handler>(go);
    if (!target) return nullptr;
    Ref<GameObject> keep(target);
    Execute<Handler>(target, fn);
    return keep.get();
}

}  // namespace engine::ExecuteEvents
