#pragma once
// The popup layer: placed once and kept across scene loads, it owns the popups that can
// appear over any scene, shows the banner space, the apple button and the gift display,
// and on its first start finishes the game's start-up.
#include <string>

#include "core/menu/BaseMenuController.h"
#include "core/localization/TextPro.h"
#include "platform/engine/Prefab.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class MenuControllerDdl : public BaseMenuController<MenuControllerDdl> {
public:
    static constexpr float kBannerHeight = 150;

    engine::Ref<engine::GameObject> giftImage;
    engine::Ref<TextPro> giftTxt;
    engine::Prefab giftPrefab;
    engine::Ref<engine::GameObject> appleBtn;
    engine::Ref<engine::RectTransform> banner;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the apples just earned for 2 s.
    void ShowGiftImage(int value);
    void AppleSetActive(bool value);
    // The banner space: 150 high, shown while a banner may be on screen.
    void BannerAd();

private:
    void LoadCircleLevels();
    void LoadWaveDifficulty();
    engine::Routine HideGiftAfter(float seconds);

    int sceneLoadedListener_ = 0;
    engine::RoutineHandle hideGift_;
};
