#pragma once
// The challenge mode's revive offer (answers Revive in scene 3): a countdown from the remote
// revive time, an ad button in one of two looks and, after a remote delay, a refusal. While
// the ad is fetched the countdown waits; if the waiting overlay gives up it goes on from the
// whole seconds that were left. One rewarded request per offer: a completion that arrives
// after the refusal, after the countdown ran out or for a second press revives nothing.
// Every refusal shows an interstitial and leads to the game-over screen.
#include <memory>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/timing/Timer.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class ReviveMenuChallenge : public Menu {
public:
    static constexpr float kDefaultReviveTime = 10;

    engine::Ref<engine::Image> adTimerImage;
    engine::Ref<engine::Image> knifeImage;
    engine::Ref<engine::Button> reviveBtn;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Text> timerTxt;
    float reviveTimer = kDefaultReviveTime;
    Timer _timer;
    float _time = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init();
    void ReviveBtnPressed();
    void NoThanks();
    void CloseMenu();
    void UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite);

    bool adPending() const { return offer_.pending(); }
    bool offerOpen() const { return !closed_; }

private:
    void Countdown(float from);

    RewardedOffer offer_;
    bool waiting_ = false;  // an ad was asked for and the countdown waits on it
    bool closed_ = true;    // revived or refused: this opening is over
};
