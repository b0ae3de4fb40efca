#pragma once
// Screen-point tests on UI rects. Screen points: pixels, origin bottom-left, y up.
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace engine {

class RectTransformUtility {
public:
    // Whether the point falls inside rt's rect (uses the canvas rt belongs to).
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint);
    // The point in rt's local space (pivot at the origin); false when rt is collapsed.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                   Vector2& localPoint);
    // World position of a UI transform -> screen point, through the canvas rt belongs to.
    static Vector2 WorldToScreenPoint(const Transform* t, Vector3 world);
    // Axis-aligned screen rectangle (y up) covering rt.
    static Rect ScreenRect(const RectTransform* rt);
};

}  // namespace engine
