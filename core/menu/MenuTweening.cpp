/*
 * Closing starts the exits and a single timed wait, after which the menu, or its first child on
 * request, is deactivated. Cancelling stops that wait and leaves the tweens alone.
 */
#include "core/menu/MenuTweening.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void MenuTweening::SetDisableGameobject(bool isActiveChild) {
    float longest = 0;
    for (auto& element : _objectToAnimate) {
        if (!element) continue;
        element->HandleOnDisable();
        // The exits run side by side, so the longest sets the wait: 0.2, 0.5 and 0.3 s give 0.5 s.
        longest = std::max(longest, element->GetTweenDuraionOnDisable());
    }
    engine::GameObject* target = gameObject();
    if (isActiveChild) {
        if (transform()->childCount() == 0) return;
        target = transform()->GetChild(0)->gameObject();
    }
    if (!target->activeSelf()) return;
    if (_pending) StopCoroutine(_pending);
    _pending = StartCoroutine(DeactivateAfter(longest, engine::Ref<engine::GameObject>(target)));
}

bool MenuTweening::CancelDisable() {
    if (!_pending) return false;
    StopCoroutine(_pending);
    _pending = {};
    return true;
}

engine::Routine MenuTweening::DeactivateAfter(float seconds, engine::Ref<engine::GameObject> target) {
    co_await engine::Seconds(seconds);
    _pending = {};
    if (target) target->SetActive(false);
}
