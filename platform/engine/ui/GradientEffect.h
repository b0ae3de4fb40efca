#pragma once
// Multiplies the graphic on the same object by a two-colour gradient over its rect:
// top to bottom, or left (topColor) to right (bottomColor) when horizontal, or along an
// angle (degrees, 0 = left to right, 90 = bottom to top) moved by an offset (a fraction of
// the rect) once one is set.
#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class GradientEffect : public Behaviour {
public:
    Color topColor() const { return top_; }
    void set_topColor(Color c) { top_ = c; }
    Color bottomColor() const { return bottom_; }
    void set_bottomColor(Color c) { bottom_ = c; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool v) { horizontal_ = v; }
    float angle() const { return angle_; }
    float offset() const { return offset_; }
    bool angled() const { return angled_; }
    void SetAngle(float degrees, float offset) {
        angle_ = degrees;
        offset_ = offset;
        angled_ = true;
    }

    // Colour at t in 0..1 from top (left) to bottom (right).
    Color Evaluate(float t) const { return Color::Lerp(top_, bottom_, math::Clamp01(t)); }
    // Where a local point of the rect lies along the gradient, 0..1 before clamping.
    float Position(Vector2 local, Rect area) const {
        if (!angled_) return area.width > 0 ? (local.x - area.x) / area.width : 0;
        const float radians = angle_ * 3.14159265f / 180.0f;
        const float dx = std::cos(radians), dy = std::sin(radians);
        const float extent = std::fabs(dx) * area.width + std::fabs(dy) * area.height;
        if (extent <= 0) return 0;
        const float cx = area.x + area.width / 2, cy = area.y + area.height / 2;
        return ((local.x - cx) * dx + (local.y - cy) * dy) / extent + 0.5f - offset_;
    }

private:
    Color top_ = Color::white();
    Color bottom_ = Color::white();
    bool horizontal_ = false;
    bool angled_ = false;
    float angle_ = 0;
    float offset_ = 0;
};

}  // namespace engine
