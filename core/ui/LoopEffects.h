#pragma once
// Small endless UI animations: a pulsing scale, a blinking image, a light sweep across a
// button, and the home buttons' breathing sizes.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

class PingPongScale : public engine::Behaviour {
public:
    float duration = 0.5f;
    float scaleValue = 1.05f;
    float scaleFrom = 1;
    engine::Ease ease = engine::Ease::OutQuad;

    void OnEnable() override;
    void OnDisable() override;
};

// The image's alpha goes 1 -> 0 -> 1 ... from `delay` seconds after creation.
class BlinkScript : public engine::Behaviour {
public:
    float duration = 1;
    float delay = 1;

    void Start() override;
};

// A light sweep: from startDelay seconds after it shows, and then every `delay` seconds,
// the anchored position runs from startPos to xPos.
class GlintEffect : public engine::Behaviour {
public:
    engine::Vector2 xPos{};
    engine::Vector2 startPos{};
    float duration = 0.5f;
    float delay = 3;
    float startDelay = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Sweep();
    engine::RoutineHandle _sweep;
};

enum class AnimationBtnType : int { DailyReward = 0, RemoveAd = 1, MoreGame = 2 };

class ButtonsAnimation : public engine::Behaviour {
public:
    static constexpr float kTilt = 5;

    AnimationBtnType btnType = AnimationBtnType::DailyReward;
    engine::Ease ease = engine::Ease::InOutSine;
    engine::Vector2 minValue{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Restore(); }

private:
    void Restore();
    engine::RectTransform* Rect() const;

    engine::Vector2 _defaultValue{};
    engine::Vector3 _position{};
    float _rotationZ = 0;  // the remove-ads button tilts; it rests at this angle
    engine::Sequence _sequence;
};
