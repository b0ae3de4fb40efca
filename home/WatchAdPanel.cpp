/*
 * Wires one button to closing the panel and the other to requesting a rewarded ad, with the offer
 * object holding the request. WatchAd reports its event before the internet check, so taps made
 * offline are counted too.
 */
#include "home/WatchAdPanel.h"

#include <string>

#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace {

void ClosePanel() {
    // Closes only while the controller's type is still WatchAd, so a late ad callback does not
    // shut another popup.
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (popups && popups->Type() == MenuType::WatchAd) popups->CloseMenu(true);
}

}  // namespace

void WatchAdPanel::Start() {
    OnButtonPressed(closeButton.get(), [] { ClosePanel(); });
    engine::Ref<WatchAdPanel> self(this);
    OnButtonPressed(watchAdButtonForGift.get(), [self] {
        if (self) self->WatchAd();
    });
}

void WatchAdPanel::OnDisable() { _offer.Cancel(); }

void WatchAdPanel::ShowPanel(int gift) {
    if (watchAdGiftText) watchAdGiftText->set_text(std::to_string(gift));
}

void WatchAdPanel::WatchAd() {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::AddAppleWithAdGiftMenu);
    if (!Utils::CheckInternet(true)) return;
    _offer.Request({}, [] { ClosePanel(); });
}
