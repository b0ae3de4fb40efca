#pragma once
// Multiplies the graphic on the same object by a two-colour gradient over its rect:
// top to bottom, or left (topColor) to right (bottomColor) when horizontal.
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
    // Colour at t in 0..1 from top (left) to bottom (right).
    Color Evaluate(float t) const { return Color::Lerp(top_, bottom_, math::Clamp01(t)); }

private:
    Color top_ = Color::white();
    Color bottom_ = Color::white();
    bool horizontal_ = false;
};

}  // namespace engine
