#pragma once
// On a scroll view nested in another one scrolling the other way (a vertical grid on a page
// of a horizontal pager): a drag that starts mostly along `forwardAxis` is handed to the
// enclosing view (or `target`) instead, from its first movement to its end, and onEndDrag
// announces its end. Other drags stay with this object's own ScrollRect.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {

class DragForwarder : public Behaviour,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    enum class Axis { Horizontal, Vertical };

    Axis forwardAxis = Axis::Horizontal;
    Event<> onEndDrag;

    // The object drags go to: the one set, else the nearest ancestor with a ScrollRect that
    // scrolls along forwardAxis.
    GameObject* target() const;
    void set_target(GameObject* go) { target_ = go; }
    bool forwarding() const { return forwarding_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // A page recycled mid-drag ends the forwarded drag, so the target does not stay dragging.
    void OnDisable() override;

private:
    Ref<GameObject> target_;
    Ref<GameObject> active_;  // the target of the drag in progress
    bool forwarding_ = false;
};

}  // namespace engine
