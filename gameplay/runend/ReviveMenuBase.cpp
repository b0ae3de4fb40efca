/*
 * Sells one revive per opening, for apples or for a rewarded ad, or accepts a refusal. OnEnable
 * opens the offer and draws its price; EndOffer clears _offerOpen and cancels the ad request, and
 * the button handlers test that flag before acting. Both payments end in virtual steps,
 * ReviveWithApples and AdShowComplete, through which a subclass can revive another kind of run.
 */
#include "gameplay/runend/ReviveMenuBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "core/utils/Utils.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

int ReviveMenuBase::PriceFor(int base, int percent) {
    // The sum is done in 64 bits so that a large base cannot overflow before the clamp. For base
    // 40, -15 percent gives 40 - 6 = 34, and 19 percent gives 40 + 7 = 47, as 7.6 loses its
    // fraction.
    const int64_t price = int64_t{base} + int64_t{base} * percent / 100;
    return static_cast<int>(std::clamp<int64_t>(price, 0, INT32_MAX));
}

int ReviveMenuBase::GetRandomWithPercent(int baseValue) {
    // The upper bound of Range is exclusive, so the +1 lets 19 percent be drawn.
    return PriceFor(baseValue, engine::Random::Range(kSpreadLow, kSpreadHigh + 1));
}

void ReviveMenuBase::Start() {
    engine::Ref<ReviveMenuBase> self(this);
    OnButtonPressed(continueBtn.get(), [self] {
        if (self) self->ContinueBtn();
    });
    OnButtonPressed(noThanksBtn.get(), [self] {
        if (self) self->NoThanks();
    });
    OnButtonPressed(appleBtn.get(), [self] {
        if (self) self->AppleBtnPressed();
    });
}

void ReviveMenuBase::OnEnable() {
    _offerOpen = true;
    // Drops a request left from an earlier opening, so its ad cannot pay for this offer.
    _offer.Cancel();
    GameManager* manager = GameManager::Instance();
    _gameManager = engine::Ref<GameManager>(manager);
    const RcScriptable* rc = manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
    // A missing or non-positive remote price falls back to 40 before the random spread is applied.
    _spendApple = GetRandomWithPercent(rc && rc->reviveApple > 0 ? rc->reviveApple : kDefaultPrice);
    if (appleTxt) appleTxt->set_text(std::to_string(_spendApple));
    Init();
}

// Covers a screen that is disabled without one of its own buttons being pressed.
void ReviveMenuBase::OnDisable() { EndOffer(); }

void ReviveMenuBase::EndOffer() {
    _offerOpen = false;
    _offer.Cancel();
}

void ReviveMenuBase::Init() {
    if (noThanksBtn) noThanksBtn->gameObject()->SetActive(false);
    const float delay = gameplay::RefusalDelay();
    // The menu or the button may be gone when the delay ends, so both are tested then.
    engine::Ref<ReviveMenuBase> self(this);
    Delay::Create(this).Wait(delay, [self] {
        if (self && self->noThanksBtn) self->noThanksBtn->gameObject()->SetActive(true);
    });
}

void ReviveMenuBase::AppleBtnPressed() {
    if (!_offerOpen) return;
    // Too few apples leaves the offer open at the same price, so the player can buy some and press
    // again.
    if (GameManager::Apple() < _spendApple) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::AppleShop);
        return;
    }
    GameManager::set_Apple(GameManager::Apple() - _spendApple);
    // Ended before the revive, so neither another press nor a late ad can pay a second time.
    // CloseMenu ends it again, which changes nothing.
    EndOffer();
    ReviveWithApples();
    CloseMenu();
}

void ReviveMenuBase::ContinueBtn() {
    // Without a connection the offer stays open, and the apple button still works.
    if (!_offerOpen || !Utils::CheckInternet(true)) return;
    engine::Ref<ReviveMenuBase> self(this);
    _offer.Request(
        [self] {
            if (!self || !self->_offerOpen) return;
            self->EndOffer();
            self->AdShowComplete();
        },
        {}, AdTypeEnum::Rewarded, true);
}

void ReviveMenuBase::CloseMenu() {
    EndOffer();
    if (MenuController* menus = MenuController::Instance()) menus->CloseMenu(true);
}

void ReviveMenuBase::AdShowComplete() {
    CloseMenu();
    if (GamePlayManager* wave = GamePlayManager::Instance()) wave->Revive();
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) {
        const int w = GameData::Wave();
        const std::string& difficulty = GamePlayManager::LastDifficulty();
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::ReviveWithAd);
        analytics->LevelReviveCustom(w, difficulty, "WithAd");
        analytics->LevelRewardedWatched(w, difficulty, "Revive");
    }
}

void ReviveMenuBase::ReviveWithApples() {
    if (GamePlayManager* wave = GamePlayManager::Instance()) wave->Revive();
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->LevelReviveCustom(GameData::Wave(), GamePlayManager::LastDifficulty(), "Currency");
}

void ReviveMenuBase::CountRefusal() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // isReadyNoThanksAd is read only after this call, which gets the chance to update it for the
    // current refusal.
    manager->CheckShowNoThankAd();
    if (!manager->isReadyNoThanksAd) return;
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    manager->isReadyNoThanksAd = false;
    // Makes RestartInterstitial skip its own ad at the next run start, so a refusal ad is not
    // followed at once by a restart ad.
    manager->isShowNoThanksAd = true;
}

void ReviveMenuBase::NoThanks() {
    if (offerOpen()) RefuseWaveRevive();
}

void ReviveMenuBase::RefuseWaveRevive() {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::NoThanksBtnClick);
    // The offer is closed before the run's end opens its next screen.
    CloseMenu();
    if (GamePlayManager* wave = GamePlayManager::Instance()) {
        wave->ShowKnifeUnlockAndGameOver();
    } else {
        engine::Log::Warning("[Revive] No wave mode to end the run.");
    }
    CountRefusal();
}
