/*
 * Runs the welcome dialog through one showing: OnEnable resets it and schedules the pulse,
 * ClaimBtn pays and schedules the close, and the callback given to ShowMenu runs last. The claimed
 * flag ties the steps together, stopping both a second payment and a pulse that would start after
 * the claim.
 */
#include "home/WelcomeMenu.h"

#include <algorithm>
#include <climits>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/remote/RcScriptable.h"
#include "core/timing/Delay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"

void WelcomeMenu::Start() {
    engine::Ref<WelcomeMenu> self(this);
    OnButtonPressed(claimBtn.get(), [self] {
        if (self) self->ClaimBtn();
    });
}

void WelcomeMenu::OnEnable() {
    _claimed = false;
    if (claimBtn) claimBtn->set_interactable(true);
    if (particle) particle->SetActive(false);
    engine::Ref<WelcomeMenu> self(this);
    Delay::Create(this).Wait(kPulseDelay, [self] {
        // A claim within the first 0.6 seconds has already stopped the pulse; starting it now
        // would leave the button moving until the dialog closes.
        if (!self || self->_claimed) return;
        if (self->particle) self->particle->SetActive(true);
        if (!self->claimBtn) return;
        engine::Transform* button = self->claimBtn->transform();
        button->set_localScale({1, 1, 1});
        engine::DOScale(button, 1.1f, kPulseSeconds).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void WelcomeMenu::OnDisable() { StopPulse(); }

void WelcomeMenu::ShowMenu(std::function<void()> callback) { _callback = std::move(callback); }

void WelcomeMenu::StopPulse() {
    if (!claimBtn) return;
    // The endless tween has to be killed before the scale is reset, or its next step would
    // overwrite the reset.
    engine::DOKill(claimBtn->transform());
    claimBtn->transform()->set_localScale({1, 1, 1});
}

void WelcomeMenu::ClaimBtn() {
    if (_claimed) return;
    _claimed = true;
    if (claimBtn) claimBtn->set_interactable(false);
    StopPulse();
    GameManager* manager = GameManager::FindInstance();
    // Without a manager or remote settings the gift falls back to the default in RcScriptable.
    const int gift = manager && manager->rcScriptable ? manager->rcScriptable->welcomeGift : RcScriptable{}.welcomeGift;
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(gift);
    // Lowers the balance before adding, so the sum stops at INT_MAX: with a gift of 50 and INT_MAX
    // - 10 held, INT_MAX - 50 + 50 is stored.
    GameManager::set_Apple(std::min(GameManager::Apple(), INT_MAX - gift) + gift);
    GameData::set_WelcomeScreen(true);
    engine::Ref<WelcomeMenu> self(this);
    Delay::Create(this).Wait(kCloseDelay, [self] {
        if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
        if (!self) return;
        // Moved out and cleared before the call, so it runs once and may itself set a new callback
        // through ShowMenu.
        auto callback = std::move(self->_callback);
        self->_callback = {};
        if (callback) callback();
    });
}
