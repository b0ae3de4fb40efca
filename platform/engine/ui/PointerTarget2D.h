#pragma once
// Makes a world (non-UI) object a target for pointer events: a circle of `radius` or, with
// radius 0, a box of `size`, around the object's position plus `offset`, in its local space
// (so it follows the object's scale and rotation). Among overlapping targets the highest
// sortingOrder wins, then the one created last.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class PointerTarget2D : public Behaviour {
public:
    float radius = 0;
    Vector2 size{1, 1};
    Vector2 offset;
    int sortingOrder = 0;

    bool ContainsWorldPoint(Vector2 world) const;
};

}  // namespace engine
