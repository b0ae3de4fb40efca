/*
 * Runs one slot of a moving ring of fruits: it slides along x, and at the end it jumps behind its
 * neighbour and takes a new kind. The manager supplies the speed, the limit, the kinds and the
 * effects; SetFruit looks it up, so Move and Wrap do nothing before that call. A hit plays effects
 * and hides the fruit, which stays hidden until SetFruit runs again, normally through Wrap.
 */
#include "gameplay/fruit/Fruit.h"

#include <algorithm>

#include "gameplay/GameplaySupport.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/SpriteRenderer.h"

void Fruit::Awake() {
    // A renderer or collider that is already assigned is kept; the search only fills the gaps.
    if (!spriteRenderer) spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>());
    if (!_collider) _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
}

void Fruit::SetFruit() {
    if (!_fruitGamePlayManager) _fruitGamePlayManager = engine::Ref<FruitGamePlayManager>(FruitGamePlayManager::FindInstance());
    FruitGamePlayManager* manager = _fruitGamePlayManager.get();
    kind_ = manager ? manager->GetFruitItem() : nullptr;
    // Undoes Hide, so a slot that was cut or blown up earlier can be seen and hit again.
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(true);
    if (_collider) _collider->set_enabled(true);
    // Without a kind the slot is still shown, with the sprite, gradient and tag it had before.
    if (!kind_) return;
    SetSprite(kind_->sprite);
    _particleImage = kind_->halfSprite;
    _gradient = kind_->gradient;
    gameObject()->set_tag(kind_->tag);
}

void Fruit::Move(float step) {
    const FruitGamePlayManager* manager = _fruitGamePlayManager.get();
    if (!manager) return;
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    _vector3 = {manager->fruitsMax, p.y, p.z};
    // Clamped to the limit, so a long step never overshoots it. The slot then rests exactly at
    // fruitsMax, the value at which Wrap lets it through.
    p.x = std::min(p.x + manager->fruitSpeed * step, manager->fruitsMax);
    t->set_localPosition(p);
}

bool Fruit::Wrap() {
    const FruitGamePlayManager* manager = _fruitGamePlayManager.get();
    if (!manager) return false;
    engine::Transform* t = transform();
    // The same space as the move: the ring's own.
    if (t->localPosition().x < manager->fruitsMax) return false;
    const Fruit* next = manager->GetNextNumber(index);
    if (!next) return false;
    engine::Vector3 p = next->transform()->localPosition();
    // Placed relative to the neighbour's current position and not to a fixed start, so the gap is
    // one ring spacing however much of the last step the clamp cut off.
    p.x -= FruitGamePlayManager::kRingSpacing;
    p.y = t->localPosition().y;
    t->set_localPosition(p);
    SetFruit();
    return true;
}

void Fruit::ShowSplash() {
    if (FruitGamePlayManager* manager = _fruitGamePlayManager.get()) manager->PlaySplash(transform()->position(), _gradient);
}

// Reads the renderer object's own active flag, the one that SetFruit sets and Hide clears.
bool Fruit::IsShown() const { return spriteRenderer && spriteRenderer->gameObject()->activeSelf(); }

void Fruit::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (spriteRenderer) spriteRenderer->set_sprite(std::move(sprite));
}

std::shared_ptr<engine::Sprite> Fruit::GetSprite() const { return spriteRenderer ? spriteRenderer->sprite() : nullptr; }

void Fruit::OnKnifeHit(Knife* knife) {
    _knife = engine::Ref<Knife>(knife);
    FruitGamePlayManager* manager = _fruitGamePlayManager.get();
    // A fruit already hidden gives no sound, particles, combo or count, yet the knife still goes
    // through Hide below.
    if (IsShown() && manager) {
        gameplay::PlaySound(AudioType::FruitCut, 1);
        if (knife) knife->isHitted = true;
        engine::Vector3 at = transform()->position();
        at.z = -1;
        manager->PlayCut(at, _particleImage, _gradient);
        ShowSplash();
        manager->ShowCombo(false);
        // Called before Hide, so the fruit is still shown and keeps its sprite while the manager
        // looks at it.
        manager->CheckTargetCount(this);
    }
    Hide(knife);
}

void Fruit::OnBombHit(Knife* knife) {
    _knife = engine::Ref<Knife>(knife);
    // Unlike a fruit hit, this touches neither the combo nor the target count and leaves isHitted
    // alone. The sound plays even without a manager.
    if (IsShown()) {
        engine::Vector3 at = transform()->position();
        at.z = -1;
        if (FruitGamePlayManager* manager = _fruitGamePlayManager.get()) manager->PlayBomb(at);
        gameplay::PlaySound(AudioType::Bomb, 1);
    }
    Hide(knife);
}

void Fruit::Hide(Knife* knife) {
    // Clearing this flag makes IsShown false, so a second hit on the same slot has no effects.
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(false);
    // Off until the fruit is set anew: a spent fruit or bomb is no longer there to touch.
    if (_collider) _collider->set_enabled(false);
    if (knife) knife->DestroyMe(false);
}
