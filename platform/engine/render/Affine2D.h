#pragma once
// 2D affine transform in the cairo / SVG layout:
//   x' = a * x + c * y + tx
//   y' = b * x + d * y + ty
#include <cmath>
#include <optional>

#include "platform/engine/Math.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Standard rotation matrix; in a y-down space a positive angle turns clockwise on screen.
    static Affine2D Rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation * Rotation * Scale: scale first, then rotate, then move.
    static Affine2D TRS(Vector2 translation, float radians, Vector2 scale) {
        return Translation(translation).Multiply(Rotation(radians)).Multiply(Scale(scale.x, scale.y));
    }

    // this * o: the result applies o first, then this.
    constexpr Affine2D Multiply(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Affine2D operator*(const Affine2D& o) const { return Multiply(o); }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Without the translation: for directions and sizes.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    constexpr float Determinant() const { return a * d - b * c; }
    // Nothing for a collapsed transform (zero scale), which maps no point back.
    std::optional<Affine2D> Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return std::nullopt;
        float inv = 1.0f / det;
        Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    constexpr bool IsTranslationOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    constexpr bool operator==(const Affine2D&) const = default;
};

}  // namespace engine
