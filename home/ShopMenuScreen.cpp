// The knife shop's screen side: its pages, arrows, title and back button, and the watch-ad
// cells' pending rewarded request. The service side (ShopMenu.cpp) calls BindScreen at the
// first start and RefreshScreen after its own first-start steps.
#include "home/ShopMenu.h"

#include "ads/AdsManager.h"
#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/ui/LoadingPanel.h"
#include "home/PageScrollViewManager.h"
#include "home/ShopItem.h"
#include "platform/engine/ui/Button.h"

namespace {

constexpr int kLastCategory = PageScrollViewManager::PageCount - 1;

// The range check uses the page count, not the table's length, so kTitles needs an entry for each
// page, in category order. An index outside the pages gets the dagger title.
WordIDs TitleOf(int category) {
    static constexpr WordIDs kTitles[] = {WordIDs::DaggerID,     WordIDs::KnifeID,     WordIDs::SpecialID,
                                          WordIDs::WatchVideoID, WordIDs::BossFightID, WordIDs::ChallengeID,
                                          WordIDs::ArrowID};
    return category >= 0 && category <= kLastCategory ? kTitles[category] : WordIDs::DaggerID;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (button) button->set_interactable(value);
}

}  // namespace

// The handlers hold a Ref and test it on each press instead of relying on a bare this pointer.
void ShopMenu::BindScreen() {
    engine::Ref<ShopMenu> self(this);
    OnButtonPressed(preButton.get(), [self] {
        if (self) self->PreBtnPressed();
    });
    OnButtonPressed(nextButton.get(), [self] {
        if (self) self->NextBtnPressed();
    });
    OnButtonPressed(backBtn.get(), [self] {
        if (self) self->BackBtn();
    });
}

void ShopMenu::RefreshScreen() { UpdatePreNextBtn(true); }

void ShopMenu::ShowShop() {
    SetInteractable(preButton, true);
    SetInteractable(nextButton, true);
    // Resets the selected category to that of the equipped knife, so it must come before
    // UpdatePreNextBtn, which picks the page from it. That call also sets the final state of the
    // two arrows enabled above.
    SetUpSelectedKnife();
    if (pageScrollViewManager) pageScrollViewManager->SetScrolledSelectedPos();
    UpdatePreNextBtn(true);
}

// Unlike ShowShop, this keeps the category asked for and does not go back to the one of the
// equipped knife.
void ShopMenu::ShowCategory(int selectedCategory) {
    GameManager::set_SelectedCategory(selectedCategory);
    UpdatePreNextBtn(true);
}

// The first page disables the back arrow, the last page disables the forward one, and pages
// between allow both. With isUpdateData false only the arrows change and the pages are not
// reloaded.
void ShopMenu::UpdatePreNextBtn(bool isUpdateData) {
    const int c = GameManager::SelectedCategory();
    if (c < kLastCategory) {
        SetInteractable(nextButton, true);
        SetInteractable(preButton, c > 0);
    } else {
        SetInteractable(nextButton, false);
        SetInteractable(preButton, true);
    }
    if (!isUpdateData || !pageScrollViewManager) return;
    pageScrollViewManager->LoadData();
    pageScrollViewManager->SetCategory(c);
}

void ShopMenu::PreBtnPressed() {
    SetInteractable(nextButton, true);
    const int c = GameManager::SelectedCategory();
    // On page 0 the selection stays as it is, so the category never goes below the first page;
    // NextBtnPressed holds the upper end the same way.
    if (c > 0) GameManager::set_SelectedCategory(c - 1);
    UpdatePreNextBtn(true);
}

void ShopMenu::NextBtnPressed() {
    SetInteractable(preButton, true);
    const int c = GameManager::SelectedCategory();
    if (c < kLastCategory) GameManager::set_SelectedCategory(c + 1);
    UpdatePreNextBtn(true);
}

void ShopMenu::UpdateCategoryTxt() {
    if (categoryTxt) categoryTxt->SetWordID(TitleOf(GameManager::SelectedCategory()));
    // False, because only the title and the arrows need to follow the selection here.
    UpdatePreNextBtn(false);
}

// Back to the home tab, as the back key does: closing only the shop would leave the bar on
// the Shop tab over an empty screen.
void ShopMenu::BackBtn() {
    EventHandler::InvokeSwitchTab(BtnType::Home);
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
}

bool ShopMenu::RequestWatchAd(const std::string& categoryId, int index, int count) {
    if (_pendingAd) return false;
    // Each request gets a new number so that late callbacks can be told apart. If request 4 was
    // dropped and 5 is pending, a reward for 4 no longer matches and is ignored.
    const int request = ++_adRequest;
    // Stored before the panel and the ad are started, since both of their callbacks compare their
    // number with it.
    _pendingAd = PendingAd{categoryId, index, count, request};
    engine::Ref<ShopMenu> self(this);
    if (LoadingPanel* panel = LoadingPanel::Instance()) {
        panel->StartLoading(true, [self, request] {
            // Clears the slot only if it still holds this request; a newer one is left alone.
            if (self && self->_pendingAd && self->_pendingAd->request == request) self->_pendingAd.reset();
        });
    }
    if (AdsManager* ads = AdsManager::FindInstance()) {
        ads->LoadAndShowRewardAd(AdTypeEnum::Rewarded, {}, [self, request] {
            if (self) self->OnWatchAdEarned(request);
        });
    }
    return true;
}

void ShopMenu::OnWatchAdEarned(int request) {
    if (!_pendingAd || _pendingAd->request != request) return;
    // Copied and cleared before paying, so the same reward cannot be paid twice and the slot is
    // free again even when the shop is no longer shown.
    const PendingAd paid = *_pendingAd;
    _pendingAd.reset();
    // The offer closed meanwhile: nothing is paid.
    if (!IsShown()) return;
    ShopItemWatchAd::OnAdWatched(paid.categoryId, paid.index, paid.count);
}
