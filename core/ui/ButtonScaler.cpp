/*
 * Tweens a transform between the rest scale recorded in Awake and that scale times scaleAmount.
 * Pointer events, handled partly in the header, choose the direction.
 */
#include "core/ui/ButtonScaler.h"

#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"

namespace {
constexpr float kSameScale = 1e-5f;

bool IsUnitScale(engine::Vector3 v) {
    // Compares squared lengths, which avoids a square root; a customScale this close to (1, 1, 1)
    // counts as unset.
    const engine::Vector3 d{v.x - 1, v.y - 1, v.z - 1};
    return d.x * d.x + d.y * d.y + d.z * d.z < kSameScale * kSameScale;
}
}  // namespace

void ButtonScaler::Awake() {
    _originalScale = IsUnitScale(customScale) ? transform()->localScale() : customScale;
}

void ButtonScaler::OnDestroy() { engine::DOKill(transform()); }

void ButtonScaler::ScaleButton(bool reset) {
    // Computed from the rest scale, not the current one, so repeated presses do not shrink the
    // button further.
    const engine::Vector3 to = reset ? _originalScale : _originalScale * scaleAmount;
    engine::DOScale(transform(), to, duration);
}

void ButtonScaler2::Awake() {
    if (target) _originalScale = target->localScale();
}

void ButtonScaler2::OnDestroy() {
    if (target) engine::DOKill(target.get());
}

void ButtonScaler2::OnPointerDown(engine::PointerEventData&) {
    if (target) engine::DOScale(target.get(), _originalScale * scaleAmount, duration).SetUpdate(true);
}

void ButtonScaler2::Release() {
    if (target) engine::DOScale(target.get(), _originalScale, duration).SetUpdate(true);
}
