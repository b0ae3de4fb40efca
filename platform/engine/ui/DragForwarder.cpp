/*
 * Decides at the start of a drag whether it belongs to an enclosing view, then relays its moves
 * and its end there. forwarding_ gates the later handlers, and active_ fixes the receiver, so
 * changing the target midway does not split a drag between two objects.
 */
#include "platform/engine/ui/DragForwarder.h"

#include <cmath>

#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/ScrollRect.h"

namespace engine {

GameObject* DragForwarder::target() const {
    if (GameObject* t = target_.get()) return t;
    Transform* self = transform();
    for (Transform* t = self ? self->parent() : nullptr; t; t = t->parent()) {
        auto* s = t->gameObject()->GetComponent<ScrollRect>();
        if (!s || !s->isActiveAndEnabled()) continue;
        if (forwardAxis == Axis::Horizontal ? s->horizontal : s->vertical) return t->gameObject();
    }
    return nullptr;
}

void DragForwarder::OnInitializePotentialDrag(PointerEventData&) { forwarding_ = false; }

void DragForwarder::OnBeginDrag(PointerEventData& e) {
    Vector2 moved = e.position - e.pressPosition;
    bool mostlyHorizontal = std::abs(moved.x) > std::abs(moved.y);
    // A move of (30, 10) counts as horizontal; a tie such as (10, 10) counts as vertical.
    if (mostlyHorizontal != (forwardAxis == Axis::Horizontal)) return;
    GameObject* to = target();
    if (!to) return;
    forwarding_ = true;
    active_ = to;
    // Whatever order the handlers of this object ran in, its own view lets go of this drag.
    if (auto* own = GetComponent<ScrollRect>()) own->YieldDrag();
    // OnInitializePotentialDrag above passes nothing on, so the target gets that call here, just
    // before the begin call.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        to, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    ExecuteEvents::Execute<IBeginDragHandler>(to, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void DragForwarder::OnDrag(PointerEventData& e) {
    if (!forwarding_) return;
    if (GameObject* to = active_.get()) ExecuteEvents::Execute<IDragHandler>(to, [&](IDragHandler& h) { h.OnDrag(e); });
}

void DragForwarder::OnEndDrag(PointerEventData& e) {
    if (!forwarding_) return;
    // Cleared before any handler runs, so being disabled by one of them does not end the drag
    // twice.
    forwarding_ = false;
    if (GameObject* to = active_.get()) ExecuteEvents::Execute<IEndDragHandler>(to, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    active_.reset();
    onEndDrag.Invoke();
}

void DragForwarder::OnDisable() {
    if (!forwarding_) return;
    // There is no pointer event to pass on here, so a default one carries the end.
    PointerEventData ended;
    OnEndDrag(ended);
}

}  // namespace engine
