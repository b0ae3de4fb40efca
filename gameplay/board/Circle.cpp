/*
 * Runs one board from set-up to break. SetUpNewData, when used, must come before SetUp, which
 * adjusts the knife count, places apples and knives and starts the turning. Rotation then feeds
 * itself, the end of one step starting the next, while OnKnifeHit attaches thrown knives and
 * compares their number with totalKnife. The last one starts ReleaseAllKnife, which breaks the
 * board and asks the wave manager for the next level. _hitKnife holds the thrown knives,
 * _allKnifes the placed ones as well.
 */
#include "gameplay/board/Circle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "gameplay/data/CircleData.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"

using engine::Ref;
using engine::Transform;

namespace {

constexpr float kBumpHeight = 0.05f;
constexpr float kBumpTime = 0.05f;
constexpr float kAppleGrowTime = 0.3f;
constexpr float kReleasePause = 0.02f;
constexpr float kReleaseGravity = 2.5f;
constexpr float kDefaultBoardDelay = 1.2f;

// Brings an angle into 0 to 360. fmod keeps the sign of its input, so -30 stays -30 and needs the
// extra turn to become 330, while 725 gives 5 directly.
float Normalized360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

// The body may be null: the child is then not thrown, but its sprites still move to the new
// sorting order.
void Circle::Fling(engine::GameObject* child, engine::Rigidbody2D* body, float sideImpulse, int sortingOrder) {
    if (body) {
        body->set_bodyType(engine::RigidbodyType2D::Dynamic);
        body->set_gravityScale(kReleaseGravity);
        body->set_freezeRotation(false);
        // Gives a spin of up to 700 degrees per second either way.
        body->set_angularVelocity(engine::Random::Range(-20.0f, 20.0f) * 35);
        body->set_interpolation(engine::RigidbodyInterpolation2D::None);
        body->AddForce({engine::Random::Range(-sideImpulse, sideImpulse), engine::Random::Range(3.0f, 10.0f)},
                       engine::ForceMode2D::Impulse);
    }
    for (engine::SpriteRenderer* sprite : child->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->set_sortingOrder(sortingOrder);
}

void Circle::FlingChildren(Transform* board, int sortingOrder) {
    // Works on a copy of the list, so a child that is detached or removed during the loop cannot
    // upset the iteration.
    const std::vector<Transform*> children = board->children();
    for (Transform* child : children) {
        engine::GameObject* go = child->gameObject();
        if (go->CompareTag(Knife::kKnifeTag)) {
            Knife* knife = go->GetComponent<Knife>();
            // Switched off before the throw, so the falling knife's box colliders no longer take
            // part in hits.
            if (knife) knife->SetBoxCollidersEnabled(false);
            Fling(go, go->GetComponent<engine::Rigidbody2D>(), 10, sortingOrder);
            if (knife) knife->DestroyMe(true);
        } else if (go->CompareTag("Apple")) {
            Fling(go, go->GetComponentInChildren<engine::Rigidbody2D>(true), 6, sortingOrder);
            if (auto* collider = go->GetComponent<engine::Collider2D>()) collider->set_enabled(false);
        }
    }
}

engine::SpriteRenderer* Circle::spriteRenderer() const { return GetComponent<engine::SpriteRenderer>(); }
engine::CircleCollider2D* Circle::circleCollider() const { return GetComponent<engine::CircleCollider2D>(); }

// A reference to a destroyed knife tests false, so this can be lower than _hitKnife.size(), which
// keeps counting knives that are gone.
int Circle::liveHitCount() const {
    return static_cast<int>(std::count_if(_hitKnife.begin(), _hitKnife.end(), [](const Ref<Knife>& k) { return k; }));
}

void Circle::OnDisable() {
    engine::DOKill(transform());
    // The one-frame wait is a routine and not a tween, so DOKill does not reach it; left running,
    // it would start the rotation again.
    if (rotationWait_) StopCoroutine(rotationWait_);
    rotationWait_ = {};
}

// ---- data ----

engine::AnimationCurve Circle::CurveFromName(std::string_view name) {
    if (name == "Linear") return engine::AnimationCurve::Linear(0, 0, 1, 1);
    if (name == "EaseIn") return engine::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});
    if (name == "EaseOut") return engine::AnimationCurve({{0, 0, 2, 0}, {1, 1, 0, 0}});
    // Any other name, a misspelt one included, gets ease-in-out instead of failing.
    return engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

void Circle::SetUpNewData(const CircleLevel& level) {
    totalKnife = level.totalKnifeCount;
    RandomRotation.clear();
    for (const CircleRotation& r : level.rotations)
        RandomRotation.push_back({r.time, static_cast<float>(r.z), CurveFromName(r.curve)});
    RandomLevels.clear();
    // A single layout with possibility 1 makes the draw in SetUp certain: the index can only be 0
    // and the apples are placed for sure.
    RandomLevels.push_back({1.0f, level.apples, level.knives});
}

// ---- set-up ----

const LevelVariation* Circle::CurrentLayout() const {
    // With no layouts at all, every index is out of range and the result is null, which callers
    // treat as a bare board.
    if (_currentLevelIndex < 0 || _currentLevelIndex >= static_cast<int>(RandomLevels.size())) return nullptr;
    return &RandomLevels[static_cast<size_t>(_currentLevelIndex)];
}

// Call once per board: a second call would add the configured extra knives to totalKnife again and
// place another set of apples and knives.
void Circle::SetUp() {
    GameManager* manager = gameplay::Manager();
    engine::SpriteRenderer* sprite = spriteRenderer();
    if (!isBoss && sprite) {
        // The look changes every five stages: stage 12 gives 2 and plain wood, stage 17 gives 7
        // and blue wood. A missing sprite leaves the current one in place.
        const bool wood = GameManager::Stage() % 10 < 5;
        if (const auto& look = wood ? woodSprite : blueWoodSprite) sprite->set_sprite(look);
    }
    const int64_t extra = manager && manager->rcScriptable ? manager->rcScriptable->addKnife : 0;
    // The sum is made in 64 bits and clamped, so an extreme configured value cannot overflow the
    // int.
    totalKnife = static_cast<int>(std::clamp<int64_t>(int64_t{totalKnife} + extra, INT32_MIN, INT32_MAX));
    // Bump measures from this height, so it has to be taken before the first hit.
    restingY_ = transform()->localPosition().y;
    if (!RandomRotation.empty()) ApplyRotation();

    _currentLevelIndex = engine::Random::Range(0, static_cast<int>(RandomLevels.size()));
    engine::Log::Info("Current Level" + std::to_string(_currentLevelIndex));
    if (const LevelVariation* layout = CurrentLayout()) {
        // A sure layout (a level from the table) is placed even when the draw lands on 1.
        if (layout->applePosibility >= 1 || layout->applePosibility > engine::Random::value()) SpawnApple();
        SpawnKnife();
    } else {
        engine::Log::Warning("[Circle] The board has no layout; it is shown bare.");
    }

    // Must follow SpawnKnife, which counts the placed knives. With 8 placed and 10 to throw, 18
    // exceeds the limit of 16 and the throws drop to 8.
    if (totalKnife + _defaultKnife >= kMaxKnives) totalKnife = kMaxKnives - _defaultKnife;
    // However full the layout or odd the count, a board always asks for a knife.
    totalKnife = std::max(totalKnife, 1);

    // Comes after the limits above, so the counter shows the number that OnKnifeHit will really
    // wait for.
    if (KnifeCounter* counter = KnifeCounter::Instance()) counter->SetUpCounter(totalKnife);
    if (GamePlayManager* wave = GamePlayManager::Instance(); wave && sprite) wave->SetBoardAnimationMaterial(sprite->sprite());
}

void Circle::ApplyRotation() {
    if (RandomRotation.empty()) return;
    const int count = static_cast<int>(RandomRotation.size());
    // Advances before reading, so a fresh board with three steps plays them in the order 1, 2, 0
    // and then repeats.
    _currentRotationIndex = (_currentRotationIndex + 1) % count;
    const RotationVariation& step = RandomRotation[static_cast<size_t>(_currentRotationIndex)];
    // The tween starts from the normalised angle, so a long-running board never unwinds.
    const float current = Normalized360(transform()->localRotationZ());
    transform()->set_localRotationZ(current);
    const float target = current + step.z;
    // Written as a negation so that a NaN time also takes this branch. Waiting a frame keeps a
    // programme made only of such steps from calling itself without end.
    if (!(step.time > 0)) {
        // A step without duration jumps, and the next one waits for the next frame.
        transform()->set_localRotationZ(target);
        if (rotationWait_) StopCoroutine(rotationWait_);
        rotationWait_ = StartCoroutine(RotateNextFrame());
        return;
    }
    // The tween may finish after the board is gone, so the callback holds a checked reference and
    // not a bare this.
    Ref<Circle> self(this);
    rotationTween_ = engine::DOLocalRotateZ(transform(), target, step.time).SetEase(step.curve).OnComplete([self] {
        if (self) self->ApplyRotation();
    });
}

engine::Routine Circle::RotateNextFrame() {
    co_await engine::NextFrame();
    // Cleared before ApplyRotation, which would otherwise find the handle set and stop the very
    // routine that is calling it.
    rotationWait_ = {};
    ApplyRotation();
}

void Circle::SetPosInCircle(Transform* board, Transform* obj, float angle, float gap, float objAngleOffset) {
    if (!board || !obj) return;
    const engine::CircleCollider2D* rim = board->GetComponent<engine::CircleCollider2D>();
    const float r = (rim ? rim->radius() : 0.0f) + gap;
    const engine::Vector3 c = board->localPosition();
    // Adding 90 turns the layout's angle into one measured clockwise from the top. Angle 0 gives
    // sin 1 and cos 0, the right edge; angle 90 gives sin 0 and cos -1, the bottom.
    const float a = (angle + 90.0f) * engine::kDeg2Rad;
    obj->set_localPosition({c.x + std::sin(a) * r, c.y + std::cos(a) * r, 0});
    // Comes to the offset minus the angle, so objects keep the same stance to the rim all the way
    // round: a knife with offset 90 is turned to 90 at the right edge and to 0 at the bottom.
    obj->set_localRotationZ(90.0f - (angle + 90.0f) + objAngleOffset);
}

void Circle::SpawnApple() {
    const LevelVariation* layout = CurrentLayout();
    GamePlayManager* wave = GamePlayManager::Instance();
    if (!layout || !wave || !wave->applePrefab) return;
    for (float angle : layout->AppleAngles) {
        engine::GameObject* apple = engine::Instantiate(wave->applePrefab, transform());
        if (!apple) continue;
        SetPosInCircle(transform(), apple->transform(), angle, kAppleGap, kAppleOffset);
        apple->transform()->set_localScale({0, 0, 0});
        engine::DOScale(apple->transform(), kAppleScale, kAppleGrowTime).SetEase(engine::Ease::InBounce);
    }
}

void Circle::SpawnKnife() {
    const LevelVariation* layout = CurrentLayout();
    if (!layout) return;
    GamePlayManager* wave = GamePlayManager::Instance();
    // The player's selected knife comes first and the wave's own prefab is the fallback; with
    // neither, no knives are placed.
    engine::Prefab knifeTemplate = GameManager::SelectedKnifePrefab;
    if (!knifeTemplate && wave) knifeTemplate = wave->knifePrefab;
    if (!knifeTemplate) return;
    for (float angle : layout->KnifeAngles) {
        ++_defaultKnife;
        Knife* knife = engine::Instantiate<Knife>(knifeTemplate, transform());
        if (!knife) continue;
        // A placed knife starts in the state of one already thrown and stuck, with a kinematic
        // body so that physics does not pull it off the board.
        knife->isFire = true;
        knife->isHitted = true;
        knife->SetBoxCollidersEnabled(true);
        if (knife->rb) knife->rb->set_isKinematic(true);
        SetPosInCircle(transform(), knife->transform(), angle, kKnifeGap, kKnifeOffset);
        knife->transform()->set_localScale({kKnifeScale, kKnifeScale, kKnifeScale});
        if (knife->_spriteRenderer) knife->_spriteRenderer->set_sortingOrder(kStuckKnifeOrder);
        // Entered only here and not in _hitKnife, so placed knives never count towards the throws
        // that break the board.
        _allKnifes.emplace_back(knife);
    }
}

// ---- hits ----

void Circle::Bump() {
    // A new bump starts from rest, so quick hits never leave the board off its place.
    if (bumpTween_) {
        bumpTween_.Kill();
        engine::Vector3 p = transform()->localPosition();
        transform()->set_localPosition({p.x, restingY_, p.z});
    }
    // Two yoyo loops are one trip up and one back, 0.05 seconds each, so the board ends at its
    // resting height.
    bumpTween_ = engine::DOLocalMoveY(transform(), restingY_ + kBumpHeight, kBumpTime).SetLoops(2, engine::LoopType::Yoyo);
}

void Circle::OnKnifeHit(Knife* k) {
    if (!k) return;
    GamePlayManager* wave = GamePlayManager::Instance();
    if (wave) wave->OnKnifeHit();
    if (k->rb) {
        k->rb->set_bodyType(engine::RigidbodyType2D::Kinematic);
        k->rb->set_velocity({});
    }
    // Keeps the world pose, so the knife stays where it struck and turns with the board from then
    // on.
    k->transform()->SetParent(transform(), true);
    if (k->_spriteRenderer) k->_spriteRenderer->set_sortingOrder(kStuckKnifeOrder);
    k->isHitted = true;
    _hitKnife.emplace_back(k);
    _allKnifes.emplace_back(k);
    // The knife is already in _allKnifes at this point, so its own trigger mode is reset along
    // with the others.
    if (k->isGhostKnife) SetKnifeTriggerMode(false);
    if (k->isGhostKnife || k->isDestroyerKnife) {
        if (GameManager* manager = gameplay::Manager()) manager->activePowerUp = PowerUpType::None;
        EventHandler::InvokeEnablePowerUpBtn(PowerUpType::None);
    }
    PlayParticle(k->transform()->position(), hitParticle);
    Bump();
    // The list already includes this knife: with totalKnife 7, hits one to six play the splash and
    // the seventh releases the board. releasing_ stops a further hit from starting a second
    // release, and a lost run starts none.
    if (static_cast<int>(_hitKnife.size()) < totalKnife) {
        if (wave && wave->circleSpawnPoint) PlayParticle(wave->circleSpawnPoint->position(), splashParticle);
        gameplay::PlaySound(hitSound, 1);
    } else if (!gameplay::RunLost() && !releasing_) {
        releasing_ = true;
        StartCoroutine(ReleaseAllKnife());
        gameplay::PlaySound(breakSound, 1);
    }
    // Comes after the hit has been counted and the release decided, so a destroyer knife still
    // counts as a throw although it then removes itself.
    if (k->isDestroyerKnife) {
        SetKnifeTriggerMode(false);
        k->DestroyByDestroyer();
    }
    GameManager::set_TotalHit(GameManager::TotalHit() + 1);
    GameManager::set_Score(GameManager::Score() + 1);
}

void Circle::SetKnifeTriggerMode(bool isTrigger) {
    for (auto& k : _allKnifes)
        if (k) k->SetTriggerMode(isTrigger);
}

bool Circle::IsAnyKnifeInChild() const {
    return std::any_of(_allKnifes.begin(), _allKnifes.end(), [](const Ref<Knife>& k) { return static_cast<bool>(k); });
}

void Circle::InvisibleKnife() {
    for (auto& k : _allKnifes)
        if (k) k->InvisibleKnife(true);
}

// ---- release ----

engine::Routine Circle::ReleaseAllKnife() {
    GamePlayManager* wave = GamePlayManager::Instance();
    if (wave) wave->ActiveBoardAnimation();
    engine::SpriteRenderer* sprite = spriteRenderer();
    // Only the sprite is hidden, not the object: this routine runs on it, and its children are
    // flung after the pause.
    if (sprite) sprite->set_enabled(false);
    co_await engine::Seconds(kReleasePause);

    // One above the board's own order: the stuck knives, until now drawn behind the wood, fall in
    // front.
    FlingChildren(transform(), (sprite ? sprite->sortingOrder() : 0) + 1);
    if (engine::CircleCollider2D* rim = circleCollider()) rim->set_enabled(false);
    co_await engine::Seconds(wave ? wave->BoardDelay() : kDefaultBoardDelay);
    wave = GamePlayManager::Instance();
    if (wave) wave->NextLevel();
}

// Placed knives are children and go with the board; thrown ones are destroyed by reference, so one
// that has left the board goes too.
void Circle::DestroyMeAndAllKnives() {
    for (auto& k : _hitKnife)
        if (k) engine::Destroy(k->gameObject());
    engine::Destroy(gameObject());
}

void Circle::PlayParticle(engine::Vector3 position, const engine::Prefab& particle) {
    if (!particle) return;
    // Created without a parent, so the effect stays where it was born while the board turns on.
    engine::GameObject* effect = engine::Instantiate(particle, position, 0, nullptr);
    if (!effect) return;
    if (auto* system = effect->GetComponent<engine::ParticleSystem>()) system->Play();
}
