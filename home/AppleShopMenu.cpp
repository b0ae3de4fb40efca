/*
 * Hands the remote amounts to the rows on opening and matches each ad answer to the row that asked
 * for it. A request is identified by the pending row together with a rising number; timeout,
 * closing and payout all clear the row, after which a late answer finds nothing to pay.
 */
#include "home/AppleShopMenu.h"

#include "ads/AdsManager.h"

#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/LoadingPanel.h"
#include "home/AppleShopData.h"
#include "home/AppleShopItem.h"

namespace {
engine::Ref<AppleShopMenu> instance_;
}

AppleShopMenu* AppleShopMenu::Instance() { return instance_.get(); }

void AppleShopMenu::Awake() {
    Menu::Awake();
    // The first shop to wake stays the instance; a later one neither replaces it nor clears it
    // when destroyed.
    if (!instance_) instance_ = engine::Ref<AppleShopMenu>(this);
}

void AppleShopMenu::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void AppleShopMenu::Start() {
    OnButtonPressed(closeBtn.get(), [] {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    });
}

void AppleShopMenu::OnEnable() {
    const GameManager* manager = GameManager::Instance();
    const std::string text = manager && manager->rcScriptable ? manager->rcScriptable->appleData : std::string();
    for (const auto& row : items)
        if (row) row->SetUp(AppleShopData::Parse(text));
}

void AppleShopMenu::OnDisable() { ClearPending(); }

bool AppleShopMenu::RequestAd(AppleShopItem* row) {
    if (!row || _pendingRow) return false;
    _pendingRow = engine::Ref<AppleShopItem>(row);
    // The number tells requests apart: if request 4 times out and 5 is pending, a late answer to 4
    // must not pay the row of 5.
    const int request = ++_request;
    engine::Ref<AppleShopMenu> self(this);
    if (LoadingPanel* panel = LoadingPanel::Instance()) {
        panel->StartLoading(true, [self, request] {
            // pendingRequest gives 0 when nothing is pending, and numbering starts at 1, so an old
            // timeout cannot match an idle shop.
            if (self && self->pendingRequest() == request) self->ClearPending();
        });
    }
    if (AdsManager* ads = AdsManager::FindInstance()) {
        ads->LoadAndShowRewardAd(AdTypeEnum::Rewarded, {}, [self, request] {
            if (self) self->OnRewardEarned(request);
        });
    }
    return true;
}

void AppleShopMenu::OnRewardEarned(int request) {
    if (!_pendingRow || request != _request) return;
    // The row is copied out before the reset. Clearing first also means a repeated answer for this
    // request is ignored.
    engine::Ref<AppleShopItem> row = _pendingRow;
    ClearPending();
    if (row) row->OnAdCompleted();
}
