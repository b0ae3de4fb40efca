/*
 * Turns pointer events and the interactable switch into one of three states and shows that state
 * as a tint and a scale. Handlers only update the pointer flags and call UpdateState, which
 * derives the state afresh and calls DoStateTransition when it changed. ApplyTint and ApplyScale
 * remember the untouched colour and scale, so feedback can be undone on release, on disable or
 * when the target graphic is replaced.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

void Selectable::set_interactable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) {
        EventSystem* es = EventSystem::current();
        // A widget that can no longer be used gives up the selection, but only if it holds it.
        if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(transform());
}

Graphic* Selectable::targetGraphic() const {
    // Until one is set, the graphic on the same object (it may be added after this component).
    if (targetSet_) return target_.get();
    return gameObject() ? GetComponent<Graphic>() : nullptr;
}

void Selectable::set_targetGraphic(Graphic* g) {
    // The old graphic must get its own colour back before the target changes. This also clears
    // tinted_, so the new graphic's current colour is taken as its base. Setting null counts as
    // set and turns the fallback to the object's own graphic off.
    ApplyTint(Color::white());
    target_ = g;
    targetSet_ = true;
    DoStateTransition(state_);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable; IsPressed checks that separately, so the press shows if
    // the widget becomes interactable while held.
    pointerDown_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateState();
}

void Selectable::Awake() {
    if (Graphic* g = targetGraphic()) baseColor_ = g->color();
}

void Selectable::OnEnable() {
    // Applied without comparing states, since UpdateState would skip the first tint when the state
    // is already Normal.
    state_ = IsInteractable() ? SelectionState::Normal : SelectionState::Disabled;
    DoStateTransition(state_);
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    state_ = SelectionState::Normal;
    // Undone directly, because DoStateTransition does nothing on an inactive component.
    ApplyTint(Color::white());
    ApplyScale(false);
}

// Canvas groups can change without telling anyone; the state is checked once per frame.
void Selectable::LateUpdate() { UpdateState(); }

void Selectable::UpdateState() {
    if (!isActiveAndEnabled()) return;
    SelectionState next = !IsInteractable() ? SelectionState::Disabled
                          : IsPressed()     ? SelectionState::Pressed
                                            : SelectionState::Normal;
    if (next == state_) return;
    state_ = next;
    DoStateTransition(next);
}

void Selectable::DoStateTransition(SelectionState state) {
    if (!isActiveAndEnabled()) return;
    Color tint = colors.normalColor;
    if (state == SelectionState::Pressed) tint = colors.pressedColor;
    if (state == SelectionState::Disabled) tint = colors.disabledColor;
    float m = colors.colorMultiplier;
    tint = {tint.r * m, tint.g * m, tint.b * m, tint.a * m};
    ApplyTint(transition == Transition::ColorTint ? tint : Color::white());
    ApplyScale(state == SelectionState::Pressed);
}

void Selectable::ApplyTint(Color tint) {
    Graphic* g = targetGraphic();
    if (!g) {
        tinted_ = false;
        return;
    }
    Color current = g->color();
    // Not tinted: the current colour is the base. Tinted but changed by someone else: their
    // colour is the new base.
    if (!tinted_ || current != appliedColor_) baseColor_ = current;
    // White means no tint: the base colour is put back and tracking ends. Otherwise the tint is
    // applied to the base, not to the current colour, so repeated transitions do not darken it
    // further.
    if (tint == Color::white()) {
        if (current != baseColor_) g->set_color(baseColor_);
        tinted_ = false;
        return;
    }
    appliedColor_ = baseColor_ * tint;
    g->set_color(appliedColor_);
    tinted_ = true;
}

void Selectable::ApplyScale(bool pressed) {
    if (pressed && !scaled_ && pressedScale != 1) {
        // The rest scale is captured only on entering the press; scaled_ keeps a second call from
        // taking the shrunken scale as the rest scale.
        restScale_ = transform()->localScale();
        transform()->set_localScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!pressed && scaled_) {
        transform()->set_localScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace engine
