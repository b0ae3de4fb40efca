/*
 * Runs a revive offer against a clock that stops while a rewarded ad is being fetched. OnEnable
 * resets the state and starts the countdown; a press stops it and hands over to the request, and
 * Update polls that request to decide whether the clock resumes. A reward closes the menu and
 * calls ReviveMode, while refusal and time-out go to the subclass. closed_ is the shared latch:
 * once set, late presses, ad results and polls are ignored until the next OnEnable.
 */
#include "gameplay/runend/CountdownReviveOffer.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/sound/SoundController.h"
#include "core/utils/Utils.h"
#include "gameplay/GameplaySupport.h"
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

// Kills the running tween first, since the loop never ends by itself and a second one would fight
// over the same scale. The scale is then reset because a killed tween can leave it anywhere
// between the two values.
void Pulse(engine::Transform* t, float from, float to, float duration) {
    engine::DOKill(t);
    t->set_localScale({from, from, 1});
    engine::DOScale(t, to, duration).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

// Both countdown offers report under the challenge event names.
void Event(AnalyticsEvent e) {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) analytics->FirebaseAnalyticEvent(e);
}

}  // namespace

void CountdownReviveOffer::Start() {
    engine::Ref<CountdownReviveOffer> self(this);
    // Both looks of the ad button share one handler; Init shows one of them per opening.
    auto revive = [self] {
        if (self) self->ReviveBtnPressed();
    };
    OnButtonPressed(reviveBtn.get(), revive);
    OnButtonPressed(continueBtn.get(), revive);
    OnButtonPressed(noThanksBtn.get(), [self] {
        if (self) self->Refuse();
    });
}

void CountdownReviveOffer::OnEnable() {
    closed_ = false;
    waiting_ = false;
    adShown_ = false;
    offer_.Cancel();
    if (noThanksBtn) noThanksBtn->gameObject()->SetActive(false);
    const RcScriptable* rc = Rc();
    reviveTimer = rc ? static_cast<float>(rc->reviveTime) : kDefaultReviveTime;
    // A countdown that cannot run would leave the player without an offer.
    if (!(reviveTimer > 0)) reviveTimer = kDefaultReviveTime;
    Countdown(reviveTimer);
    Init();
    // Called last, so a mode's override finds the countdown started and the buttons set up.
    OnOpened();
}

void CountdownReviveOffer::OnDisable() {
    // A completion after the offer closed pays nothing.
    closed_ = true;
    waiting_ = false;
    offer_.Cancel();
    StopTicking();
}

void CountdownReviveOffer::Update() {
    if (!waiting_ || closed_) return;
    const AdsManager* ads = AdsManager::FindInstance();
    // Looked at before the pending check, so an ad still on screen in the frame the request
    // settles counts as shown.
    if (ads && ads->isAdShowing()) adShown_ = true;
    if (offer_.pending()) return;
    waiting_ = false;
    // The waiting overlay gave up on the ad: the countdown goes on from where it stopped.
    if (!adShown_) Countdown(_time);
}

// Starts or resumes at the given seconds, with reviveTimer passed separately as the full length.
// Stopped at 7 of 10, it goes on with a start of 7 and a length of 10. Each tick stores its
// seconds in _time, which is what a resume reads.
void CountdownReviveOffer::Countdown(float from) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayTimerSound();
    if (pulseTimerText_ && timerTxt) Pulse(timerTxt->transform(), 0, 1.1f, 0.5f);
    engine::Ref<CountdownReviveOffer> self(this);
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
            if (self) self->CountdownEnded();
        });
}

// Ends what Countdown started: the timer, its sound and the pulse of the text. _time is left alone
// so that the countdown can resume from it.
void CountdownReviveOffer::StopTicking() {
    _timer.StopCoroutine();
    if (SoundController* sound = SoundController::Instance()) sound->StopTimerSound();
    if (timerTxt) engine::DOKill(timerTxt->transform());
}

void CountdownReviveOffer::Init() {
    engine::Ref<CountdownReviveOffer> self(this);
    Timer::Schedule(this, gameplay::RefusalDelay(), [self] {
        if (self && self->noThanksBtn) self->noThanksBtn->gameObject()->SetActive(true);
    });
    const RcScriptable* rc = Rc();
    // Without a remote record the reviveBtn look is used.
    const bool change = rc && rc->changeRevive.changeRevive;
    if (continueBtn) continueBtn->gameObject()->SetActive(change);
    if (reviveBtn) reviveBtn->gameObject()->SetActive(!change);
    engine::Button* shown = change ? continueBtn.get() : reviveBtn.get();
    if (shown) Pulse(shown->transform(), 1, 1.1f, 0.8f);
}

void CountdownReviveOffer::ReviveBtnPressed() {
    // One still being fetched or showing keeps the button quiet.
    if (closed_ || offer_.pending()) return;
    BeforeAdRequest();
    // Checked before anything is stopped, so an offline press leaves the countdown running.
    if (!Utils::CheckInternet(true)) return;
    offer_.Cancel();
    // An earlier ad closed without its reward may have left this true, and Update would then not
    // resume the countdown after a failed fetch.
    adShown_ = false;
    StopTicking();
    engine::Ref<CountdownReviveOffer> self(this);
    // The overlay's time-out tells the player no ad came before the countdown goes on.
    waiting_ = offer_.Request(
        [self] {
            if (!self || self->closed_) return;
            // Closing comes first because it sets closed_, so a second completion returns above
            // and the run is revived once.
            self->CloseMenu();
            self->ReviveMode();
        },
        {}, AdTypeEnum::Rewarded, true);
    if (!waiting_) {
        engine::Log::Warning("[Revive] No rewarded ad could be asked for; the countdown goes on.");
        Countdown(_time);
        return;
    }
    // Reached when the request was accepted, so failed attempts are not reported.
    Event(AnalyticsEvent::Challenge_Revive_Ad);
}

void CountdownReviveOffer::CloseMenu() {
    closed_ = true;
    waiting_ = false;
    StopTicking();
    if (MenuController* menus = MenuController::Instance()) menus->CloseMenu(true);
}

// The result lets a subclass run its refusal steps once, even if the button and the time-out both
// arrive. The menu is not closed here; that is left to the caller.
bool CountdownReviveOffer::EndForRefusal() {
    if (closed_) return false;
    closed_ = true;
    waiting_ = false;
    offer_.Cancel();
    StopTicking();
    Event(AnalyticsEvent::Challenge_No_Thanks);
    return true;
}
