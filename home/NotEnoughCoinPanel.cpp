/*
 * Binds the panel's three buttons when it starts and writes the offered amount when ShowPanel is
 * called. The handlers capture nothing and look up the popup controller, analytics and loading
 * panel at the time of the tap.
 */
#include "home/NotEnoughCoinPanel.h"

#include <string>

#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/LoadingPanel.h"
#include "core/utils/Utils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

void NotEnoughCoinPanel::Start() {
    OnButtonPressed(closeBtn.get(), [] {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    });
    OnButtonPressed(playAgainButton.get(), [] {
        MenuControllerDdl* popups = MenuControllerDdl::Instance();
        if (!popups) return;
        popups->CloseMenu(true);
        popups->CloseMenu(true);
    });
    OnButtonPressed(watchAdButton.get(), [] {
        // The tap is counted before the internet check, so taps made offline are recorded as well.
        if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
            analytics->FirebaseAnalyticEvent(AnalyticsEvent::AddAppleWithAdNoEnoughAppleMenu);
        if (!Utils::CheckInternet(true)) return;
        if (LoadingPanel* panel = LoadingPanel::Instance()) panel->StartLoading(true);
    });
}

void NotEnoughCoinPanel::ShowPanel(int coin) {
    if (watchAdCoinText) watchAdCoinText->set_text(std::to_string(coin));
}
