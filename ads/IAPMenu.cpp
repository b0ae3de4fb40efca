/*
 * Swaps the panel between a watch button with its count and a countdown, and runs the rewarded
 * request behind the button. Update reads the timer again on each call, so a grant or an expiry
 * flips the panel without an event. An earned reward comes back through the offer to OnAdWatched,
 * which books it in the counter shared with RemoveAdsMenu and then opens either the grant
 * confirmation or the progress dialog.
 */
#include "ads/IAPMenu.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/RemoveAdsMenu.h"
#include "core/GameData.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

void IAPMenu::Start() {
    engine::Ref<IAPMenu> self(this);
    OnButtonPressed(removeAdByAd.get(), [self] {
        if (self) self->WatchAd();
    });
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtn();
    });
}

void IAPMenu::OnEnable() {
    ShowTimerState(GameData::TemRemoveAd());
    ShowCount();
}

void IAPMenu::OnDisable() { _offer.Cancel(); }

void IAPMenu::Update() {
    const engine::TimeSpan left = Timer::RemindingTimeSpan("RemoveAdTime");
    const bool running = left > engine::TimeSpan::Zero();
    ShowTimerState(running);
    if (running && remainingTimeTxt) remainingTimeTxt->set_text(AdsManager::AdFreeCountdown(left));
}

void IAPMenu::ShowTimerState(bool timer) {
    // Runs from Update too, so SetActive is called only when the state really changes.
    if (removeAdByAdBg2 && removeAdByAdBg2->activeSelf() != timer) removeAdByAdBg2->SetActive(timer);
    if (removeAdByAdBg1 && removeAdByAdBg1->activeSelf() == timer) removeAdByAdBg1->SetActive(!timer);
}

void IAPMenu::ShowCount() {
    if (remainingAdTxt) remainingAdTxt->set_text("x" + std::to_string(RemoveAdsMenu::RemainingAds()));
}

void IAPMenu::CloseBtn() {
    _offer.Cancel();
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
}

void IAPMenu::WatchAd() {
    if (GameData::TemRemoveAd()) return;
    engine::Ref<IAPMenu> self(this);
    _offer.Request([self] {
        if (self) self->OnAdWatched();
    });
}

void IAPMenu::OnAdWatched() {
    const bool granted = RemoveAdsMenu::CountWatchedAd();
    // Drawn after counting: from 2 left the label becomes x1, while the last ad resets the count
    // and it reads x3.
    ShowCount();
    if (granted) {
        RemoveAdsMenu::ShowGranted(false);
        return;
    }
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return;
    engine::Ref<IAPMenu> self(this);
    popups->OpenMenu(MenuType::RemoveAd, [self](Menu* menu) {
        auto* dialog = dynamic_cast<RemoveAdsMenu*>(menu);
        if (!dialog) return;
        // The dialog lowers the same stored count, so it calls back here to keep this panel's
        // label in step.
        dialog->Callback([self] {
            if (self) self->ShowCount();
        });
    });
}
