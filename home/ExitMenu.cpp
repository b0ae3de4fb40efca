/*
 * Answers the yes and no buttons of the exit dialogs and shows wave progress on the quit dialog.
 * ExitMenu serves several dialogs: _type decides what yes does, and fromDDl decides whether the
 * popup controller or the scene's closes it. OpenNoInternet hands its run-start mark over in the
 * open callback; yes reads it and disabling clears it. QuitMenu has a fixed pair of answers, quit
 * or close.
 */
#include "home/ExitMenu.h"

#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace {

void CloseSceneTop() {
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
}

}  // namespace

// ---- ExitMenu ----

void ExitMenu::OpenNoInternet(bool atRunStart) {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return;
    popups->OpenMenu(MenuType::NoInternet, [atRunStart](Menu* menu) {
        if (auto* dialog = dynamic_cast<ExitMenu*>(menu)) dialog->_atRunStart = atRunStart;
    });
}

void ExitMenu::Start() {
    engine::Ref<ExitMenu> self(this);
    OnButtonPressed(yesBtn.get(), [self] {
        if (self) self->YesBtnPressed();
    });
    OnButtonPressed(noBtn.get(), [self] {
        if (self) self->NoBtnPressed();
    });
}

void ExitMenu::OnEnable() {
    // NoBtnPressed switches the button off, so each showing must switch it on again.
    if (noBtn) noBtn->set_interactable(true);
}

// The run-start mark belongs to one showing; the next opener sets it afresh.
void ExitMenu::OnDisable() { _atRunStart = false; }

void ExitMenu::YesBtnPressed() {
    switch (_type) {
        case MenuType::Exit:
            engine::Device::RequestQuit();
            return;
        case MenuType::Home:
            BackHome();
            return;
        case MenuType::NoInternet: {
            // Copied before closing, because closing can disable the dialog and OnDisable clears
            // the mark.
            const bool toGameOver = _atRunStart;
            CloseSelf();
            MenuController* scene = MenuController::Instance();
            if (toGameOver && scene && scene->MenuExist(MenuType::GameOver)) scene->SwitchMenu(MenuType::GameOver);
            return;
        }
        case MenuType::FruitHitExitDialog:
            CloseSceneTop();
            GameData::set_IsShowFruitHitDialog(false);
            if (GameManager* manager = GameManager::FindInstance()) manager->LoadFruitMode();
            return;
        default:
            return;
    }
}

void ExitMenu::NoBtnPressed() {
    // In the scene's own fruit dialog, no means leaving the app; opened from the popup controller,
    // it merely closes.
    if (_type == MenuType::FruitHitExitDialog && !fromDDl) {
        GameData::set_IsShowFruitHitDialog(false);
        engine::Device::RequestQuit();
        return;
    }
    // Switched off before closing, so a second tap cannot close the menu underneath.
    if (noBtn) noBtn->set_interactable(false);
    CloseSelf();
}

void ExitMenu::BackHome() {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::FindInstance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::HomeBtnClick, AnalyticParameter::WhichWay, "HomePanel");
    LevelLoader::LoadLevel(1);
}

void ExitMenu::CloseSelf() {
    if (!fromDDl) {
        CloseSceneTop();
        return;
    }
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}

// ---- QuitMenu ----

int QuitMenu::Progress(int wave) {
    // Adding 3 keeps the remainder in 0 to 2 even for a negative wave. The result is the number of
    // waves done in the current group of three: wave 1 gives 0, wave 2 gives 1, wave 3 has
    // remainder 0 and gives 2, wave 4 gives 0 again. The label therefore runs from 0/3 to 2/3.
    const int r = ((wave % 3) + 3) % 3;
    return r == 0 ? 2 : r - 1;
}

void QuitMenu::Start() {
    engine::Ref<QuitMenu> self(this);
    OnButtonPressed(yesBtn.get(), [self] {
        if (self) self->YesBtnPressed();
    });
    OnButtonPressed(noBtn.get(), [self] {
        if (self) self->NoBtnPressed();
    });
}

void QuitMenu::OnEnable() {
    if (noBtn) noBtn->set_interactable(true);
    const int progress = Progress(GameData::Wave());
    if (slider) slider->set_value(static_cast<float>(progress));
    if (text) text->set_text(std::to_string(progress) + "/3");
    if (!giftBox) return;
    // Any earlier swing is stopped and the box set to one end, so the endless yoyo swings evenly
    // between minus and plus kSwingDegrees.
    engine::DOKill(giftBox.get());
    giftBox->set_localEulerAngles({0, 0, -kSwingDegrees});
    engine::DOLocalRotateZ(giftBox.get(), kSwingDegrees, kSwingSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void QuitMenu::OnDisable() {
    if (giftBox) engine::DOKill(giftBox.get());
}

void QuitMenu::YesBtnPressed() { engine::Device::RequestQuit(); }

void QuitMenu::NoBtnPressed() {
    if (noBtn) noBtn->set_interactable(false);
    CloseSceneTop();
}
