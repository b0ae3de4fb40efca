#pragma once
// The challenge mode's board: takes the stage's entry of a level record (knives, rotation
// step, apples and pre-stuck knives), turns by that one step for as long as it lives,
// counts the thrown knives that stick and, once the stage's last one has, breaks and lets
// the controller move on. The pre-stuck knives fly off with the rest but never count.
#include <vector>

#include "gameplay/board/Circle.h"
#include "gameplay/challenge/Challenge.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Knife;

class CircleChallenge : public engine::Behaviour {
public:
    static constexpr float kAppleGap = 0.28f;
    static constexpr float kKnifeGap = 0.12f;

    int totalKnife = 0;
    RotationVariation _randomRotation;
    LevelVariation _randomLevels;
    std::vector<Challenge> challenges;
    engine::Prefab hitParticle;
    engine::Prefab splashParticle;
    bool isBoss = false;
    std::vector<engine::Ref<Knife>> _hitKnife;
    int _currentChallenge = 0;
    Challenge currentChallenge;
    int _stage = 0;

    // The record played at level `value` of a challenge with `count` records: its own up to
    // level count - 1, then a random one of the first count - 1 (never the last). A set of one
    // record always plays it; a level below 1 plays the first.
    static int RecordIndex(int value, int count);

    void OnDisable() override;

    void Setup(int value, int stage);
    void ApplyRotation();
    void SpawnApple();
    void SpawnKnife();
    static void SetPosInCircle(engine::Transform* circle, engine::Transform* obj, float angle,
                               float spaceBetweenCircleAndObject, float objAngelOffset);
    void OnKnifeHit(Knife* k);
    void PlayParticle(engine::Vector3 position, const engine::Prefab& particle);
    engine::Routine ReleaseAllKnife();
    void DestroyMeAndAllKnives();

    engine::SpriteRenderer* spriteRenderer() const;
    engine::CircleCollider2D* circleCollider() const;
    bool releasing() const { return releasing_; }

private:
    void Bump();

    engine::Tween rotation_;
    engine::Tween bump_;
    float restingY_ = 0;
    bool releasing_ = false;
};
