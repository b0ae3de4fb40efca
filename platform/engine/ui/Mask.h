#pragma once
// Clipping for UI subtrees. Clips are axis-aligned screen rectangles (a rotated mask clips
// to its bounding box).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"

namespace engine {

// Children are drawn only inside this object's rect; the object's own graphic is drawn
// when showMaskGraphic is set.
class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool v) { showMaskGraphic_ = v; }
    RectTransform* rectTransform() const;
    Graphic* graphic() const;
    // Hits below a mask count only inside it.
    bool IsRaycastLocationValid(Vector2 screenPoint) const;

private:
    bool showMaskGraphic_ = true;
};

// The same clip without a graphic of its own.
class RectMask2D : public Behaviour {
public:
    RectTransform* rectTransform() const;
    bool IsRaycastLocationValid(Vector2 screenPoint) const;
};

// An image drawn everywhere in its rect except a hole: the rect of `hole` when set, else the
// rect of the nearest enclosing Mask (which does not clip it). Taps in the hole pass through.
class CutoutMask : public Image {
public:
    RectTransform* hole() const;
    void set_hole(RectTransform* rt) { hole_ = Ref<RectTransform>(rt); }
    bool hasExplicitHole() const { return static_cast<bool>(hole_); }
    // The Mask the hole comes from when no hole is set.
    Mask* holeMask() const;
    bool Raycast(Vector2 screenPoint) const override;

private:
    Ref<RectTransform> hole_;
};

}  // namespace engine
