/*
 * Wires the policy panel's two buttons: one opens the privacy policy through SettingsMenu, the
 * other records the acceptance in GameData before handing the panel to CheckMenuTweenUI.
 */
#include "home/PolicyAcceptMenu.h"

#include "CrossPromotion/CrossProUtils.h"
#include "core/GameData.h"
#include "home/SettingsMenu.h"
#include "platform/engine/ui/Button.h"

void PolicyAcceptMenu::Start() {
    engine::Ref<PolicyAcceptMenu> self(this);
    OnButtonPressed(policyBtn.get(), [self] {
        if (self) self->PolicyBtn();
    });
    OnButtonPressed(acceptBtn.get(), [self] {
        if (self) self->AcceptBtn();
    });
}

void PolicyAcceptMenu::PolicyBtn() {
    SettingsMenu::OpenPrivacyPolicy();
}

void PolicyAcceptMenu::AcceptBtn() {
    GameData::set_IsAcceptPolicy(true);
    CrossProUtils::CheckMenuTweenUI(gameObject(), false);
}
