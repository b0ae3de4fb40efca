/*
 * Fills the dialog from one of two record kinds and carries out its buttons. SetData stores the
 * record and sets _isCategory, which Install, Play and ShownName then use to choose the record
 * they read. Both actions send their analytics event, open an address and end in Close, which asks
 * MoreGames to hide the dialog.
 */
#include "CrossPromotion/PlayAndInstallMenu.h"

#include "CrossPromotion/Glide.h"
#include "CrossPromotion/MoreGames.h"
#include "CrossPromotion/MoreGameItemNew.h"
#include "CrossPromotion/StoreLinks.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/url/UrlOpener.h"

namespace {

void Send(AnalyticsEvent event, const std::string& name) {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(event, "GameName", name);
}

}  // namespace

void PlayAndInstallMenu::Start() {
    engine::Ref<PlayAndInstallMenu> self(this);
    // Binds a button to a member function. A button that is not assigned is skipped, and the
    // dialog is tested again at the press because the handler is kept by the button.
    auto wire = [self](engine::Button* button, void (PlayAndInstallMenu::*action)()) {
        if (!button) return;
        Utils::OnButtonPressed(button, [self, action] {
            if (self) (self.get()->*action)();
        });
    };
    wire(installNow.get(), &PlayAndInstallMenu::Install);
    wire(playNow.get(), &PlayAndInstallMenu::Play);
    wire(close.get(), &PlayAndInstallMenu::Close);
    if (installNow) {
        // The button grows to 1.05 in half a second and shrinks back in the next half, so one full
        // pulse takes a second. The loop count of -1 never ends by itself, which is why OnDestroy
        // has to kill the tween.
        engine::DOScale(installNow->transform(), kPulseScale, kPulseSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void PlayAndInstallMenu::OnDestroy() {
    if (installNow) engine::DOKill(installNow->transform());
}

void PlayAndInstallMenu::SetData(const ItemCategoryCard& card) {
    _itemCategoryCard = card;
    // The other record keeps its old values, so this flag must change together with the record or
    // the buttons would act on the previous app.
    _isCategory = true;
    if (nameTxt) nameTxt->set_text(card.nameTxt.title);
    if (descriptionTxt) descriptionTxt->gameObject()->SetActive(false);
    ShowLogo(card.itemLogo.logoUrl, card.itemLogo.logoName);
}

void PlayAndInstallMenu::SetData(const GameItem& item) {
    _itemCard = item;
    _isCategory = false;
    if (nameTxt) nameTxt->set_text(item.gameName);
    if (descriptionTxt) descriptionTxt->gameObject()->SetActive(false);
    ShowLogo(item.logoUrl, "");
}

void PlayAndInstallMenu::ShowLogo(const std::string& url, const std::string& fileName) {
    if (!logo) return;
    Glide::ForDisplay(url, MoreGameItemNew::kCacheFolder, fileName, loading)->SetFadeTime(0)->Into(logo.get())->start();
}

std::string PlayAndInstallMenu::ShownName() const {
    return _isCategory ? _itemCategoryCard.nameTxt.title : _itemCard.gameName;
}

void PlayAndInstallMenu::Install() {
    Send(AnalyticsEvent::MoreGamesInstallNowBtnClick, ShownName());
    // The dialog closes afterwards whether or not a store page could be opened; the result is not
    // used.
    StoreLinks::OpenAppDetails(_isCategory ? _itemCategoryCard.packageName : _itemCard.packageName);
    Close();
}

void PlayAndInstallMenu::Play() {
    Send(AnalyticsEvent::MoreGamesPlayOnlineBtnClick, ShownName());
    engine::services::UrlOpener::Instance().Open(_isCategory ? _itemCategoryCard.webUrl : _itemCard.gameUrl);
    Close();
}

void PlayAndInstallMenu::Close() {
    if (MoreGames* views = MoreGames::Instance()) views->ShowPlayAndInstallMenu(false);
}
