#pragma once
// Base of the interactive widgets: the interactable switch (own flag and enclosing canvas
// groups), pressed state, and visual feedback on the target graphic and/or scale.
//
// The colour tint multiplies the target graphic's colour while pressed or disabled and
// restores it afterwards; a colour the game sets meanwhile becomes the new base colour.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    // Own flag, and every enclosing canvas group interactable.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool IsPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }

    Graphic* targetGraphic() const;
    void set_targetGraphic(Graphic* g);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Press feedback: the object's scale while pressed, relative to its rest scale (1 = none).
    float pressedScale = 1;

    SelectionState currentSelectionState() const { return state_; }
    // Selects this object in the event system.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override {}
    void OnDeselect(BaseEventData& eventData) override {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Applies the feedback for the current state (no fade: feedback follows the finger at once).
    void UpdateState();
    virtual void DoStateTransition(SelectionState state);

private:
    void ApplyTint(Color tint);
    void ApplyScale(bool pressed);

    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    SelectionState state_ = SelectionState::Normal;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    bool tinted_ = false;
    Color baseColor_;
    Color appliedColor_;
    bool scaled_ = false;
    Vector3 restScale_{1, 1, 1};
};

}  // namespace engine
