/*
 * Takes a knife from its throw to sticking, clashing or fading away, and applies the power-up
 * states. ThrowKnife makes the body dynamic and pushes it upward; the collision callback then
 * hands the knife to the wooden board or, on meeting another fired knife, runs Clash. Trigger
 * contacts go to the fruit manager in fruit mode and serve the destroyer power-up in the others.
 * isFire and isHitted carry the progress between these steps. Delayed callbacks hold a Ref to the
 * knife and test it, since the object may be gone by then.
 */
#include "gameplay/knife/Knife.h"

#include "core/timing/Delay.h"
#include "core/GameManager.h"
#include "core/utils/Utils.h"
#include "core/sound/Vibration.h"
#include "gameplay/board/Circle.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/CircleChallenge.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/GameplaySupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"

using engine::Ref;

namespace {

constexpr float kFadeDelay = 0.1f;
constexpr float kFadeTime = 0.8f;
constexpr float kDestroyerFadeTime = 0.5f;
constexpr float kFruitDetachDelay = 0.2f;
constexpr float kThrowVolume = 0.5f;

// One blink step of the invisible power-up.
engine::Tween Fade(engine::SpriteRenderer* sprite, float alpha) {
    return engine::DOFade(sprite, alpha, 0.2f).SetEase(engine::Ease::Linear);
}

// The collider may sit on a child object, so when it has no Knife of its own the search goes on at
// the rigidbody it belongs to.
Knife* KnifeOf(engine::Collider2D* collider) {
    if (!collider) return nullptr;
    if (Knife* k = collider->GetComponent<Knife>()) return k;
    engine::Rigidbody2D* body = collider->attachedRigidbody();
    return body ? body->GetComponent<Knife>() : nullptr;
}

}  // namespace

void Knife::Awake() {
    // References that are already set are kept; the lookup just fills the empty ones.
    if (!rb) rb = Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    if (!_spriteRenderer) _spriteRenderer = Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (!_appleCollider && transform()->childCount() > 0)
        _appleCollider = Ref<engine::GameObject>(transform()->GetChild(0)->gameObject());
    const auto boxes = gameObject()->GetComponents<engine::BoxCollider2D>();
    // At most two boxes are taken. With fewer on the object the remaining slots stay as they were,
    // which is why users of the array test each entry.
    for (size_t i = 0; i < _boxCollider.size() && i < boxes.size(); ++i) _boxCollider[i] = Ref<engine::BoxCollider2D>(boxes[i]);
}

void Knife::Start() {
    // A knife thrown before its first frame keeps flying.
    const bool flying = isFire && !isHitted;
    // Turning kinematic here would undo the Dynamic type that ThrowKnife set and stop the flight.
    if (rb && !flying) rb->set_isKinematic(true);
}

void Knife::OnDisable() {
    _seq.Kill();
    if (_spriteRenderer) engine::DOKill(_spriteRenderer.get());
}

GameMode Knife::CurrentGameMode() {
    const GameManager* manager = gameplay::Manager();
    return manager ? manager->gameMode : GameMode::None;
}

void Knife::SetBoxCollidersEnabled(bool enabled) {
    for (auto& box : _boxCollider)
        if (box) box->set_enabled(enabled);
}

void Knife::ThrowKnife() {
    // A knife is thrown once: isFire is not cleared in this class, so a second call does nothing.
    if (isFire || gameplay::RunLost()) return;
    isFire = true;
    if (CurrentGameMode() == GameMode::FruitHit) {
        if (_appleCollider) _appleCollider->SetActive(false);
        if (_boxCollider[0]) _boxCollider[0]->set_enabled(true);
        if (_boxCollider[1]) _boxCollider[1]->set_enabled(false);
        Ref<Knife> self(this);
        // The knife stays under its parent for the first 0.2 s of a fruit throw and is then
        // released, if it still exists.
        Delay::Create(this).Wait(kFruitDetachDelay, [self] {
            if (self) self->RemoveParent();
        });
    } else {
        if (_appleCollider) _appleCollider->SetActive(true);
        SetBoxCollidersEnabled(true);
    }
    if (rb) {
        // The body must be dynamic before the impulse, as a kinematic body does not respond to
        // forces.
        rb->set_bodyType(engine::RigidbodyType2D::Dynamic);
        rb->set_interpolation(engine::RigidbodyInterpolation2D::Interpolate);
        rb->AddForce({0, speed}, engine::ForceMode2D::Impulse);
    }
    gameplay::PlaySound(AudioType::KnifeThrow, kThrowVolume);
}

void Knife::RemoveParent() { transform()->SetParent(nullptr, true); }

void Knife::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    // Once isHitted is set, later contacts are ignored, so a knife cannot both clash and stick.
    if (!other || isHitted || gameplay::RunLost()) return;
    if (other->CompareTag(kKnifeTag)) {
        const Knife* otherKnife = other->GetComponent<Knife>();
        // Both knives must have been fired; touching one whose isFire is still false costs
        // nothing.
        if (otherKnife && otherKnife->isFire && isFire) Clash();
        return;
    }
    if (other->CompareTag(kWoodTag)) Stick(other);
}

void Knife::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // Fruit mode passes on each trigger contact, even after the run is lost, so any such check is
    // left to the receiver.
    if (CurrentGameMode() == GameMode::FruitHit) {
        FruitGamePlayManager::KnifeTouched(this, other);
        return;
    }
    if (gameplay::RunLost() || !other->CompareTag(kKnifeTag)) return;
    const Knife* destroyer = KnifeOf(other);
    // The knife that was touched removes itself; the destroyer is merely recognised here and flies
    // on.
    if (destroyer && destroyer != this && destroyer->isDestroyerKnife) DestroyByDestroyer();
}

engine::Transform* Knife::ClashShakeTarget() const {
    if (CurrentGameMode() == GameMode::Challenge) {
        ChallengeGamePlayManager* challenge = ChallengeGamePlayManager::FindInstance();
        return challenge ? challenge->circleSpawnPoint.get() : nullptr;
    }
    GamePlayManager* wave = GamePlayManager::Instance();
    return wave ? wave->circleSpawnPoint.get() : nullptr;
}

void Knife::Clash() {
    // Set before anything else, so contacts that arrive during the clash are turned away by
    // OnCollisionEnter2D.
    isHitted = true;
    if (engine::Transform* target = ClashShakeTarget()) Utils::ShakeCamera(target, target->up(), 1, 0.7f, 5);
    if (gameOverParticle) engine::Instantiate(gameOverParticle, transform()->position(), 0, nullptr);
    SetBoxCollidersEnabled(false);
    gameplay::PlaySound(AudioType::KnifeClash, 1);
    Vibration::Vibrate();
    if (rb) {
        // Rotation is released so the spin can show, and the upward speed is cleared so the
        // downward impulse is not partly cancelled. The spin comes out between 500 and 1250.
        rb->set_freezeRotation(false);
        rb->set_velocity({});
        rb->set_angularVelocity(engine::Random::Range(20.0f, 50.0f) * 25);
        rb->set_interpolation(engine::RigidbodyInterpolation2D::None);
        rb->AddForce({engine::Random::Range(-5.0f, 5.0f), -30}, engine::ForceMode2D::Impulse);
    }
    DestroyMe(true);
    if (GameManager* manager = gameplay::Manager()) manager->isGameOver = true;
    Ref<Knife> self(this);
    // The fade takes 0.1 + 0.8 = 0.9 s, so the knife still exists when this fires after 0.5 s.
    // Raising kGameOverDelay beyond the fade would lose the GameOver call.
    Delay::Create(this).Wait(kGameOverDelay, [self] {
        if (self) self->GameOver();
    });
    engine::Log::Info("Game  Over from Knife");
}

// The board's own component decides what a hit means; this method does not mark the knife as hit.
void Knife::Stick(engine::GameObject* board) {
    if (CurrentGameMode() == GameMode::Challenge) {
        if (CircleChallenge* circle = board->GetComponent<CircleChallenge>()) circle->OnKnifeHit(this);
        return;
    }
    if (Circle* circle = board->GetComponent<Circle>()) circle->OnKnifeHit(this);
}

void Knife::GameOver() {
    switch (CurrentGameMode()) {
        case GameMode::Challenge:
            if (ChallengeGamePlayManager* challenge = ChallengeGamePlayManager::FindInstance()) challenge->GameOver();
            return;
        case GameMode::FruitHit:
            if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->GameOver();
            return;
        default:
            if (GamePlayManager* wave = GamePlayManager::Instance()) wave->GameOver();
            return;
    }
}

void Knife::SetGhostKnife() {
    // Ghost and destroyer exclude each other. The colliders are untouched here, so a later
    // SetTriggerMode call is what makes the ghost passable.
    isGhostKnife = true;
    isDestroyerKnife = false;
    if (!_spriteRenderer) return;
    if (ghostKnife) _spriteRenderer->set_sprite(ghostKnife);
    _spriteRenderer->set_sortingOrder(2);
}

void Knife::SetDestroyerKnife() {
    isGhostKnife = false;
    isDestroyerKnife = true;
    if (_spriteRenderer && destroyerKnife) _spriteRenderer->set_sprite(destroyerKnife);
    // The first box alone is reshaped, into a wide, flat strip 2.75 by 0.2 set 0.9 from the
    // origin; the second keeps its shape.
    if (_boxCollider[0]) {
        _boxCollider[0]->set_offset(_destroyerOffset);
        _boxCollider[0]->set_size(_destroyerSize);
    }
}

void Knife::SetTriggerMode(bool isTrigger) {
    // A ghost knife stays a trigger even when false is passed.
    for (auto& box : _boxCollider)
        if (box) box->set_isTrigger(isTrigger || isGhostKnife);
}

void Knife::InvisibleKnife(bool isInvisible) {
    isInvisibleKnife = isInvisible;
    // At the blink's end a ghost or destroyer still pending needs the board's knives passable.
    const GameManager* manager = gameplay::Manager();
    const bool pending = manager && (manager->activePowerUp == PowerUpType::Ghost ||
                                     manager->activePowerUp == PowerUpType::Destroyer);
    SetTriggerMode(isInvisible || pending);
    if (!isInvisible) return;
    if (GameManager* manager = gameplay::Manager()) manager->isInvisibleKnifeIsRunning = true;
    engine::SpriteRenderer* sprite = _spriteRenderer.get();
    if (!sprite) return;
    // An earlier blink is stopped so that two sequences do not fight over the same alpha.
    _seq.Kill();
    _seq = engine::Tweens().CreateSequence();
    _seq.Append(Fade(sprite, 0.3f)).AppendInterval(1.0f);
    for (int i = 0; i < 3; ++i) {
        // The peaks rise with i: 0.3, 0.55, then 0.8. With the opening 1.2 s, three rounds of 0.6
        // s and the closing 0.2 s, the blink lasts 3.2 s.
        _seq.Append(Fade(sprite, std::min(0.3f + 0.25f * i, 1.0f)))
            .AppendInterval(0.1f)
            .Append(Fade(sprite, 0.3f))
            .AppendInterval(0.1f);
    }
    _seq.Append(Fade(sprite, 1.0f));
    Ref<Knife> self(this);
    _seq.SetTarget(sprite, [self] { return static_cast<bool>(self); }).OnComplete([self] {
        if (!self) return;
        if (GameManager* manager = gameplay::Manager()) manager->isInvisibleKnifeIsRunning = false;
        if (self->_spriteRenderer) self->_spriteRenderer->set_color(engine::Color::white());
        // Passing false returns before a new sequence is built, so this call ends the effect
        // instead of repeating it.
        self->InvisibleKnife(false);
    });
}

void Knife::FadeOutAndDestroy(float delay, float duration, bool wholeKnife) {
    // The first fade wins: a later request neither restarts it nor changes its length.
    if (fading_) return;
    fading_ = true;
    Ref<Knife> self(this);
    // The getter and setter share this value, and it must outlive this call, hence the shared
    // pointer.
    auto alpha = std::make_shared<float>(1.0f);
    engine::Tweens()
        .To<float>([alpha] { return *alpha; },
                   [self, alpha, wholeKnife](float a) {
                       *alpha = a;
                       if (!self) return;
                       if (wholeKnife) {
                           gameplay::SetHierarchyAlpha(self->transform(), a);
                       } else if (self->_spriteRenderer) {
                           engine::Color c = self->_spriteRenderer->color();
                           c.a = a;
                           self->_spriteRenderer->set_color(c);
                       }
                   },
                   0.0f, duration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetTarget(this, [self] { return static_cast<bool>(self); })
        .OnComplete([self] {
            if (self) engine::Destroy(self->gameObject());
        });
}

void Knife::DestroyMe(bool) { FadeOutAndDestroy(kFadeDelay, kFadeTime, true); }

void Knife::DestroyByDestroyer() { FadeOutAndDestroy(0, kDestroyerFadeTime, false); }

void Knife::RemoveDestroyMe() {
    // Detached first, so the old parent no longer counts it as a child while the destroy is
    // pending.
    RemoveParent();
    engine::Destroy(gameObject());
}
