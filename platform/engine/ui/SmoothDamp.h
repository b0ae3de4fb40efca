#pragma once
// Critically damped approach of a value to a target (the spring behind elastic scrolling and
// page snapping). `velocity` is carried between calls; the target is never overshot.
#include <algorithm>
#include <limits>

namespace engine::math {

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity()) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((goal - current > 0) == (result > goal)) {
        result = goal;
        velocity = 0;
    }
    return result;
}

}  // namespace engine::math
