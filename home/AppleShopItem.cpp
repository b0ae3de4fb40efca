/*
 * Runs one shop row from tap to payout. The menu hands it the parsed list, which sets its amount
 * and whether it can be used; a tap then asks the shop for an ad, and the shop calls back when the
 * reward is earned. Progress lives in stored data rather than in the row, so it survives closing
 * the shop.
 */
#include "home/AppleShopItem.h"

#include <climits>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "gameplay/wave/GamePlayManager.h"
#include "home/AppleShopData.h"
#include "home/AppleShopMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr int kWaveScene = 2;

int SaturatingAdd(int a, int b) { return b > 0 && a > INT_MAX - b ? INT_MAX : a + b; }

}  // namespace

void AppleShopItem::Start() {
    engine::Ref<AppleShopItem> self(this);
    Utils::OnButtonPressed(button.get(), [self] {
        if (self) self->OnTap();
    });
}

void AppleShopItem::OnEnable() { ShowProgress(); }

// The key comes from appleType, not from index. AddAppleItem uses the same keys, so rows of equal
// type share one counter across both dialogs.
int AppleShopItem::Counter() const { return GameData::GetInt(AddAppleTypeName(appleType), 0); }

void AppleShopItem::ShowProgress() {
    if (priceText) priceText->set_text(std::to_string(Counter()) + "/" + std::to_string(adCount));
}

void AppleShopItem::SetUp(const std::vector<std::optional<int>>& list) {
    const std::optional<int> amount = AppleShopData::At(list, index);
    // An amount of 0 is valid and keeps the row enabled; a missing one shows "-" and blocks the
    // button.
    _usable = amount.has_value();
    appleAmount = amount.value_or(0);
    if (amountText) amountText->set_text(_usable ? std::to_string(appleAmount) : "-");
    if (button) button->set_interactable(_usable);
}

void AppleShopItem::OnTap() {
    if (!_usable) return;
    if (!Utils::CheckInternet(false)) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::NoInternet);
        return;
    }
    // The row passes itself along so that the shop can remember whom to pay. If another request is
    // pending the shop refuses, and the tap has no effect.
    if (AppleShopMenu* shop = AppleShopMenu::Instance()) shop->RequestAd(this);
}

void AppleShopItem::OnAdCompleted() {
    GameData::SetInt(AddAppleTypeName(appleType), SaturatingAdd(Counter(), 1));
    OnAddAppleApple();
}

void AppleShopItem::OnAddAppleApple() {
    // With adCount 2, the first ad stores 1 and pays nothing; the second stores 2, pays
    // appleAmount and puts the counter back to 0.
    if (Counter() >= adCount) {
        // The apples first: the gift panel only shows them.
        GameManager::set_Apple(SaturatingAdd(GameManager::Apple(), appleAmount));
        GameData::SetInt(AddAppleTypeName(appleType), 0);
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(appleAmount);
    }
    // Reported for each earned ad, including those that do not yet complete a payout. In the wave
    // scene a second event adds the wave and its difficulty, which is empty when no
    // GamePlayManager exists.
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) {
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::Add_apples, "Type", AddAppleTypeName(appleType));
        if (GameManager::SceneIndex() == kWaveScene) {
            const GamePlayManager* wave = GamePlayManager::Instance();
            analytics->LevelRewardedWatched(GameData::Wave(), wave ? wave->difficulty : std::string(), "AddApple");
        }
    }
    // Comes last so that the label shows the counter after a possible reset.
    ShowProgress();
}
