#pragma once
// Press feedback: a button shrinks a little while held and returns to its rest scale when
// released. ButtonScaler scales its own object in game time; ButtonScaler2 scales a chosen
// target in real time (it works while the game is paused).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {
class Transform;
}

class ButtonScaler : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    float scaleAmount = 0.95f;
    float duration = 0.2f;
    // The rest scale when set to anything but (1, 1, 1); else the object's own scale.
    engine::Vector3 customScale{1, 1, 1};

    // reset: back to the rest scale; otherwise the pressed scale.
    void ScaleButton(bool reset);
    engine::Vector3 restScale() const { return _originalScale; }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData&) override { ScaleButton(false); }
    void OnPointerUp(engine::PointerEventData&) override { ScaleButton(true); }

private:
    engine::Vector3 _originalScale{1, 1, 1};
};

class ButtonScaler2 : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Transform> target;
    float scaleAmount = 0.95f;
    float duration = 0.2f;

    engine::Vector3 restScale() const { return _originalScale; }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override { Release(); }
    void OnPointerExit(engine::PointerEventData&) override { Release(); }

private:
    void Release();

    engine::Vector3 _originalScale{1, 1, 1};
};
