#pragma once
// Anything drawn in the world pass through the camera: sprites, particles, skeletons and
// break pieces. Drawn in (sortingLayer, sortingOrder, creation) order.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Affine2D.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Spaces.h"

namespace engine {

class Renderer : public Behaviour {
public:
    int sortingLayer() const { return sortingLayer_; }
    void set_sortingLayer(int v) { sortingLayer_ = v; }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int v) { sortingOrder_ = v; }

    // worldToPixels maps world units (y up) to backend pixels (y down).
    virtual void Draw(DrawList& list, const Affine2D& worldToPixels) = 0;
    // World-space axis-aligned bounds (min corner and size).
    virtual Rect bounds() const { return {}; }
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
