/*
 * Plays one board of the challenge mode: it picks the level record, turns the board, and counts
 * the knives that stick until it breaks. Setup must run first, since it copies the stage's entries
 * and sets the totalKnife that the manager reads. From then on ApplyRotation keeps itself going,
 * and each thrown knife enters through OnKnifeHit. The hit that completes the count starts
 * ReleaseAllKnife, which ends by calling the manager's NextLevel, and that destroys this board.
 */
#include "gameplay/challenge/CircleChallenge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"

using engine::Ref;

namespace {

constexpr float kAppleOffset = -90;
constexpr float kAppleScale = 0.32f;
constexpr float kAppleGrowTime = 0.3f;
constexpr float kKnifeOffset = 90;
constexpr float kKnifeScale = 0.4f;
constexpr float kBumpHeight = 0.05f;
constexpr float kBumpTime = 0.05f;
constexpr float kReleasePause = 0.02f;
constexpr float kReleaseWait = 1.5f;

// An index past the end gives the last entry, so a record with too few stages still works. The
// list must not be empty, as there would be no entry to fall back on.
template <typename T>
const T& Entry(const std::vector<T>& list, int index) {
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

// Maps a level, counted from 1, to a record. With 5 records, level 3 gives index 2, while level 5
// and all later ones draw at random with the bounds 0 and 4, so play goes on past the end of the
// data.
int CircleChallenge::RecordIndex(int value, int count) {
    if (count <= 1 || value < 1) return 0;
    if (value < count) return value - 1;
    return engine::Random::Range(0, count - 1);
}

engine::SpriteRenderer* CircleChallenge::spriteRenderer() const { return GetComponent<engine::SpriteRenderer>(); }
engine::CircleCollider2D* CircleChallenge::circleCollider() const { return GetComponent<engine::CircleCollider2D>(); }

// Both tweens move this transform, so they must not run on once the board is disabled or
// destroyed.
void CircleChallenge::OnDisable() {
    rotation_.Kill();
    bump_.Kill();
}

void CircleChallenge::Setup(int value, int stage) {
    // Value and stage arrive counted from 1 and are kept counted from 0, so stage 3 reads entry 2.
    _stage = stage - 1;
    _currentChallenge = value - 1;
    if (challenges.empty()) {
        engine::Log::Warning("[CircleChallenge] The board has no level records; it is shown bare with one knife.");
        // One knife, not none: the board ends only through a hit, so with 0 the cycle would be
        // stuck here.
        totalKnife = 1;
        return;
    }
    currentChallenge = challenges[static_cast<size_t>(RecordIndex(value, static_cast<int>(challenges.size())))];
    if (currentChallenge.StageCount() <= _stage)
        engine::Log::Warningf("[CircleChallenge] The record has no entry for stage {}; its last one is used.", stage);
    _randomLevels = Entry(currentChallenge.randomLevels, _stage);
    _randomRotation = Entry(currentChallenge.rotation, _stage);
    // A count of 0 in the data is raised to 1 for the same reason: the supply would give no knife
    // and the board could never break.
    totalKnife = std::max(Entry(currentChallenge.totalKnife, _stage), 1);
    restingY_ = transform()->localPosition().y;
    ApplyRotation();
    engine::Log::Info("Current Level " + std::to_string(_stage));
    // A single roll decides for all apples together: at 0.3 they all appear when the roll is below
    // 0.3, and at 0 none do.
    if (_randomLevels.applePosibility > engine::Random::value()) SpawnApple();
    SpawnKnife();
    ChallengeGamePlayManager* manager = ChallengeGamePlayManager::FindInstance();
    if (engine::SpriteRenderer* sprite = spriteRenderer(); manager && sprite)
        manager->SetBoardAnimationMaterial(sprite->sprite());
}

// Turns by z degrees over the step's time and calls itself on completion, so the same step repeats
// for as long as the board lives.
void CircleChallenge::ApplyRotation() {
    // A step without duration leaves the board still rather than spinning in one frame.
    if (!(_randomRotation.time > 0)) return;
    // The start angle is brought into 0 to 360 so it does not grow with every repeat: from 350 a
    // step of 90 ends at 440, and the next starts at 80. fmod keeps the sign, so -30 needs the
    // added 360 to become 330.
    float current = std::fmod(transform()->localRotationZ(), 360.0f);
    if (current < 0) current += 360.0f;
    transform()->set_localRotationZ(current);
    Ref<CircleChallenge> self(this);
    rotation_ = engine::DOLocalRotateZ(transform(), current + _randomRotation.z, _randomRotation.time)
                    .SetEase(_randomRotation.curve)
                    .OnComplete([self] {
                        if (self) self->ApplyRotation();
                    });
}

void CircleChallenge::SetPosInCircle(engine::Transform* circle, engine::Transform* obj, float angle,
                                     float spaceBetweenCircleAndObject, float objAngelOffset) {
    Circle::SetPosInCircle(circle, obj, angle, spaceBetweenCircleAndObject, objAngelOffset);
}

void CircleChallenge::SpawnApple() {
    ChallengeGamePlayManager* manager = ChallengeGamePlayManager::FindInstance();
    if (!manager || !manager->applePrefab) return;
    for (float angle : _randomLevels.AppleAngles) {
        engine::GameObject* apple = engine::Instantiate(manager->applePrefab, transform());
        if (!apple) continue;
        SetPosInCircle(transform(), apple->transform(), angle, kAppleGap, kAppleOffset);
        apple->transform()->set_localScale({0, 0, 0});
        engine::DOScale(apple->transform(), kAppleScale, kAppleGrowTime).SetEase(engine::Ease::InBounce);
    }
}

// Places the knives that are stuck in the board from the start. They are marked as fired and hit,
// and are not put in _hitKnife, so they are obstacles that do not count towards totalKnife.
void CircleChallenge::SpawnKnife() {
    engine::Prefab knifeTemplate = GameManager::SelectedKnifePrefab;
    if (!knifeTemplate) {
        if (ChallengeGamePlayManager* manager = ChallengeGamePlayManager::FindInstance()) knifeTemplate = manager->knifePrefab;
    }
    if (!knifeTemplate) return;
    for (float angle : _randomLevels.KnifeAngles) {
        Knife* knife = engine::Instantiate<Knife>(knifeTemplate, transform());
        if (!knife) continue;
        knife->isHitted = true;
        knife->isFire = true;
        // The colliders are on so that thrown knives can run into these; the kinematic body keeps
        // physics from pulling them off the board.
        knife->SetBoxCollidersEnabled(true);
        if (knife->rb) knife->rb->set_isKinematic(true);
        SetPosInCircle(transform(), knife->transform(), angle, kKnifeGap, kKnifeOffset);
        knife->transform()->set_localScale({kKnifeScale, kKnifeScale, kKnifeScale});
        if (knife->_spriteRenderer) knife->_spriteRenderer->set_sortingOrder(Circle::kStuckKnifeOrder);
    }
}

void CircleChallenge::Bump() {
    // A yoyo returns to the height it started from, so a hit during a bump first puts the board
    // back to rest. Otherwise it would settle slightly too high.
    if (bump_) {
        bump_.Kill();
        engine::Vector3 p = transform()->localPosition();
        transform()->set_localPosition({p.x, restingY_, p.z});
    }
    bump_ = engine::DOLocalMoveY(transform(), restingY_ + kBumpHeight, kBumpTime).SetLoops(2, engine::LoopType::Yoyo);
}

void CircleChallenge::OnKnifeHit(Knife* k) {
    if (!k) return;
    ChallengeGamePlayManager* manager = ChallengeGamePlayManager::FindInstance();
    if (manager) manager->OnKnifeHit();
    if (k->rb) {
        k->rb->set_bodyType(engine::RigidbodyType2D::Kinematic);
        k->rb->set_velocity({});
    }
    // The knife keeps its world position and from now on turns with the board. Its body was made
    // kinematic and stopped first, so its own motion no longer carries it along.
    k->transform()->SetParent(transform(), true);
    if (k->_spriteRenderer) k->_spriteRenderer->set_sortingOrder(Circle::kStuckKnifeOrder);
    k->isHitted = true;
    _hitKnife.emplace_back(k);
    PlayParticle(k->transform()->position(), hitParticle);
    Bump();
    // The knife is already in the list here. With totalKnife 7, hits 1 to 6 play the splash and
    // the wood sound, and the seventh breaks the board.
    if (static_cast<int>(_hitKnife.size()) < totalKnife) {
        if (manager && manager->circleSpawnPoint) PlayParticle(manager->circleSpawnPoint->position(), splashParticle);
        gameplay::PlaySound(AudioType::KnifeWoodHit, 1);
    } else if (!gameplay::RunLost() && !releasing_) {
        releasing_ = true;
        StartCoroutine(ReleaseAllKnife());
        gameplay::PlaySound(AudioType::WoodBreak, 1);
    }
    GameManager::set_ChallengeScore(GameManager::ChallengeScore() + 1);
}

void CircleChallenge::PlayParticle(engine::Vector3 position, const engine::Prefab& particle) {
    Circle::PlayParticle(position, particle);
}

engine::Routine CircleChallenge::ReleaseAllKnife() {
    if (ChallengeGamePlayManager* manager = ChallengeGamePlayManager::FindInstance()) manager->ActiveBoardAnimation();
    engine::SpriteRenderer* sprite = spriteRenderer();
    // Only the renderer is switched off. The object has to stay active, because this routine runs
    // on it and the knives are its children.
    if (sprite) sprite->set_enabled(false);
    co_await engine::Seconds(kReleasePause);
    Circle::FlingChildren(transform(), (sprite ? sprite->sortingOrder() : 0) + 1);
    if (engine::CircleCollider2D* rim = circleCollider()) rim->set_enabled(false);
    co_await engine::Seconds(kReleaseWait);
    // Looked up again, since the manager may have gone during the wait. This comes last because
    // NextLevel destroys the board the routine runs on.
    if (ChallengeGamePlayManager* manager = ChallengeGamePlayManager::FindInstance()) manager->NextLevel();
}

void CircleChallenge::DestroyMeAndAllKnives() {
    // Thrown knives are destroyed through the list, so this does not depend on their still being
    // children of the board. Each is checked, as it may already be gone.
    for (auto& k : _hitKnife)
        if (k) engine::Destroy(k->gameObject());
    engine::Destroy(gameObject());
}
