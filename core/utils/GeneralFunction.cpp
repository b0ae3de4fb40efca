/*
 * Shows and hides menus, keeps long-lived canvases on the current main camera, and runs the gift
 * display. GeneralFunction and BaseCanvas each own a CanvasCameraFollower, which listens for scene
 * loads from Awake until OnDestroy. A singleton that is removing itself registers no listener, so
 * its Stop finds a zero id and does nothing. PlayFX moves one shared particle system and plays it.
 */
#include "core/utils/GeneralFunction.h"

#include <limits>

#include "core/timing/Delay.h"
#include "core/GameManager.h"
#include "core/menu/MenuTweening.h"
#include "core/SceneInstance.h"
#include "core/menu/TweenUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"

void ShowWithMenuAnimation(engine::GameObject* target, bool isActive) {
    if (!target) return;
    if (isActive) {
        target->SetActive(true);
        return;
    }
    // A target that is not visible has no exit to play, so its own active flag is left as it is.
    if (!target->activeInHierarchy()) return;
    if (auto* menuTween = target->GetComponent<MenuTweening>()) {
        menuTween->SetDisableGameobject(false);
        return;
    }
    if (auto* tween = target->GetComponent<TweenUI>()) {
        engine::Ref<engine::GameObject> ref(target);
        // The exit takes time, so the callback checks that the target still exists before
        // deactivating it.
        tween->HandleOnDisable([ref] {
            if (ref) ref->SetActive(false);
        });
        return;
    }
    target->SetActive(false);
}

// Call Stop before calling this again: listener_ holds one id, and a second Follow would overwrite
// the first.
void CanvasCameraFollower::Follow(engine::Behaviour* owner) {
    engine::Ref<engine::Behaviour> ref(owner);
    listener_ = engine::SceneManager::AddSceneLoaded([ref](int) {
        engine::Canvas* canvas = ref ? ref->GetComponent<engine::Canvas>() : nullptr;
        if (canvas) canvas->set_worldCamera(engine::Camera::main());
    });
}

void CanvasCameraFollower::Stop() {
    if (listener_ != 0) engine::SceneManager::RemoveSceneLoaded(listener_);
    listener_ = 0;
}

void GeneralFunction::Awake() {
    Singleton<GeneralFunction>::Awake();
    if (!removingSelf()) _camera.Follow(this);
}

void GeneralFunction::OnDestroy() {
    _camera.Stop();
    Singleton<GeneralFunction>::OnDestroy();
}

void BaseCanvas::Awake() {
    Singleton<BaseCanvas>::Awake();
    if (removingSelf()) return;
    if (appleTxt) appleTxt->set_text(std::to_string(GameManager::Apple()));
    _camera.Follow(this);
}

void BaseCanvas::OnDestroy() {
    _camera.Stop();
    Singleton<BaseCanvas>::OnDestroy();
}

void BaseCanvas::ShowGiftImage(int n) {
    if (giftImage) giftImage->SetActive(true);
    if (giftText) giftText->set_text("You got " + std::to_string(n) + " Apples");
    if (giftPrefab) engine::Instantiate(giftPrefab, transform());
    Delay gift = Delay::Create(this);
    // Restarts the countdown: a second gift 1.5 seconds after the first hides at 3.5 seconds, not
    // at 2.
    if (_hideGift) StopCoroutine(_hideGift);
    gift.Wait(kGiftSeconds, [this] { HideGiftParticle(); });
    _hideGift = gift.lastRoutine();
}

void BaseCanvas::HideGiftParticle() {
    if (giftImage) giftImage->SetActive(false);
}

void BaseCanvas::AddApple() {
    const int apples = GameManager::Apple();
    // The room left is compared before adding, because signed overflow is undefined: with 300
    // left, 300 is added instead of 1000.
    const int room = std::numeric_limits<int>::max() - apples;
    GameManager::set_Apple(apples + (room < kAppleGrant ? room : kAppleGrant));
    engine::PlayerPrefs::Save();
}

void BaseCanvas::AppleSetActive(bool isActive) {
    if (!appleTxt) return;
    // The parent is switched, so whatever sits beside the label goes with it.
    if (engine::Transform* parent = appleTxt->transform()->parent()) parent->gameObject()->SetActive(isActive);
}

PlayFX* PlayFX::Instance() { return SceneInstance<PlayFX>::Get(); }

void PlayFX::Awake() { SceneInstance<PlayFX>::Register(this); }

void PlayFX::OnDestroy() { SceneInstance<PlayFX>::Unregister(this); }

void PlayFX::PlayDiamondParticle(engine::Vector3 position) {
    if (!_diamondParticleEffect) return;
    _diamondParticleEffect->transform()->set_position(position);
    _diamondParticleEffect->Play();
}
