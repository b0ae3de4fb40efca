/*
 * Computes offsets for a caller to add to a resting value. PunchOffset is a pure function of t,
 * while ShakePath draws its random points once in the constructor, so Evaluate can be repeated
 * with the same result.
 */
#include "platform/engine/tween/PunchShake.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"

namespace engine {

Vector3 PunchOffset(Vector3 punch, float t, int vibrato, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    const int swings = std::max(1, vibrato);
    // With vibrato 10, t = 0.05 is the first peak: sine 1 times 0.95.
    float wave = std::sin(t * kPi * static_cast<float>(swings));
    if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (wave * (1 - t));
}

ShakePath::ShakePath(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Duration 0.5 and vibrato 10 give 5 random points, 7 with the zero ends. Fading scales them
    // by 1, 0.8, 0.6, 0.4 and 0.2.
    const int count = std::max(2, static_cast<int>(static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    points_.reserve(count + 2);
    points_.push_back({});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) angle += 180.0f + Random::Range(-randomness, randomness);
        const float decay = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(count) : 1.0f;
        const float rad = angle * kDeg2Rad;
        const float z = strength.z != 0 ? Random::Range(-1.0f, 1.0f) * strength.z : 0.0f;
        points_.push_back(Vector3(std::cos(rad) * strength.x, std::sin(rad) * strength.y, z) * decay);
    }
    points_.push_back({});
}

Vector3 ShakePath::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float scaled = t * static_cast<float>(points_.size() - 1);
    // At t = 1 the index would be the last point, so it is capped to leave a following one.
    const size_t i = std::min(static_cast<size_t>(scaled), points_.size() - 2);
    return Vector3::Lerp(points_[i], points_[i + 1], scaled - static_cast<float>(i));
}

}  // namespace engine
