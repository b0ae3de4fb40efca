/*
 * Keeps the stored count of ads left, turns the last one into ad-free time, and drives the dialog
 * that shows the progress. The count runs down while the slider runs up, so the bar's target is
 * the difference from kAdsPerGrant. The static methods need no open dialog and the store panel
 * calls them directly. In the dialog, a reward reaches OnAdWatched, which counts first so that the
 * bar and the opener's callback read the new value.
 */
#include "ads/RemoveAdsMenu.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/dialogs/CongratulationsMenu.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Slider.h"

int RemoveAdsMenu::RemainingAds() {
    const int count = GameData::RemoveAdCount();
    if (count >= 1 && count <= kAdsPerGrant) return count;
    engine::Log::Warningf("[Ads] Stored ads-to-watch count {} is out of range; {} is used.", count, kAdsPerGrant);
    // The repaired value is written back, so the next read finds it in range and doesn't warn
    // again.
    GameData::set_RemoveAdCount(kAdsPerGrant);
    return kAdsPerGrant;
}

bool RemoveAdsMenu::CountWatchedAd() {
    // From a stored 3, the first two ads leave 2 and then 1; the third makes this 0, which
    // restores 3 and grants the time.
    const int left = RemainingAds() - 1;
    if (left > 0) {
        GameData::set_RemoveAdCount(left);
        return false;
    }
    GameData::set_RemoveAdCount(kAdsPerGrant);
    AdsManager::GrantAdFreeTime(engine::TimeSpan::FromMinutes(kGrantMinutes));
    return true;
}

void RemoveAdsMenu::ShowGranted(bool replaceTop) {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return;
    const auto configure = [](Menu* menu) {
        if (auto* dialog = dynamic_cast<CongratulationsMenu*>(menu)) dialog->ShowMenu(kGrantMinutes, {});
    };
    if (replaceTop) popups->SwitchMenu(MenuType::Congratulation, configure);
    else popups->OpenMenu(MenuType::Congratulation, configure);
}

void RemoveAdsMenu::Start() {
    engine::Ref<RemoveAdsMenu> self(this);
    OnButtonPressed(watchAdsBtn.get(), [self] {
        if (self) self->WatchAd();
    });
    OnButtonPressed(noThanksBtn.get(), [] {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    });
}

void RemoveAdsMenu::OnEnable() {
    SliderUpdate();
    if (infoText) infoText->SetWordID(WordIDs::RemoveAdsInfoID, {std::to_string(kAdsPerGrant), std::to_string(kGrantMinutes)});
}

void RemoveAdsMenu::OnDisable() {
    _slide.Kill();
    // A closed dialog's offer is over: a late completion pays nothing.
    _offer.Cancel();
}

void RemoveAdsMenu::SliderUpdate() {
    if (!fillImage) return;
    // The earlier slide is stopped first so that two tweens don't drive one slider. With 2 ads
    // left the new target is 3 - 2 = 1.
    _slide.Kill();
    engine::Ref<engine::Slider> slider = fillImage;
    _slide = engine::DOValue(fillImage.get(), static_cast<float>(kAdsPerGrant - RemainingAds()), kSliderSeconds)
                 .OnComplete([slider] {
                     // A grant just happened: the bar starts over.
                     if (slider && RemainingAds() == kAdsPerGrant) slider->set_value(0);
                 });
}

void RemoveAdsMenu::WatchAd() {
    engine::Ref<RemoveAdsMenu> self(this);
    _offer.Request([self] {
        if (self) self->OnAdWatched();
    });
}

void RemoveAdsMenu::OnAdWatched() {
    const bool granted = CountWatchedAd();
    SliderUpdate();
    if (_callback) _callback();
    // This dialog gives way to the confirmation, whereas the store panel passes false and opens it
    // without replacing a popup.
    if (granted) ShowGranted(true);
}
