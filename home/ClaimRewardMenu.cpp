/*
 * Rolls an apple gift on each enable and pays it at most once, plain through Claim or doubled
 * through the ad offer; both paths meet in Pay, where _paid turns a second payment away.
 */
#include "home/ClaimRewardMenu.h"

#include <climits>
#include <string>

#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

void ClaimRewardMenu::Start() {
    engine::Ref<ClaimRewardMenu> self(this);
    OnButtonPressed(claimBtn.get(), [self] {
        if (self) self->Claim();
    });
    OnButtonPressed(rewardX2Btn.get(), [self] {
        if (self) self->Double();
    });
}

void ClaimRewardMenu::OnEnable() {
    // The integer range leaves out its upper bound, so the + 1 makes 29 reachable.
    _apple = engine::Random::Range(kMinApples, kMaxApples + 1);
    _paid = false;
    if (rewardTxt) rewardTxt->set_text("X " + std::to_string(_apple));
}

void ClaimRewardMenu::OnDisable() { _offer.Cancel(); }

void ClaimRewardMenu::Claim() { Pay(_apple); }

void ClaimRewardMenu::Double() {
    if (_paid) return;
    engine::Ref<ClaimRewardMenu> self(this);
    _offer.Request([self] {
        if (self) self->Pay(self->_apple * 2);
    });
}

void ClaimRewardMenu::Pay(int apples) {
    if (_paid) return;
    _paid = true;
    _offer.Cancel();
    const int balance = GameManager::Apple();
    // Compared before adding so the sum cannot overflow: INT_MAX - 10 plus 25 stops at INT_MAX.
    GameManager::set_Apple(balance > INT_MAX - apples ? INT_MAX : balance + apples);
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (popups && popups->Type() == MenuType::ClaimReward) popups->CloseMenu(true);
}
