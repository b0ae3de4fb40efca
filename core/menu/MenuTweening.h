#pragma once
// Beside a Menu: closing with animation plays every element's exit and deactivates the menu
// once the longest has finished. Reopening the menu before then keeps it open.
#include <vector>

#include "core/menu/TweenUI.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class MenuTweening : public engine::Behaviour {
public:
    std::vector<engine::Ref<TweenUI>> _objectToAnimate;

    void SetDisableGameobject(bool isActiveChild);
    // Drops a deactivation still waiting for the exit animations; false when none was waiting.
    bool CancelDisable();
    bool isDisabling() const { return static_cast<bool>(_pending); }

    // Deactivation stops the routine, so nothing is waiting any more.
    void OnDisable() override { _pending = {}; }

private:
    engine::Routine DeactivateAfter(float seconds, engine::Ref<engine::GameObject> target);

    engine::RoutineHandle _pending;
};
