#pragma once
// Small scene-only behaviours: the loading mascot's walk and the burst shown with earned
// apples.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

namespace content {

// Swings the legs and the knife back and forth while enabled.
class MascotWalk : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;
    engine::Ref<engine::Transform> knife;
    engine::Ref<engine::Transform> body;

    void OnEnable() override;
    void OnDisable() override;
};

// Grows, fades and removes itself.
class GiftBurst : public engine::Behaviour {
public:
    float duration = 0.8f;

    void Start() override;
};

}  // namespace content
