#pragma once
// Offset shapes for punch and shake tweens, over normalized time t in [0, 1]. Both start
// and end at a zero offset, so the target comes back to where it was.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// Oscillates along punch with vibrato half-swings, decaying linearly to zero.
// elasticity in [0, 1]: how far the swings go back past the start (0 = never).
Vector3 PunchOffset(Vector3 punch, float t, int vibrato = 10, float elasticity = 1);

// Random offsets, about vibrato per second, each one roughly opposite to the previous
// (within randomness degrees), shrinking to zero when fadeOut. Drawn from engine::Random
// when built, so a fixed seed replays the same shake.
class ShakePath {
public:
    ShakePath(float duration, Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    Vector3 Evaluate(float t) const;
    const std::vector<Vector3>& points() const { return points_; }

private:
    std::vector<Vector3> points_;  // evenly spaced over [0, 1]; first and last are zero
};

}  // namespace engine
