/*
 * Computes the axis-aligned box of a transformed rect and the overlap of two rects; both matrix
 * types share one template that needs only Apply.
 */
#include "platform/engine/render/Spaces.h"

#include <algorithm>

namespace engine {

namespace {
template <typename M>
Rect Bounds(const M& m, Rect r) {
    // All four corners are mapped because a rotation can make any of them the new extreme.
    Vector2 c[4] = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()), m.Apply({r.x, r.y + r.height})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

Rect TransformedBounds(const Matrix2D& m, Rect r) { return Bounds(m, r); }
Rect TransformedBounds(const Affine2D& m, Rect r) { return Bounds(m, r); }

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 15 to 20 give 10 - 15 = -5, clamped to 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
