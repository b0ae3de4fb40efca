#pragma once
// The dialogs that offer a life for a rewarded ad: AddLifeMenu (with an apple button and the
// lives count, closing once the ad is watched) and its home variant AddLifeHome (closing as
// the ad is about to show). Neither grants a life; one pending request each, and a completion
// for a dialog already closed does nothing.
#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "home/HeartBeat.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class AddLifeMenu : public Menu {
public:
    engine::Ref<engine::Button> closeLifeBtn;
    engine::Ref<engine::Button> watchAdLifeBtn;
    engine::Ref<engine::Button> adLifeWithAppleBtn;
    engine::Ref<engine::Text> lifeCount;
    engine::Ref<engine::Text> spendAppleTxt;
    int spentAppleForAddLife = 25;
    engine::Ref<engine::Transform> heart;
    float beatDuration = 0.2f;
    float pauseDuration = 0.5f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void WatchAddLife();
    void AddLifeWithAppleBtn() {}
    void CloseMenu();
    void HeartAnimation();
    bool adPending() const { return _offer.pending(); }

private:
    HeartBeat _heartBeat;
    RewardedOffer _offer;
};

class AddLifeHome : public Menu {
public:
    engine::Ref<engine::Button> closeLifeBtn;
    engine::Ref<engine::Button> watchAdLifeBtn;

    void Start() override;
    void OnDisable() override;

    void WatchAddLife();
    void CloseMenu();
    bool adPending() const { return _offer.pending(); }

private:
    RewardedOffer _offer;
};
