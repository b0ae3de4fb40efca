#pragma once
// Canvas helpers that outlive scene loads: GeneralFunction keeps its canvas on the scene's
// main camera and can show the shop; BaseCanvas adds the apple label, the gift display and
// the rating menu. PlayFX plays the diamond particles where asked.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

// Shows target, or hides it after its menu exit animation (a MenuTweening beside it, else a
// TweenUI on it); without either it hides at once.
void ShowWithMenuAnimation(engine::GameObject* target, bool isActive);

// Puts the canvas on this object onto the main camera after every later scene load.
class CanvasCameraFollower {
public:
    void Follow(engine::Behaviour* owner);
    void Stop();

private:
    int listener_ = 0;
};

class GeneralFunction : public Singleton<GeneralFunction> {
public:
    engine::Ref<engine::GameObject> shop;

    void Awake() override;
    void OnDestroy() override;
    void ActiveShop(bool isActive) { ShowWithMenuAnimation(shop.get(), isActive); }

private:
    CanvasCameraFollower _camera;
};

class BaseCanvas : public Singleton<BaseCanvas> {
public:
    static constexpr int kAppleGrant = 1000;
    static constexpr float kGiftSeconds = 2;

    engine::Ref<engine::GameObject> rateUsMenu;
    engine::Ref<engine::GameObject> dailyTaskMenu;
    engine::Ref<engine::GameObject> leaderBoardMenu;
    engine::Ref<engine::GameObject> giftImage;
    engine::Ref<engine::Text> giftText;
    engine::Prefab giftPrefab;
    engine::Ref<engine::Text> appleTxt;

    void Awake() override;
    void OnDestroy() override;

    void ShowGiftImage(int n);
    void HideGiftParticle();
    void ShowRateUs(bool isActive) { ShowWithMenuAnimation(rateUsMenu.get(), isActive); }
    // A developer's grant: nothing in the game is bound to it.
    void AddApple();
    void AppleSetActive(bool isActive);

private:
    CanvasCameraFollower _camera;
    engine::RoutineHandle _hideGift;
};

class PlayFX : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> _diamondParticleEffect;

    static PlayFX* Instance();
    void PlayDiamondParticle(engine::Vector3 position);

    void Awake() override;
    void OnDestroy() override;
};
