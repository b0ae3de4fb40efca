/*
 * Gathers the children that a layout group arranges, keeps the group's own size totals per axis,
 * and turns an offset and a size into anchors, sizeDelta and anchoredPosition on a child. The
 * horizontal input pass refills the child list, so it has to run before that list is read. While
 * enabled, a group is registered with the LayoutSystem, which finds the layout roots to check
 * through it.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutHash.h"
#include "platform/engine/ui/LayoutSystem.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return gameObject()->rectTransform(); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the early return, so a group without a rect ends up with no children instead
    // of stale raw pointers from an earlier pass.
    children_.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (Transform* t : self->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->destroyPending()) continue;
        if (LayoutUtility::IgnoresLayout(rt)) continue;
        children_.push_back(rt);
    }
}

size_t LayoutGroup::SettingsHash() const {
    LayoutHash h;
    h.Add(padding.left).Add(padding.right).Add(padding.top).Add(padding.bottom).Add(static_cast<int>(childAlignment));
    return h.value();
}

void LayoutGroup::OnEnable() { LayoutSystem::Ensure().Register(this); }
void LayoutGroup::OnDisable() {
    // Disabling can happen when no engine is current; there is then no system to unregister from.
    if (Engine* e = Engine::TryCurrent()) LayoutSystem::Ensure(*e).Unregister(this);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    if (axis == 0) {
        totalMin_.x = totalMin;
        totalPreferred_.x = totalPreferred;
        totalFlexible_.x = totalFlexible;
    } else {
        totalMin_.y = totalMin;
        totalPreferred_.y = totalPreferred;
        totalFlexible_.y = totalFlexible;
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // The enum value is read as a cell in a three-column grid: value 5 gives 1 across (5 % 3 = 2)
    // and 0.5 down (5 / 3 = 1).
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + PaddingOf(axis);
    Vector2 size = rectTransform()->size();
    float available = axis == 0 ? size.x : size.y;
    // With 100 available, 60 required including 10 of start padding, and alignment 0.5, the offset
    // is 10 + 40 * 0.5 = 30. Content that doesn't fit makes the difference negative, so centred or
    // end-aligned content starts before the padding.
    return StartPadding(axis) + (available - required) * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    Vector2 aMin = rect->anchorMin(), aMax = rect->anchorMax();
    Vector2 sizeDelta = rect->sizeDelta(), anchored = rect->anchoredPosition(), pivot = rect->pivot();
    if (axis == 0) {
        aMin.x = aMax.x = 0;
        sizeDelta.x = size;
        // The position locates the pivot, not the edge: pos 10, size 40 and pivot 0.5 give 30. On
        // the other axis y points up from the top anchor, so the same numbers give -10 - 20 = -30.
        anchored.x = pos + size * pivot.x;
    } else {
        aMin.y = aMax.y = 1;
        sizeDelta.y = size;
        anchored.y = -pos - size * (1 - pivot.y);
    }
    if (aMin != rect->anchorMin() || aMax != rect->anchorMax()) rect->SetAnchors(aMin, aMax);
    if (sizeDelta != rect->sizeDelta()) rect->set_sizeDelta(sizeDelta);
    if (anchored != rect->anchoredPosition()) rect->set_anchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    SetChildAlongAxis(rect, axis, pos, axis == 0 ? rect->sizeDelta().x : rect->sizeDelta().y);
}

}  // namespace engine
