#pragma once
// The progress dialog after each ad watched for ad-free time, until the third: a slider of
// the ads watched so far, the info text, and another watch button. The counter itself and
// the grant live here too, shared with the store panel.
#include <functional>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine
class TextPro;

class RemoveAdsMenu : public Menu {
public:
    static constexpr int kAdsPerGrant = 3;
    static constexpr int kGrantMinutes = 20;
    static constexpr float kSliderSeconds = 0.8f;

    engine::Ref<engine::Button> watchAdsBtn;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Slider> fillImage;  // 0 to 3
    engine::Ref<TextPro> infoText;
    std::function<void()> _callback;

    void Callback(std::function<void()> callback) { _callback = std::move(callback); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void WatchAd();
    void SliderUpdate();

    // Rewarded ads still to watch for the next grant; a stored value out of 1..3 reads as 3.
    static int RemainingAds();
    // Counts one watched ad; the last one of a grant resets the count and grants the ad-free
    // time at once. True when it granted.
    static bool CountWatchedAd();
    // The confirmation of a grant on the popup layer; with replaceTop the top popup gives way.
    static void ShowGranted(bool replaceTop);

private:
    void OnAdWatched();

    RewardedOffer _offer;
    engine::Tween _slide;
};
