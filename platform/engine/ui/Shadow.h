#pragma once
// Draws the graphic on the same object once more, offset and recoloured, beneath it.
// Outline does the same in four diagonal directions.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Shadow : public Behaviour {
public:
    Color effectColor() const { return color_; }
    void set_effectColor(Color c) { color_ = c; }
    // Local units; (1, -1) = right and down.
    Vector2 effectDistance() const { return distance_; }
    void set_effectDistance(Vector2 d) { distance_ = d; }
    // The copy's alpha is effectColor.a times the graphic's alpha when set.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void set_useGraphicAlpha(bool v) { useGraphicAlpha_ = v; }
    virtual bool IsOutline() const { return false; }

private:
    Color color_{0, 0, 0, 0.5f};
    Vector2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    bool IsOutline() const override { return true; }
};

}  // namespace engine
