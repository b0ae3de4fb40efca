#pragma once
// Plays a skeleton's one-time entrance and then its idle loop each time it is shown.
#include "platform/engine/Component.h"

namespace engine {
class SkeletonPlayer;
}

enum class SpineAnimationType : int { FreeReward = 0, Store = 1, DailyReward = 2, FruitHit = 3 };

class SpinePlayDelay : public engine::Behaviour {
public:
    SpineAnimationType spineAnimationType = SpineAnimationType::FreeReward;

    void OnEnable() override;

private:
    // The world or UI skeleton on the same object.
    engine::SkeletonPlayer* Player() const;
};
