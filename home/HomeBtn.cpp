/*
 * Sets the lock look whenever the button is enabled and shakes the padlock on a locked press. The
 * lock is worked out only in OnEnable, so a wave reached while the button stays enabled shows at
 * the next enabling.
 */
#include "home/HomeBtn.h"

#include <string>

#include "core/GameData.h"
#include "core/localization/Language.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/engine/ui/Text.h"

void HomeBtn::Awake() {
    // Without a gate record the unlockCount already on the component stays.
    if (const auto gate = home_gate::Record(homeBtnType)) unlockCount = gate->unlockAt;
}

void HomeBtn::OnEnable() {
    // With an unlockCount of 5, wave 4 is locked and wave 5 is open.
    _isLock = GameData::Wave() < unlockCount;
    if (lockObj) lockObj->SetActive(_isLock);
    if (unlockObj) unlockObj->SetActive(!_isLock);
    const engine::Color tint = _isLock ? Utils::ColorHexToRGB(kLockedTint) : engine::Color::white();
    for (const auto& image : images)
        if (image) image->set_color(tint);
    if (skeletonGraphic) skeletonGraphic->set_color(tint);
    if (lockTxt) lockTxt->set_text(Language::GetText(WordIDs::WaveID, {std::to_string(unlockCount)}));
}

void HomeBtn::OnPointerDown(engine::PointerEventData&) {
    if (!_isLock || !lockImage) return;
    engine::Transform* padlock = lockImage.get();
    // Ends a shake still running, found by the target set below, so quick presses do not stack.
    engine::DOKill(padlock);
    engine::Tweens()
        .CreateSequence()
        .Append(engine::DOLocalRotateZ(padlock, -12, 0.08f).SetEase(engine::Ease::OutQuad))
        .Append(engine::DOLocalRotateZ(padlock, 12, 0.16f).SetEase(engine::Ease::InOutQuad))
        .Append(engine::DOLocalRotateZ(padlock, 0, 0.08f).SetEase(engine::Ease::InQuad))
        .SetTarget(static_cast<const engine::Object*>(padlock));
}
