/*
 * Walks a rect subtree to gather sizes, apply them, or hash the inputs that decide them. Each walk
 * looks only at enabled components on active objects and stops at an object that has nothing to
 * contribute to that walk. LayoutRootOf picks where a walk should start, and the LayoutSystem
 * compares the signatures to decide whether a rebuild is needed.
 */
#include "platform/engine/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutHash.h"
#include "platform/engine/ui/LayoutSystem.h"

namespace engine {
namespace {

bool Usable(const Component* c) { return !c->destroyPending() && c->isActiveAndEnabled(); }

// Fitters don't count here: only a group arranges its children, so only a group links a child's
// layout to its parent's.
bool HasGroup(const GameObject* go) {
    for (auto& c : go->components())
        if (Usable(c.get()) && dynamic_cast<LayoutGroup*>(c.get())) return true;
    return false;
}

// Returns a copy, so the walks don't iterate over the live child list while layout calls run.
std::vector<RectTransform*> RectChildren(RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* t : rect->children())
        if (auto* rt = dynamic_cast<RectTransform*>(t)) out.push_back(rt);
    return out;
}

// Children first, then the rect's own elements.
void CalculateInputs(RectTransform* rect, int axis) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    std::vector<ILayoutElement*> elements;
    for (auto& c : go->components())
        if (Usable(c.get()))
            if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) elements.push_back(e);
    // An object without layout elements ends the descent, so what lies below a plain container
    // doesn't affect the sizes above it.
    if (elements.empty() && !HasGroup(go)) return;
    for (RectTransform* child : RectChildren(rect)) CalculateInputs(child, axis);
    for (ILayoutElement* e : elements) axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// The rect's own controllers (fitters first), then its children.
void Control(RectTransform* rect, int axis) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    std::vector<ILayoutController*> self, others;
    for (auto& c : go->components())
        if (Usable(c.get()))
            if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) (lc->IsSelfController() ? self : others).push_back(lc);
    if (self.empty() && others.empty()) return;
    for (auto* list : {&self, &others})
        for (ILayoutController* lc : *list) axis == 0 ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
    for (RectTransform* child : RectChildren(rect)) Control(child, axis);
}

void HashRect(LayoutHash& h, RectTransform* rect, bool isRoot) {
    GameObject* go = rect->gameObject();
    h.Add(go->GetInstanceID()).Add(go->activeInHierarchy());
    // An inactive object adds just its id and state: toggling it changes the hash, while edits
    // below it don't.
    if (!go->activeInHierarchy()) return;
    // A stretched root can be resized by its parent while its sizeDelta stays the same, so the
    // root's resolved size is hashed.
    Vector2 size = isRoot ? rect->size() : rect->sizeDelta();
    h.Add(size.x).Add(size.y);
    bool group = false;
    for (auto& c : go->components()) {
        if (!Usable(c.get())) continue;
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) h.Add(static_cast<uint64_t>(lc->SettingsHash()));
        if (auto* le = dynamic_cast<LayoutElement*>(c.get())) h.Add(static_cast<uint64_t>(le->SettingsHash()));
        if (auto* g = dynamic_cast<Graphic*>(c.get())) h.Add(g->preferredWidth()).Add(g->preferredHeight());
        group |= dynamic_cast<LayoutGroup*>(c.get()) != nullptr;
    }
    if (!group) return;
    for (RectTransform* child : RectChildren(rect)) HashRect(h, child, false);
}

}  // namespace

// Mixes the flag, the priority and the six sizes in a fixed order. HashRect adds the result, which
// lets the LayoutSystem notice a changed setting without being told.
size_t LayoutElement::SettingsHash() const {
    LayoutHash h;
    h.Add(ignore_).Add(priority_);
    for (float v : v_) h.Add(v);
    return h.value();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    // The order matters: widths must be applied before heights are gathered, and this first step
    // is also the one that refills each group's child list.
    CalculateInputs(root, 0);
    Control(root, 0);
    CalculateInputs(root, 1);
    Control(root, 1);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    // Marks the root instead of the rect itself, because a changed child can also move its
    // siblings and resize the groups above it.
    LayoutSystem::Ensure().MarkForRebuild(LayoutRootOf(rect));
}

RectTransform* LayoutRebuilder::LayoutRootOf(RectTransform* rect) {
    RectTransform* root = rect;
    // For a text inside group B inside group A, the climb goes from the text to B to A and stops
    // there if A's parent has no group. A rect whose parent has no group is its own root, and null
    // gives null.
    while (root) {
        auto* parent = dynamic_cast<RectTransform*>(root->parent());
        if (!parent || !HasGroup(parent->gameObject())) break;
        root = parent;
    }
    return root;
}

size_t LayoutRebuilder::InputSignature(RectTransform* root) {
    LayoutHash h;
    if (root) HashRect(h, root, true);
    return h.value();
}

}  // namespace engine
