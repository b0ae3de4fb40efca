#pragma once
// The wave mode's target board: turns by its rotation programme, carries apples and knives
// placed when it is shown, counts the knives that stick, bumps on every hit and, once the
// last knife of the stage has stuck, throws everything off and lets the stage move on.
#include <memory>
#include <string_view>
#include <vector>

#include "core/sound/SoundController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace engine
class CircleLevel;
class Knife;

// One step of a rotation programme.
struct RotationVariation {
    float time = 0;  // seconds
    float z = 0;     // degrees added to the board's angle
    engine::AnimationCurve curve;
};

// One layout of apples and pre-stuck knives (angles in degrees: 0 right, 90 bottom, clockwise).
struct LevelVariation {
    float applePosibility = 0.5f;
    std::vector<float> AppleAngles;
    std::vector<float> KnifeAngles;
};

class Circle : public engine::Behaviour {
public:
    static constexpr int kMaxKnives = 16;
    static constexpr float kAppleGap = 0.28f;
    static constexpr float kAppleOffset = -90;
    static constexpr float kAppleScale = 0.32f;
    // A placed knife's pivot lies on the rim: the fifth of the knife above it is in the wood.
    static constexpr float kKnifeGap = 0;
    static constexpr float kKnifeOffset = 90;
    static constexpr float kKnifeScale = 0.4f;
    // Stuck knives draw below the board (order 0), so the wood covers the part sunk into it.
    static constexpr int kStuckKnifeOrder = -1;

    int totalKnife = 5;
    std::vector<RotationVariation> RandomRotation;
    std::vector<LevelVariation> RandomLevels;
    engine::Prefab hitParticle;
    engine::Prefab splashParticle;
    bool isBoss = false;
    std::shared_ptr<engine::Sprite> woodSprite;
    std::shared_ptr<engine::Sprite> blueWoodSprite;
    std::vector<engine::Ref<Knife>> _hitKnife;
    std::vector<engine::Ref<Knife>> _allKnifes;
    int _currentRotationIndex = 0;
    int _currentLevelIndex = 0;
    AudioType hitSound = AudioType::KnifeWoodHit;
    AudioType breakSound = AudioType::WoodBreak;
    int _defaultKnife = 0;

    void OnDisable() override;

    void SetUpNewData(const CircleLevel& level);
    static engine::AnimationCurve CurveFromName(std::string_view name);
    void SetUp();
    void ApplyRotation();
    void SpawnApple();
    void SpawnKnife();
    static void SetPosInCircle(engine::Transform* board, engine::Transform* obj, float angle, float gap,
                               float objAngleOffset);
    void OnKnifeHit(Knife* k);
    void SetKnifeTriggerMode(bool isTrigger);
    bool IsAnyKnifeInChild() const;
    void InvisibleKnife();
    engine::Routine ReleaseAllKnife();
    void DestroyMeAndAllKnives();
    static void PlayParticle(engine::Vector3 position, const engine::Prefab& particle);
    // Throws a released child off a breaking board: a falling, spinning body drawn above it.
    static void Fling(engine::GameObject* child, engine::Rigidbody2D* body, float sideImpulse, int sortingOrder);
    // Flings the knives and apples on a breaking board; the knives fade out as they fall.
    static void FlingChildren(engine::Transform* board, int sortingOrder);

    engine::SpriteRenderer* spriteRenderer() const;
    engine::CircleCollider2D* circleCollider() const;
    // Thrown knives that stuck and are still alive.
    int liveHitCount() const;
    bool releasing() const { return releasing_; }

private:
    engine::Routine RotateNextFrame();
    void Bump();
    const LevelVariation* CurrentLayout() const;

    engine::Tween rotationTween_;
    engine::Tween bumpTween_;
    engine::RoutineHandle rotationWait_;
    float restingY_ = 0;
    bool releasing_ = false;
};
