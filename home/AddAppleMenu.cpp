/*
 * Counts finished rewarded ads per row in stored counters and pays apples once a row's counter
 * reaches its adCount. Showing the dialog draws one percentage and hands it to the rows, which
 * fixes what they will pay. A tap passes the connection check, then goes to the dialog's single
 * offer, whose completion returns to the row that asked. Hiding the dialog cancels the offer
 * before it runs the one-time callback.
 */
#include "home/AddAppleMenu.h"

#include <climits>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace {

// The limit is tested as INT_MAX - b, so the check itself cannot overflow.
int SaturatingAdd(int a, int b) { return b > 0 && a > INT_MAX - b ? INT_MAX : a + b; }

}  // namespace

void AddAppleItem::OnEnable() { ShowProgress(); }

int AddAppleItem::Counter() const { return GameData::GetInt(AddAppleTypeName(appleType), 0); }

void AddAppleItem::ShowProgress() {
    if (adText) adText->set_text(std::to_string(Counter()) + "/" + std::to_string(adCount));
}

// The sum is kept in _claimAmount until the payout, so the player gets the number shown: 50 apples
// with a bonus of 10 show and pay 60.
void AddAppleItem::SetUpItem(int percentage) {
    const int bonus = Utils::GetPercentOf(appleAmount, percentage);
    _claimAmount = SaturatingAdd(appleAmount, bonus);
    engine::Log::Info("Percentage: " + std::to_string(bonus) + " -- " + std::to_string(percentage) + "%");
    if (amountText) amountText->set_text(std::to_string(_claimAmount));
}

void AddAppleItem::OnAdCompleted() {
    const std::string key = AddAppleTypeName(appleType);
    GameData::SetInt(key, SaturatingAdd(Counter(), 1));
    // With adCount 3 and a stored 2, this ad stores 3, pays, and resets the counter, so the label
    // reads 0/3.
    if (Counter() >= adCount) {
        // The apples first: the gift panel only shows them.
        GameManager::set_Apple(SaturatingAdd(GameManager::Apple(), _claimAmount));
        GameData::SetInt(key, 0);
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(_claimAmount);
    }
    ShowProgress();
}

void AddAppleMenu::Start() {
    OnButtonPressed(closeBtn.get(), [] {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    });
    engine::Ref<AddAppleMenu> self(this);
    for (const auto& row : appleItems) {
        if (!row) continue;
        engine::Ref<AddAppleItem> item = row;
        Utils::OnButtonPressed(row->button.get(), [self, item] {
            if (!self || !item) return;
            if (!Utils::CheckInternet(false)) {
                if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::NoInternet);
                return;
            }
            self->RequestAd(item.get());
        });
    }
}

void AddAppleMenu::OnEnable() {
    // Showing the dialog drops an earlier callback, so Callback has to be called after the dialog
    // is enabled.
    _callback = {};
    if (_percentage.empty()) {
        const GameManager* manager = GameManager::Instance();
        if (manager && manager->rcScriptable) _percentage = manager->rcScriptable->applePercentage;
    }
    // Nothing fills the list at run time: without one the rows pay no bonus.
    const int percentage = Utils::GetRandomItem(_percentage).value_or(0);
    for (const auto& row : appleItems)
        if (row) row->SetUpItem(percentage);
}

void AddAppleMenu::OnDisable() {
    _offer.Cancel();
    if (!_callback) return;
    // The member is emptied before the call, so a callback that registers a new one does not have
    // it wiped afterwards.
    std::function<void()> callback = std::move(_callback);
    _callback = {};
    callback();
}

bool AddAppleMenu::RequestAd(AddAppleItem* row) {
    if (!row) return false;
    engine::Ref<AddAppleItem> item(row);
    return _offer.Request([item] {
        if (item) item->OnAdCompleted();
    });
}
