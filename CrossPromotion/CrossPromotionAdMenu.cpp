/*
 * Paints one popup from two stored records and reacts to its two buttons. SetUpUI stores the app
 * and the layout data, then Repaint rewrites the widgets from them; texts and gradients change at
 * once, while the logo and the video go through Glide and may arrive later. Widgets that are not
 * set are skipped, so a layout may lack some of them. Install uses the stored app and so follows
 * the latest SetUpUI.
 */
#include "CrossPromotion/CrossPromotionAdMenu.h"

#include <cmath>

#include "CrossPromotion/CrossProUtils.h"
#include "CrossPromotion/Glide.h"
#include "CrossPromotion/StoreLinks.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/VideoPlayer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {
const engine::Color kBlack(0, 0, 0, 1);

}  // namespace

void CrossPromotionAdMenu::Start() {
    // The handlers hold a Ref and test it, so a press after this component is gone does nothing.
    engine::Ref<CrossPromotionAdMenu> self(this);
    if (itemBtn) Utils::OnButtonPressed(itemBtn.get(), [self] {
            if (self) self->Install();
        });
    if (closeBtn) {
        closeBtn->onClick.RemoveAllListeners();
        closeBtn->onClick.AddListener([self] {
            if (self) CrossProUtils::CheckMenuTweenUI(self->gameObject(), false);
        });
    }
}

void CrossPromotionAdMenu::SetUpUI(const AdItem& adItem, const AdViewData& adViewData) {
    // Copies, since the caller's records may change while the popup is open.
    _currentAdItem = adItem;
    _adViewData = adViewData;
    Repaint();
}

void CrossPromotionAdMenu::Repaint() {
    SetInstallButton();
    SetName();
    SetLogo();
    SetVideo();
    if (bgImage) CrossProUtils::SetGradient(bgImage->gameObject(), _adViewData.bgColor);
    if (cardImage) CrossProUtils::SetGradient(cardImage->gameObject(), _adViewData.cardBgColor);
}

void CrossPromotionAdMenu::SetInstallButton() {
    const ItemButton& button = _adViewData.installBtn;
    if (installBtnTxt) {
        installBtnTxt->set_text(button.btnText);
        installBtnTxt->set_fontSize(static_cast<int>(std::lround(button.btnTextSize)));
        installBtnTxt->set_color(CrossProUtils::ColorHexToRGB(button.btnTextColor, kBlack));
    }
    if (installBtnImage) CrossProUtils::SetGradient(installBtnImage->gameObject(), button.btnBgColor);
}

void CrossPromotionAdMenu::SetName() {
    if (!nameTxt) return;
    nameTxt->set_text(_currentAdItem.name);
    nameTxt->set_fontSize(_adViewData.nameTextSize);
    nameTxt->set_color(CrossProUtils::ColorHexToRGB(_adViewData.nameTextColor, kBlack));
}

void CrossPromotionAdMenu::SetLogo() {
    if (!logoImage) return;
    const ItemLogo& logo = _adViewData.itemLogo;
    // The cache file is named by logoName, not by the address: once it exists, a changed logoUrl
    // under the same name is not fetched.
    Glide::ForDisplay(logo.logoUrl, kCacheFolder, logo.logoName, loading)->Into(logoImage.get())->start();
}

void CrossPromotionAdMenu::SetVideo() {
    if (!videoPlayer) return;
    Glide::ForDisplay(_adViewData.videoUrl, kCacheFolder, _adViewData.videoName + ".mp4", loading)
        ->Into(videoPlayer.get())
        ->start();
}

void CrossPromotionAdMenu::Install() {
    // Covers a press before the first SetUpUI, when the stored app is still empty.
    if (_currentAdItem.packageName.empty()) return;
    StoreLinks::OpenAppDetails(_currentAdItem.packageName);
}
