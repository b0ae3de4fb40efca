/*
 * Lays children out in two passes per axis. CalcAlongAxis combines what the children ask for into
 * totals, padding included, and SetChildrenAlongAxis later reads those totals to divide the real
 * rect, so the first must run before the second for the same axis. Both take a child's figures
 * from ChildSizes and branch on whether the axis crosses the stacking direction.
 */
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/ui/LayoutHash.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {
namespace {

// Lower bound first, as the layout rules expect when the bounds cross.
float ClampLowFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// A layout setting left out here can change without changing the hash.
size_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    LayoutHash h;
    h.Add(static_cast<uint64_t>(LayoutGroup::SettingsHash())).Add(spacing).Add(vertical_);
    h.Add(childForceExpandWidth).Add(childForceExpandHeight).Add(childControlWidth).Add(childControlHeight);
    return h.value();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    // An uncontrolled child keeps its own size: minimum equals preferred, so its slot can't shrink
    // when space is short.
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: the slot grows while the child keeps its size.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float pad = PaddingOf(axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True for the height of a row or the width of a column, where the largest child counts
    // instead of the sum.
    bool across = vertical_ != (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing per child, but three children have only two gaps.
    if (!across && !children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the range that SetChildrenAlongAxis interpolates over from being negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    Vector2 rectSize = rectTransform()->size();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    float inner = size - PaddingOf(axis);

    if (across) {
        for (RectTransform* child : children_) {
            float min, preferred, flexible;
            ChildSizes(child, axis, control, expand, min, preferred, flexible);
            // With inner 180, min 20 and preferred 50, the child gets 50 if flexible is 0 and 180
            // if it is positive. A min above inner wins.
            float required = ClampLowFirst(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = StartPadding(axis);
    float flexMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible to take the surplus, the whole block is aligned instead; this also
        // avoids dividing by zero.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - PaddingOf(axis));
        else
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Total min 100, total preferred 200 and size 150 give 0.5. Below the total minimum it stays
    // 0, so children overflow instead of shrinking further.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = math::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(child, axis, control, expand, min, preferred, flexible);
        // A surplus of 100 over flexible sizes 1 and 3 gives a multiplier of 25: they grow by 25
        // and 75.
        float childSize = math::Lerp(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
