/*
 * Shows the stock of lives and lets the player spend from it or decline. Both buttons end on the
 * scene's menu controller: spending stores the reduced count and closes the dialog, while
 * declining picks the next screen by whether there is a connection. The heartbeat runs from enable
 * to disable.
 */
#include "home/AddLifeFromStackMenu.h"

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr const char* kTag = "[AddLifeFromStackMenu]";

// A stored count below zero is not a stock of lives.
int StoredLives() {
    // Both the label and the spending step read through here, so a negative stored value is
    // neither shown nor carried into the subtraction.
    const int lives = GameData::Life();
    if (lives >= 0) return lives;
    engine::Log::Warningf("{} The stored lives ({}) are below zero; they count as none.", kTag, lives);
    return 0;
}

}  // namespace

void AddLifeFromStackMenu::Start() {
    engine::Ref<AddLifeFromStackMenu> self(this);
    OnButtonPressed(useLifeBtn.get(), [self] {
        if (self) self->UseLifeBtn();
    });
    OnButtonPressed(close.get(), [self] {
        if (self) self->CloseBtn();
    });
}

void AddLifeFromStackMenu::OnEnable() {
    HeartAnimation();
    if (lifeCount) lifeCount->set_text(LivesText(StoredLives()));
}

void AddLifeFromStackMenu::OnDisable() { _heartBeat.Stop(); }

void AddLifeFromStackMenu::HeartAnimation() { _heartBeat.Start(heart.get(), beatDuration, pauseDuration); }

std::string AddLifeFromStackMenu::LivesText(int lives) {
    return fmt::format("You still have\n {0} {1}", lives, lives > 1 ? "LIVES" : "LIFE");
}

void AddLifeFromStackMenu::UseLifeBtn() {
    const int lives = StoredLives();
    // With 5 lives 2 remain; with 2, or none, the result is 0, never a negative count.
    const int left = lives >= kLivesPerUse ? lives - kLivesPerUse : 0;
    GameData::set_Life(left);
    engine::Log::Infof("{} Lives left: {}", kTag, left);
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
}

// Online, the revive offer replaces this dialog on the same controller. Offline, the dialog is
// closed first and the notice opens on the other controller. Without a scene controller nothing
// happens.
void AddLifeFromStackMenu::CloseBtn() {
    MenuController* scene = MenuController::Instance();
    if (!scene) return;
    if (Utils::CheckInternet(false)) {
        scene->SwitchMenu(MenuType::Revive);
        return;
    }
    // The no-internet dialog lives on the popup layer.
    scene->CloseMenu(true);
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::NoInternet);
}
