#pragma once
// The store menu's ad-free panel: the number of rewarded ads still to watch for the next
// 20 minutes without ads, and while ad-free time runs, its countdown (hours shown when
// there are any). Each ad watched here counts once, only when the network reported the
// reward; the third grants the ad-free time at once.
#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class IAPMenu : public Menu {
public:
    engine::Ref<engine::Button> removeAdByAd;
    engine::Ref<engine::Text> remainingAdTxt;
    engine::Ref<engine::Text> remainingTimeTxt;
    engine::Ref<engine::GameObject> removeAdByAdBg1;  // button state
    engine::Ref<engine::GameObject> removeAdByAdBg2;  // timer state
    engine::Ref<engine::Button> closeBtn;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Closes the top popup and offers an interstitial (also the back key on this menu).
    void CloseBtn();
    void WatchAd();
    // The pending rewarded request of the watch button.
    const RewardedOffer& offer() const { return _offer; }

private:
    void ShowTimerState(bool timer);
    void ShowCount();
    void OnAdWatched();

    RewardedOffer _offer;
};
