/*
 * Holds one wheel win open and pays it a single time, whichever way the dialog ends. The shared
 * state is _claimed: ShowMenu clears it for a new win, and ClaimReward sets it and pays. The close
 * button, a watched ad, a disabled dialog and a following win all go through ClaimReward, so the
 * later ones find the win already settled.
 */
#include "home/Reward2XMenu.h"

#include <climits>
#include <string>

#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void Reward2XMenu::Offer(SpinRewardType type, const std::shared_ptr<engine::Sprite>& sprite, int value) {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups || !popups->MenuExist(MenuType::Reward2X)) {
        Pay(type, value);
        return;
    }
    // The lambda holds its own copy of the sprite pointer, so the picture stays alive until the
    // popup is ready to show it.
    popups->OpenMenu(MenuType::Reward2X, [type, sprite, value](Menu* menu) {
        if (auto* dialog = dynamic_cast<Reward2XMenu*>(menu)) dialog->ShowMenu(type, sprite, value);
    });
}

void Reward2XMenu::Pay(SpinRewardType type, int value) {
    if (type != SpinRewardType::Apple || value <= 0) return;
    const int apples = GameManager::Apple();
    // The sum stops at INT_MAX instead of overflowing. Since value is above 0 here, INT_MAX -
    // value cannot overflow either; holding INT_MAX - 5 apples and winning 10 gives INT_MAX.
    GameManager::set_Apple(apples > INT_MAX - value ? INT_MAX : apples + value);
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(value);
}

void Reward2XMenu::Start() {
    engine::Ref<Reward2XMenu> self(this);
    OnButtonPressed(doubleBtn.get(), [self] {
        if (self) self->DoubleBtn();
    });
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtn();
    });
}

void Reward2XMenu::OnDisable() {
    _offer.Cancel();
    // Closed by the back key before a claim: the win is still paid.
    ClaimReward();
}

void Reward2XMenu::ShowMenu(SpinRewardType type, const std::shared_ptr<engine::Sprite>& sprite, int value) {
    // A win still open from an earlier turn is paid before this one takes its place.
    ClaimReward();
    _rewardType = type;
    _rewardValue = value;
    _claimed = false;
    SetButtons(true);
    if (image) image->set_sprite(sprite);
    if (text) text->set_text("+" + std::to_string(value));
}

void Reward2XMenu::SetButtons(bool interactable) {
    if (doubleBtn) doubleBtn->set_interactable(interactable);
    if (closeBtn) closeBtn->set_interactable(interactable);
}

void Reward2XMenu::DoubleBtn() {
    if (_claimed) return;
    engine::Ref<Reward2XMenu> self(this);
    // Doubled only once the network reports the ad watched.
    _offer.Request([self] {
        if (!self || self->_claimed) return;
        // A win of 50 becomes 100, while anything above INT_MAX / 2 becomes INT_MAX. The field
        // must change before CloseBtn, which pays whatever it holds.
        self->_rewardValue = self->_rewardValue > INT_MAX / 2 ? INT_MAX : self->_rewardValue * 2;
        if (self->text) self->text->set_text("+" + std::to_string(self->_rewardValue));
        if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
            analytics->FirebaseAnalyticEvent("Reward2x");
        self->CloseBtn();
    });
}

// Pays at once and leaves only the closing to the routine. The buttons are locked first, so no tap
// lands during the wait.
void Reward2XMenu::CloseBtn() {
    if (_claimed) return;
    SetButtons(false);
    _offer.Cancel();
    ClaimReward();
    StartRoutine(CloseLater());
}

void Reward2XMenu::ClaimReward() {
    if (_claimed) return;
    // Set before Pay, so any call that arrives from then on returns early.
    _claimed = true;
    Pay(_rewardType, _rewardValue);
}

engine::Routine Reward2XMenu::CloseLater() {
    co_await engine::Seconds(kCloseDelay);
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // Another popup may have come up during the wait; only a current Reward2X is closed.
    if (popups && popups->Type() == MenuType::Reward2X) popups->CloseMenu(true);
}
