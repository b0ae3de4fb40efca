#pragma once
// A revive offer with a countdown (the challenge and fruit scenes): the countdown runs from
// the remote revive time, an ad button in one of two looks and, after a remote delay, a
// refusal. While the ad is fetched the countdown waits; if the waiting overlay gives up it
// goes on from the whole seconds that were left. An ad closed before its reward leaves the
// offer without a countdown until the player asks again or refuses. One rewarded request
// per offer: a completion after the refusal, after the countdown ran out or for a second
// press revives nothing. The modes supply what a revive and a refusal do.
#include <memory>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/timing/Timer.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CountdownReviveOffer : public Menu {
public:
    static constexpr float kDefaultReviveTime = 10;

    engine::Ref<engine::Image> adTimerImage;
    engine::Ref<engine::Image> knifeImage;
    engine::Ref<engine::Text> timerTxt;
    engine::Ref<engine::Button> reviveBtn;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Button> noThanksBtn;
    float reviveTimer = kDefaultReviveTime;
    Timer _timer;
    float _time = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init();
    void ReviveBtnPressed();
    void CloseMenu();

    bool adPending() const { return offer_.pending(); }
    bool offerOpen() const { return !closed_; }

protected:
    // The mode's side of each step.
    virtual void OnOpened() {}
    virtual void BeforeAdRequest() {}
    virtual void ReviveMode() = 0;
    virtual void Refuse() = 0;           // the refusal button
    virtual void CountdownEnded() = 0;   // the countdown reached zero

    // Ends the offer for a refusal: no revive after it, the countdown and its sound stop and
    // the refusal event is sent. False when the offer had already ended.
    bool EndForRefusal();
    void Countdown(float from);

    bool pulseTimerText_ = false;  // the seconds beat while they run

private:
    void StopTicking();

    RewardedOffer offer_;
    bool waiting_ = false;  // an ad was asked for and the countdown waits on it
    bool closed_ = true;    // revived or refused: this opening is over
    bool adShown_ = false;  // a full-screen ad was seen on screen while waiting
};
