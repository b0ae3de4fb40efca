/*
 * Runs endless UI tweens that begin when a component is enabled or started. The OnDisable paths
 * stop whatever is running first and then write the rest pose back, so the next enable starts from
 * known values. ButtonsAnimation reads its rest pose once in Awake, which has to run before
 * Restore is first called.
 */
#include "core/ui/LoopEffects.h"

#include "core/timing/Delay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Image.h"

void PingPongScale::OnEnable() {
    // The yoyo runs from the scale found when the tween starts, so the reset comes first: by
    // default 1 to 1.05 and back, 0.5 seconds each way.
    transform()->set_localScale({scaleFrom, scaleFrom, scaleFrom});
    engine::DOScale(transform(), scaleValue, duration).SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo);
}

void PingPongScale::OnDisable() {
    // Kill before the reset, or the endless tween would overwrite the scale.
    engine::DOKill(transform());
    transform()->set_localScale({scaleFrom, scaleFrom, scaleFrom});
}

void BlinkScript::Start() {
    engine::Ref<BlinkScript> self(this);
    Delay::Create(this).Wait(delay, [self] {
        // The component may be gone once the wait ends; the callback then does nothing.
        engine::Image* image = self ? self->GetComponent<engine::Image>() : nullptr;
        if (!image) return;
        engine::Color c = image->color();
        c.a = 1;
        image->set_color(c);
        engine::DOFade(image, 0, self->duration).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void GlintEffect::OnEnable() { _sweep = StartCoroutine(Sweep()); }

void GlintEffect::OnDisable() {
    // The coroutine stops first so that it cannot start another tween after the kill.
    StopCoroutine(_sweep);
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    engine::DOKill(rect);
    rect->set_anchoredPosition(startPos);
}

engine::Routine GlintEffect::Sweep() {
    co_await engine::Seconds(startDelay);
    while (true) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
            engine::DOKill(rect);
            rect->set_anchoredPosition(startPos);
            // With the defaults the move takes 0.5 seconds of each 3-second period, and the rect
            // rests at xPos for the other 2.5.
            engine::DOAnchorPos(rect, xPos, duration).SetEase(engine::Ease::Linear);
        }
        // A zero period would spin without ever yielding to the frame.
        if (delay > 0) {
            co_await engine::Seconds(delay);
        } else {
            co_await engine::NextFrame();
        }
    }
}

engine::RectTransform* ButtonsAnimation::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void ButtonsAnimation::Awake() {
    if (engine::RectTransform* rect = Rect()) _defaultValue = rect->sizeDelta();
    _position = transform()->localPosition();
    _rotationZ = transform()->localEulerAngles().z;
}

void ButtonsAnimation::Restore() {
    _sequence.Kill();
    engine::DOKill(transform());
    if (engine::RectTransform* rect = Rect()) rect->set_sizeDelta(_defaultValue);
    transform()->set_localPosition(_position);
    transform()->set_localRotationZ(_rotationZ);
}

void ButtonsAnimation::OnEnable() {
    Restore();
    engine::RectTransform* rect = Rect();
    // minValue is an amount to take off here: a 200x100 button with minValue 20x10 shrinks to
    // 180x90. MoreGame instead uses minValue.y as the local y to move to.
    const engine::Vector2 reduced{_defaultValue.x - minValue.x, _defaultValue.y - minValue.y};
    switch (btnType) {
        case AnimationBtnType::DailyReward:
            if (rect) engine::DOSizeDelta(rect, reduced, 1.5f).SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case AnimationBtnType::RemoveAd:
            if (!rect) break;
            _sequence = engine::Tweens().CreateSequence();
            _sequence.Append(engine::DOSizeDelta(rect, reduced, 1).SetEase(ease))
                .Join(engine::DOLocalRotateZ(rect, -kTilt, 2))
                .Append(engine::DOSizeDelta(rect, _defaultValue, 1).SetEase(ease))
                .Join(engine::DOLocalRotateZ(rect, kTilt, 2))
                .SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case AnimationBtnType::MoreGame:
            engine::DOLocalMoveY(transform(), minValue.y, 1).SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo);
            break;
    }
}
