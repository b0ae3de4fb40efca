#include "gameplay/challenge/ReviveMenuChallenge.h"

#include <cmath>
#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/sound/SoundController.h"
#include "core/utils/Utils.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

const RcScriptable* Rc() {
    const GameManager* manager = gameplay::Manager();
    return manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
}

void Event(AnalyticsEvent e) {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) analytics->FirebaseAnalyticEvent(e);
}

void TimerSound(bool on) {
    SoundController* sound = SoundController::Instance();
    if (!sound) return;
    if (on) {
        sound->PlayTimerSound();
    } else {
        sound->StopTimerSound();
    }
}

}  // namespace

void ReviveMenuChallenge::Start() {
    engine::Ref<ReviveMenuChallenge> self(this);
    auto revive = [self] {
        if (self) self->ReviveBtnPressed();
    };
    OnButtonPressed(reviveBtn.get(), revive);
    OnButtonPressed(continueBtn.get(), revive);
    OnButtonPressed(noThanksBtn.get(), [self] {
        if (self) self->NoThanks();
    });
}

void ReviveMenuChallenge::OnEnable() {
    closed_ = false;
    waiting_ = false;
    offer_.Cancel();
    if (noThanksBtn) noThanksBtn->gameObject()->SetActive(false);
    const RcScriptable* rc = Rc();
    reviveTimer = rc ? static_cast<float>(rc->reviveTime) : kDefaultReviveTime;
    // A countdown that cannot run would leave the player without an offer.
    if (!(reviveTimer > 0)) reviveTimer = kDefaultReviveTime;
    Countdown(reviveTimer);
    Init();
    std::shared_ptr<engine::Sprite> knife = engine::SpriteRegistry::Get("knife/" + GameManager::SelectedKnife());
    if (!knife) knife = engine::SpriteRegistry::Get("knife/default");
    UpdateKnifeImage(std::move(knife));
}

void ReviveMenuChallenge::OnDisable() {
    closed_ = true;
    waiting_ = false;
    offer_.Cancel();
    _timer.StopCoroutine();
    TimerSound(false);
}

void ReviveMenuChallenge::Update() {
    // The waiting overlay gave up on the ad: the countdown goes on from where it stopped.
    if (waiting_ && !offer_.pending() && !closed_) {
        waiting_ = false;
        Countdown(_time);
    }
}

void ReviveMenuChallenge::Countdown(float from) {
    TimerSound(true);
    engine::Ref<ReviveMenuChallenge> self(this);
    _timer.CalculateTimer(
        this, reviveTimer, from,
        [self](float seconds) {
            if (!self) return;
            self->_time = seconds;
            if (self->timerTxt) self->timerTxt->set_text(std::to_string(static_cast<int>(seconds)));
        },
        [self](float fraction) {
            if (self && self->adTimerImage) self->adTimerImage->set_fillAmount(fraction);
        },
        [self] {
            if (self) self->NoThanks();
        });
}

void ReviveMenuChallenge::Init() {
    const RcScriptable* rc = Rc();
    const float delay = rc ? rc->changeRevive.noThanksDelayTime : 0;
    engine::Ref<ReviveMenuChallenge> self(this);
    Timer::Schedule(this, delay, [self] {
        if (self && self->noThanksBtn) self->noThanksBtn->gameObject()->SetActive(true);
    });
    const bool change = rc && rc->changeRevive.changeRevive;
    if (continueBtn) continueBtn->gameObject()->SetActive(change);
    if (reviveBtn) reviveBtn->gameObject()->SetActive(!change);
    engine::Button* shown = change ? continueBtn.get() : reviveBtn.get();
    if (!shown) return;
    engine::Transform* t = shown->transform();
    engine::DOKill(t);
    t->set_localScale({1, 1, 1});
    engine::DOScale(t, 1.1f, 0.8f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void ReviveMenuChallenge::ReviveBtnPressed() {
    if (closed_ || offer_.pending()) return;
    if (!Utils::CheckInternet(true)) return;
    _timer.StopCoroutine();
    engine::Ref<ReviveMenuChallenge> self(this);
    waiting_ = offer_.Request([self] {
        if (!self || self->closed_) return;
        self->CloseMenu();
        if (ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance()) mode->Revive();
    });
    if (!waiting_) {
        engine::Log::Warning("[ReviveMenuChallenge] No rewarded ad could be asked for; the countdown goes on.");
        Countdown(_time);
        return;
    }
    Event(AnalyticsEvent::Challenge_Revive_Ad);
}

void ReviveMenuChallenge::CloseMenu() {
    closed_ = true;
    waiting_ = false;
    TimerSound(false);
    _timer.StopCoroutine();
    if (MenuController* menus = MenuController::Instance()) menus->CloseMenu(true);
}

void ReviveMenuChallenge::NoThanks() {
    if (closed_) return;
    closed_ = true;
    waiting_ = false;
    offer_.Cancel();
    TimerSound(false);
    Event(AnalyticsEvent::Challenge_No_Thanks);
    _timer.StopCoroutine();
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    if (MenuController* menus = MenuController::Instance()) menus->SwitchMenu(MenuType::GameOver);
}

void ReviveMenuChallenge::UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite) {
    if (knifeImage && sprite) knifeImage->set_sprite(std::move(sprite));
}
