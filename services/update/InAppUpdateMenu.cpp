/*
 * Wires the buttons of the update dialogs to InAppUpdateManager and decides at each enable whether
 * the player may close the dialog.
 */
#include "services/update/InAppUpdateMenu.h"

#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "platform/engine/ui/Button.h"
#include "services/update/InAppUpdateManager.h"

void InAppUpdateMenu::Start() {
    OnButtonPressed(closeBtn.get(), [this] { CloseBtnPressed(); });
    OnButtonPressed(upgradeBtn.get(), [this] { UpgradeBtn(); });
}

void InAppUpdateMenu::OnEnable() {
    GameManager* manager = GameManager::FindInstance();
    // Without a GameManager or its rcScriptable this stays false, so the close button is shown and
    // nobody gets stuck.
    const bool immediate = manager && manager->rcScriptable && manager->rcScriptable->isImmediateInAppUpdate;
    Utils::SetActive(closeBtn.get(), !immediate);
}

void InAppUpdateMenu::UpgradeBtn() {
    InAppUpdateManager* manager = InAppUpdateManager::Instance();
    if (!manager) return;
    // Both dialogs share this handler, so the menu type alone picks between completing and
    // starting.
    if (_type == MenuType::UpdateDownloaded) manager->CompleteFlexibleUpdate();
    else manager->HandleUpdateFlow();
}

void InAppUpdateMenu::CloseBtnPressed() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}

void InAppUpdateMenu::AllowClose() { Utils::SetActive(closeBtn.get(), true); }
