#pragma once
// Key-frame curve: cubic Hermite segments between keys, clamped to the end values outside
// the keyed range. Tangents are slopes (value per unit of time). Usable as a tween ease.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);  // sorted by time here

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    void AddKey(Keyframe key);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth curve from (t0, v0) to (t1, v1) with slope 0 at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
