#pragma once
// Easing functions: map normalized time t in [0, 1] to progress (0 at t = 0, 1 at t = 1;
// Back and Elastic overshoot in between).
namespace engine {

enum class Ease {
    Unset,  // the tween's default (OutQuad for value tweens, Linear for sequences)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    INTERNAL_Custom,  // a key-frame curve set on the tween; evaluates as Linear here
};

constexpr float kDefaultOvershoot = 1.70158f;

// overshoot: Back only. period: Elastic only (0 = 0.3, or 0.45 for InOutElastic);
// Elastic uses amplitude 1. Unset evaluates as OutQuad.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

}  // namespace engine
