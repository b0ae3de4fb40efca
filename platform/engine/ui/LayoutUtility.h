#pragma once
// Reads the layout sizes of a rect from its ILayoutElement components and graphics.
#include "platform/engine/Transform.h"

namespace engine {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);  // at least the min size
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
    // An enabled LayoutElement with ignoreLayout takes the rect out of its parent's group.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
