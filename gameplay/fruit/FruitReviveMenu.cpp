#include "gameplay/fruit/FruitReviveMenu.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/sound/SoundController.h"
#include "core/utils/Utils.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

const RcScriptable* Rc() {
    const GameManager* manager = gameplay::Manager();
    return manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
}

void Pulse(engine::Transform* t, float from, float to, float duration) {
    engine::DOKill(t);
    t->set_localScale({from, from, 1});
    engine::DOScale(t, to, duration).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void Event(AnalyticsEvent e) {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) analytics->FirebaseAnalyticEvent(e);
}

}  // namespace

void FruitReviveMenu::Start() {
    OnButtonPressed(reviveBtn.get(), [this] { ReviveBtnPressed(); });
    OnButtonPressed(continueBtn.get(), [this] { ReviveBtnPressed(); });
    OnButtonPressed(noThanksBtn.get(), [this] { NoThanks(true); });
}

void FruitReviveMenu::OnEnable() {
    closed_ = false;
    waiting_ = false;
    adShown_ = false;
    offer_.Cancel();
    if (noThanksBtn) noThanksBtn->gameObject()->SetActive(false);
    if (const RcScriptable* rc = Rc()) reviveTimer = static_cast<float>(rc->reviveTime);
    if (reviveTimer <= 0) reviveTimer = 10;
    Countdown(reviveTimer);
    Init();
    if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->ActiveMainBg(false);
}

void FruitReviveMenu::OnDisable() {
    // A completion after the offer closed pays nothing.
    offer_.Cancel();
    _timer.StopCoroutine();
    if (SoundController* sound = SoundController::Instance()) sound->StopTimerSound();
    if (timerTxt) engine::DOKill(timerTxt->transform());
}

void FruitReviveMenu::Update() {
    // The waiting overlay gave up on the ad: the countdown goes on from where it stopped.
    if (waiting_ && !offer_.pending() && !closed_) {
        waiting_ = false;
        // An ad that showed and closed without its reward leaves the offer waiting for a choice.
        if (!adShown_) Countdown(_time);
    }
}

void FruitReviveMenu::Countdown(float from) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayTimerSound();
    if (timerTxt) Pulse(timerTxt->transform(), 0, 1.1f, 0.5f);
    engine::Ref<FruitReviveMenu> self(this);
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
            if (self) self->NoThanks(self->ShowAdAfterTimeOver());
        });
}

bool FruitReviveMenu::ShowAdAfterTimeOver() const {
    const RcScriptable* rc = Rc();
    return rc ? rc->showAdAfterTimeOver : true;
}

void FruitReviveMenu::Init() {
    const RcScriptable* rc = Rc();
    engine::Ref<FruitReviveMenu> self(this);
    Timer::Schedule(this, gameplay::RefusalDelay(), [self] {
        if (self && self->noThanksBtn) self->noThanksBtn->gameObject()->SetActive(true);
    });
    const bool change = rc && rc->changeRevive.changeRevive;
    if (continueBtn) continueBtn->gameObject()->SetActive(change);
    if (reviveBtn) reviveBtn->gameObject()->SetActive(!change);
    engine::Button* shown = change ? continueBtn.get() : reviveBtn.get();
    if (shown) Pulse(shown->transform(), 1, 1.1f, 0.8f);
}

void FruitReviveMenu::ReviveBtnPressed() {
    if (closed_) return;
    // An ad that showed and was closed before its reward pays nothing more: the player may
    // ask again. One still being fetched keeps the button quiet.
    if (offer_.pending() && !adShown_) return;
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    if (fruit) fruit->ActiveMainBg(true);
    if (!Utils::CheckInternet(true)) return;
    offer_.Cancel();
    adShown_ = false;
    _timer.StopCoroutine();
    if (timerTxt) engine::DOKill(timerTxt->transform());
    if (SoundController* sound = SoundController::Instance()) sound->StopTimerSound();
    engine::Ref<FruitReviveMenu> self(this);
    waiting_ = offer_.Request(
        [self] {
            if (!self || self->closed_) return;
            self->CloseMenu();
            if (FruitGamePlayManager* f = FruitGamePlayManager::FindInstance()) f->Revive();
        },
        [self] {
            if (self) self->adShown_ = true;
        });
    if (!waiting_) {
        engine::Log::Warning("[FruitReviveMenu] No rewarded ad could be asked for; the countdown goes on.");
        Countdown(_time);
        return;
    }
    Event(AnalyticsEvent::Challenge_Revive_Ad);
}

void FruitReviveMenu::CloseMenu() {
    closed_ = true;
    waiting_ = false;
    _timer.StopCoroutine();
    if (SoundController* sound = SoundController::Instance()) sound->StopTimerSound();
    if (MenuController* menus = MenuController::Instance()) menus->CloseMenu(true);
}

void FruitReviveMenu::NoThanks(bool value) {
    if (closed_) return;
    closed_ = true;
    waiting_ = false;
    offer_.Cancel();
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    if (fruit) fruit->ActiveMainBg(false);
    if (SoundController* sound = SoundController::Instance()) sound->StopTimerSound();
    Event(AnalyticsEvent::Challenge_No_Thanks);
    _timer.StopCoroutine();
    if (fruit && fruit->RefusalShowsInterstitial() && value) {
        if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    }
    if (fruit) fruit->ShowGameOver();
}
