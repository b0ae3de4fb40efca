#pragma once
// The gift knife's eyes: each sits on a small arc around its own centre, from the start
// angle (t = 0) to the end angle (t = 1).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}

class CuteKnife : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> leftEye;
    engine::Ref<engine::RectTransform> rightEye;
    engine::Vector2 leftArc{};
    engine::Vector2 rightArc{};
    float arcRadius = 7.5f;
    float startAngle = 180;
    float endAngle = 0;

    // value is clamped to [0, 1].
    void UpdateEyePositions(float value);
    engine::Vector2 UpdateEyePositions(float value, engine::Vector2 arcCenter) const;
};
