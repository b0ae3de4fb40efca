/*
 * Connects the run screen's buttons to the menus they open. Home, settings and collection go to
 * the scene's MenuController, while pause goes to the separate popup controller.
 */
#include "gameplay/ui/GamePlayMenu.h"

#include <functional>

#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/GameplaySupport.h"

namespace {

// Without a scene menu controller the press is ignored.
void OpenOnScene(MenuType type) {
    if (MenuController* menus = MenuController::Instance()) menus->OpenMenu(type);
}

}  // namespace

void GamePlayMenu::Start() {
    engine::Ref<GamePlayMenu> self(this);
    // Skips buttons the scene does not have. The handler keeps a Ref and a member pointer, so a
    // press after the menu is gone calls nothing.
    auto bind = [this, self](engine::Button* button, void (GamePlayMenu::*action)()) {
        if (!button) return;
        OnButtonPressed(button, [self, action] {
            if (self) (self.get()->*action)();
        });
    };
    bind(homeBtn.get(), &GamePlayMenu::HomeBtnPressed);
    bind(settingsBtn.get(), &GamePlayMenu::SettingsBtnPressed);
    bind(pauseBtn.get(), &GamePlayMenu::PauseBtn);
    bind(collectBtn.get(), &GamePlayMenu::CollectBtnPressed);
}

void GamePlayMenu::OnEnable() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->AppleSetActive(false);
}

void GamePlayMenu::HomeBtnPressed() {
    // The lost state is read at the press instead of disabling the button, so a revive has nothing
    // to switch back on.
    if (!gameplay::RunLost()) OpenOnScene(MenuType::Home);
}

void GamePlayMenu::SettingsBtnPressed() {
    if (!gameplay::RunLost()) OpenOnScene(MenuType::Setting);
}

void GamePlayMenu::PauseBtn() {
    if (gameplay::RunLost()) return;
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::Pause);
}

// The collection screen (and its ShowMenu set-up) belongs to the home screens; opening it
// here is enough for its own start to fill it.
void GamePlayMenu::CollectBtnPressed() { OpenOnScene(MenuType::Collection); }
