#pragma once
// A clickable widget: onClick runs its listeners, in the order they were added, on a click
// (press and release on the button) while the button is interactable.
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A click from code, under the same conditions as a tap; false when it was refused.
    bool Press();
};

}  // namespace engine
