/*
 * Scales an object from initScale to finalScale and back, and reports the end through flags.
 * Setting `can` starts a pass at the next Update, while Tweening and CanTrue start one directly.
 * Each start kills the running tween and snaps to its first scale.
 */
#include "core/ui/TweenAnimation.h"

#include "core/timing/Delay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"

void TweenAnimation::ResetState() {
    transform()->set_localScale(initScale);
    animationEnd = false;
    backAnimationEnd = false;
}

void TweenAnimation::Update() {
    if (!can) return;
    animationEnd = false;
    Tweening();
}

void TweenAnimation::Tweening() {
    can = false;
    _tween.Kill();
    transform()->set_localScale(initScale);
    engine::Ref<TweenAnimation> self(this);
    _tween = engine::DOScale(transform(), finalScale, timer).SetEase(easeMove).OnComplete([self] {
        if (!self) return;
        // Only a non-looping run sets animationEnd; a loop pauses 1 second and starts over, 1.3
        // seconds per pass by default.
        if (self->looperType == LooperType::Noloop) {
            self->animationEnd = true;
            return;
        }
        Delay::Create(self.get()).Wait(kLoopPause, [self] {
            if (self) self->Tweening();
        });
    });
}

void TweenAnimation::BackTweening() {
    _tween.Kill();
    transform()->set_localScale(finalScale);
    engine::Ref<TweenAnimation> self(this);
    _tween = engine::DOScale(transform(), initScale, timer).SetEase(easeMove).OnComplete([self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        // Set after the object is deactivated; the next OnEnable clears it.
        self->backAnimationEnd = true;
    });
}

void TweenAnimation::CanTrue() {
    gameObject()->SetActive(true);
    Tweening();
}
