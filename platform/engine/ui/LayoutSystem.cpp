/*
 * Collects layout roots from the registered controllers and the marked rects, then lays out the
 * ones that are marked or whose signature differs from the stored one. Controllers that share a
 * root lead to a single layout of it. Marks last for one pass, while signatures carry over to the
 * next.
 */
#include "platform/engine/ui/LayoutSystem.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Counts the transform itself, so one without a parent has depth 1.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

}  // namespace

LayoutSystem& LayoutSystem::Ensure(Engine& engine) { return engine.EnsureSystem<LayoutSystem>(); }

void LayoutSystem::Register(Component* controller) {
    for (auto& r : controllers_) if (r.get() == controller) return;
    controllers_.emplace_back(controller);
}

void LayoutSystem::Unregister(Component* controller) {
    std::erase_if(controllers_, [controller](const Ref<Component>& r) { return !r || r.get() == controller; });
}

void LayoutSystem::MarkForRebuild(RectTransform* root) {
    if (root) marked_.emplace_back(root);
}

void LayoutSystem::Run() {
    // Has to come first, as the loop below uses each reference without a null check.
    std::erase_if(controllers_, [](const Ref<Component>& r) { return !r; });
    std::vector<RectTransform*> roots;
    std::unordered_set<RectTransform*> seen;
    for (auto& ref : controllers_) {
        Component* c = ref.get();
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        RectTransform* rt = c->gameObject()->rectTransform();
        if (!rt) continue;
        RectTransform* root = LayoutRebuilder::LayoutRootOf(rt);
        if (seen.insert(root).second) roots.push_back(root);
    }
    std::unordered_set<RectTransform*> forced;
    for (auto& m : marked_) if (RectTransform* rt = m.get()) forced.insert(rt);
    // Cleared before any layout runs, so a mark made during a layout is kept for the next pass.
    marked_.clear();
    for (RectTransform* rt : forced) if (seen.insert(rt).second) roots.push_back(rt);

    // A parent's layout may resize a nested root, so that root's signature must be taken after the
    // parent is done.
    std::stable_sort(roots.begin(), roots.end(), [](RectTransform* a, RectTransform* b) { return Depth(a) < Depth(b); });
    std::unordered_map<int, size_t> next;
    for (RectTransform* root : roots) {
        int id = root->GetInstanceID();
        size_t before = LayoutRebuilder::InputSignature(root);
        auto it = signatures_.find(id);
        if (it != signatures_.end() && it->second == before && !forced.count(root)) {
            next[id] = before;
            continue;
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        ++layoutCount_;
        // Hashed again because the layout itself changes sizes that feed the hash; storing the
        // earlier value would make the next pass see a change and repeat the work.
        next[id] = LayoutRebuilder::InputSignature(root);
    }
    // Drops the entries of roots not met in this pass, so a root that returns later is laid out
    // afresh.
    signatures_.swap(next);
}

}  // namespace engine
