#pragma once
// A scale-in (and back-out) animation with end flags that other code can poll; with
// looperType loop it plays again a second after each pass.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/Tween.h"

enum class LooperType : int { Noloop = 0, loop = -1 };

class TweenAnimation : public engine::Behaviour {
public:
    static constexpr float kLoopPause = 1;

    engine::Ease easeMove = engine::Ease::OutBack;
    float timer = 0.3f;
    engine::Vector3 initScale{0, 0, 0};
    engine::Vector3 finalScale{1, 1, 1};
    LooperType looperType = LooperType::Noloop;
    bool can = false;
    bool animationEnd = false;
    bool backAnimationEnd = false;

    void Tweening();
    void BackTweening();
    void CanTrue();

    void Awake() override { ResetState(); }
    void OnEnable() override { ResetState(); }
    void Update() override;

private:
    void ResetState();

    engine::Tween _tween;
};
