#pragma once
// The fruit mode's revive offer after a bomb: a countdown, an ad button that revives once
// the rewarded ad was watched, and a refusal that leads to game over. While the ad is being
// fetched the countdown waits; when the waiting overlay gives up it resumes where it stood.
// An ad closed before its reward leaves the offer without a countdown; the player may ask
// for another ad or refuse.
#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/timing/Timer.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class FruitReviveMenu : public Menu {
public:
    engine::Ref<engine::Image> adTimerImage;
    engine::Ref<engine::Image> knifeImage;
    engine::Ref<engine::Text> timerTxt;
    engine::Ref<engine::Button> reviveBtn;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Button> noThanksBtn;
    float reviveTimer = 10;
    Timer _timer;
    float _time = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ReviveBtnPressed();
    void NoThanks(bool value);
    void Init();
    void CloseMenu();

private:
    void Countdown(float from);
    bool ShowAdAfterTimeOver() const;

    RewardedOffer offer_;
    bool waiting_ = false;  // an ad was asked for and the countdown waits on it
    bool closed_ = false;   // revived or refused: this opening is over
    bool adShown_ = false;  // the asked-for ad is showing or was shown
};
