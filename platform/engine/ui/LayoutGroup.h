#pragma once
// Base of the layout groups: the children it arranges (active, not ignoring layout), padding
// and alignment, and the sizes it reports to its own parent's layout.
//
// Layout runs once per frame for groups whose inputs changed (LayoutSystem), and on demand
// (LayoutRebuilder::ForceRebuildLayoutImmediate). Children are placed from the parent's
// top-left edge: their anchors on a controlled axis become that edge.
#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/TextRenderer.h"
#include "platform/engine/ui/LayoutElement.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    // Valid after a horizontal input pass.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    int layoutPriority() const override { return 0; }
    size_t SettingsHash() const override;

    void OnEnable() override;
    void OnDisable() override;

    // Places a rect from the parent's left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }
    float GetAlignmentOnAxis(int axis) const;
    // Offset from the start edge that aligns content needing `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float PaddingOf(int axis) const { return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()); }
    float StartPadding(int axis) const { return static_cast<float>(axis == 0 ? padding.left : padding.top); }

    std::vector<RectTransform*> children_;

private:
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

}  // namespace engine
