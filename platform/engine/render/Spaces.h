#pragma once
// Conversions between the engine's y-up spaces and the DrawList's y-down local space.
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Affine2D.h"

namespace engine {

inline Affine2D ToAffine(const Matrix2D& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
// y-up local space -> the DrawList's y-down local space (the flip goes into the transform).
inline constexpr Affine2D kFlipY{1, 0, 0, -1, 0, 0};
// A y-up rect (min corner = bottom-left) as the DrawList's y-down rect (x, y = top-left).
inline constexpr Rect FlipRect(Rect r) { return {r.x, -(r.y + r.height), r.width, r.height}; }
// Axis-aligned box around a rect mapped by m.
Rect TransformedBounds(const Matrix2D& m, Rect r);
Rect TransformedBounds(const Affine2D& m, Rect r);
// Overlap of two rects (zero size when they do not meet).
Rect Intersect(Rect a, Rect b);

}  // namespace engine
