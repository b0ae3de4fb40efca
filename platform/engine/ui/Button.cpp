/*
 * Turns a left click into onClick by way of Press, which refuses while inactive or not
 * interactable.
 */
#include "platform/engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

bool Button::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
