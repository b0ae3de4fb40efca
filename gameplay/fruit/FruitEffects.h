/*
 * Each effect is handed its return action through Initialize, is started by one call, PlayParticle
 * or ShowSplash, and then ends on its own, so the owner has nothing to stop or collect.
 */
#pragma once
// The pooled effects of a cut: the two flying halves with their juice, and the stain left on
// the table that fades away.
#include <functional>
#include <memory>
#include <vector>

#include "core/containers/IPoolable.h"
#include "gameplay/fruit/FruitData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

// Its way back to the pool is OnDisable: whatever deactivates the object returns it.
class FruitParticle : public engine::Behaviour, public IPoolable<FruitParticle> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystem;  // the cut pieces
    engine::Ref<engine::ParticleSystem> splash;                       // the juice

    void Initialize(std::function<void(FruitParticle*)> returnAction) override { _returnToPool = std::move(returnAction); }
    void PlayParticle(std::shared_ptr<engine::Sprite> sprite, const FruitGradient& gradient);
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SetColor(const FruitGradient& gradient);
    void ReturnToPool();

    void Update() override;
    void OnDisable() override;

private:
    // Empty until Initialize; ReturnToPool then does nothing.
    std::function<void(FruitParticle*)> _returnToPool;
};

// Unlike the particle, it goes back when its fade ends; OnDisable only stops the tweens.
class FruitSplash : public engine::Behaviour, public IPoolable<FruitSplash> {
public:
    static constexpr float kTintTime = 0.1f;
    static constexpr float kRestTime = 1;
    static constexpr float kFadeTime = 1;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // ShowSplash picks one at random; an empty list keeps the renderer's present picture.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    void Initialize(std::function<void(FruitSplash*)> returnAction) override { _returnToPool = std::move(returnAction); }
    void ShowSplash(const FruitGradient& gradient);
    void DisableSplash();
    void ReturnToPool();

    void OnDisable() override;

private:
    std::function<void(FruitSplash*)> _returnToPool;
};
