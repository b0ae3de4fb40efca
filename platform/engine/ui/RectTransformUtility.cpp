/*
 * Maps between screen pixels, world positions and a rect's local space, using the Canvas found
 * from the transform upwards. Without a canvas, world units count as pixels and points pass
 * through unchanged. The two hit tests share one path: screen to world, then through the inverse
 * of the rect's matrix.
 */
#include "platform/engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Spaces.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

namespace {
Canvas* CanvasOf(const Transform* t) { return t ? t->gameObject()->GetComponentInParent<Canvas>() : nullptr; }

Vector2 ScreenToWorld(const Transform* t, Vector2 screenPoint) {
    Canvas* c = CanvasOf(t);
    return c ? c->ScreenToWorld(screenPoint) : screenPoint;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    if (!rt) return false;
    Matrix2D m = rt->localToWorldMatrix();
    // A zero scale on an axis makes the determinant 0, so there is no inverse to apply; localPoint
    // is then left untouched.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    localPoint = m.Inverse().Apply(ScreenToWorld(rt, screenPoint));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rt, screenPoint, local) && rt->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Transform* t, Vector3 world) {
    Canvas* c = CanvasOf(t);
    return c ? c->WorldToScreen(world) : Vector2(world);
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rt) {
    if (!rt) return {};
    Canvas* c = CanvasOf(rt);
    Rect world = TransformedBounds(rt->localToWorldMatrix(), rt->rect());
    if (!c) return world;
    Vector2 a = c->WorldToScreen(world.min()), b = c->WorldToScreen(world.max());
    // Sorted per axis so that the result has its low corner first and no negative size, whichever
    // way the canvas maps the two corners.
    Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
