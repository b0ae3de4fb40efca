/*
 * Runs the two cut effects from start to return. The flying pieces are polled: Update waits until
 * no particle lives, then deactivates the object, and OnDisable hands it back. The stain is driven
 * by tweens instead: it tints, rests, fades and hands itself back when the fade completes.
 */
#include "gameplay/fruit/FruitEffects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"

void FruitParticle::PlayParticle(std::shared_ptr<engine::Sprite> sprite, const FruitGradient& gradient) {
    SetSprite(sprite);
    SetColor(gradient);
    for (auto& system : particleSystem)
        if (system) system->Play();
    if (splash) splash->Play();
}

void FruitParticle::SetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    for (auto& system : particleSystem)
        if (system) system->SetSprite(sprite);
}

void FruitParticle::SetColor(const FruitGradient& gradient) {
    if (!splash) return;
    splash->startColorA = gradient.from;
    splash->startColorB = gradient.to;
}

void FruitParticle::ReturnToPool() {
    if (_returnToPool) _returnToPool(this);
}

void FruitParticle::Update() {
    // Back to the pool once every piece has landed.
    for (auto& system : particleSystem)
        if (system && system->AnyAlive()) return;
    if (splash && splash->AnyAlive()) return;
    // Deactivating leads to OnDisable, the one place that returns the object, so an outside
    // deactivation returns it as well.
    gameObject()->SetActive(false);
}

void FruitParticle::OnDisable() { ReturnToPool(); }

void FruitSplash::ShowSplash(const FruitGradient& gradient) {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return;
    if (!sprites.empty()) sprite->set_sprite(sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))]);
    // A tween left from an earlier showing would go on writing the colour set below.
    engine::DOKill(sprite);
    sprite->set_color(gradient.from);
    engine::Ref<FruitSplash> self(this);
    engine::DOColor(sprite, gradient.to, kTintTime);
    // The rest runs beside the tint, not after it: tint done at 0.1 s, fade from 1 s, return at
    // about 2 s.
    engine::Tweens()
        .CreateSequence()
        .AppendInterval(kRestTime)
        .AppendCallback([self] {
            if (self) self->DisableSplash();
        })
        .SetTarget(sprite, [self] { return static_cast<bool>(self); });
}

void FruitSplash::DisableSplash() {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    // With no sprite there is no fade whose end could return the stain, so it goes back at once.
    if (!sprite) {
        ReturnToPool();
        return;
    }
    engine::Ref<FruitSplash> self(this);
    engine::DOFade(sprite, 0, kFadeTime).OnComplete([self] {
        if (self) self->ReturnToPool();
    });
}

void FruitSplash::ReturnToPool() {
    if (_returnToPool) _returnToPool(this);
}

void FruitSplash::OnDisable() {
    if (spriteRenderer) engine::DOKill(spriteRenderer.get());
}
