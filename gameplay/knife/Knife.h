#pragma once
// A knife of any mode: waiting under the spawn point, flying after a throw, stuck in a
// board, or placed on a board when it is built. It throws itself upward, sticks in wood,
// clashes with a stuck knife (the run is lost), and carries the power-up looks.
#include <array>
#include <memory>

#include "core/data/GameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
struct Sprite;
}  // namespace engine

class Knife : public engine::Behaviour {
public:
    static constexpr const char* kKnifeTag = "Knife";
    static constexpr const char* kWoodTag = "Wood";
    static constexpr const char* kAppleCutTag = "AppleCut";
    static constexpr float kGameOverDelay = 0.5f;

    float speed = 1;
    bool isFire = false;
    bool isHitted = false;
    bool isGhostKnife = false;
    bool isDestroyerKnife = false;
    bool isInvisibleKnife = false;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Prefab gameOverParticle;
    engine::Ref<engine::GameObject> _appleCollider;
    std::shared_ptr<engine::Sprite> ghostKnife;
    std::shared_ptr<engine::Sprite> destroyerKnife;
    std::array<engine::Ref<engine::BoxCollider2D>, 2> _boxCollider;
    engine::Sequence _seq;
    engine::Vector2 _destroyerOffset{0, 0.9f};
    engine::Vector2 _destroyerSize{2.75f, 0.2f};

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void ThrowKnife();
    static GameMode CurrentGameMode();
    void RemoveParent();
    void SetGhostKnife();
    void SetDestroyerKnife();
    void InvisibleKnife(bool isInvisible);
    void SetTriggerMode(bool isTrigger);
    void DestroyMe(bool isDestroy = true);
    void DestroyByDestroyer();
    void RemoveDestroyMe();
    void GameOver();

    // Both solid colliders on or off.
    void SetBoxCollidersEnabled(bool enabled);
    bool fading() const { return fading_; }

private:
    void Clash();
    void Stick(engine::GameObject* board);
    void FadeOutAndDestroy(float delay, float duration, bool wholeKnife);
    engine::Transform* ClashShakeTarget() const;

    bool fading_ = false;
};
