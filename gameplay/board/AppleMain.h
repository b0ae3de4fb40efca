#pragma once
// An apple on a board's rim: the cutter of a flying knife cuts it for one apple of currency.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class AppleMain : public engine::Behaviour {
public:
    static constexpr const char* kAppleTag = "Apple";
    static constexpr float kLifeAfterCut = 3;

    engine::Ref<engine::ParticleSystem> splatApple;
    engine::Ref<engine::SpriteRenderer> Sprite;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CircleCollider2D> circleCollider2D;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    bool isCut() const { return cut_; }

private:
    bool cut_ = false;
};
