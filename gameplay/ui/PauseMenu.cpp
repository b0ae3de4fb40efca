/*
 * Lets the player switch sound, music and vibration, share the app, or leave the run. A switch
 * goes through SoundController, and UpdateImages then reads the stored settings from GameData, so
 * the marks show what was saved and not what was pressed. Opening the dialog uses the same
 * refresh.
 */
#include "gameplay/ui/PauseMenu.h"

#include "core/GameData.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/sound/SoundController.h"
#include "services/share/ShareManager.h"
#include "platform/engine/GameObject.h"

void PauseMenu::Start() {
    engine::Ref<PauseMenu> self(this);
    // Binds a button if the scene has it, and tests the Ref at each press.
    auto bind = [this, self](engine::Button* button, void (PauseMenu::*action)()) {
        if (!button) return;
        OnButtonPressed(button, [self, action] {
            if (self) (self.get()->*action)();
        });
    };
    bind(soundBtn.get(), &PauseMenu::SoundBtn);
    bind(musicBtn.get(), &PauseMenu::MusicBtn);
    bind(vibrateBtn.get(), &PauseMenu::VibrateBtn);
    bind(closeBtn.get(), &PauseMenu::CloseBtn);
    bind(homeBtn.get(), &PauseMenu::HomeBtn);
    bind(shareBtn.get(), &PauseMenu::ShareBtn);
}

void PauseMenu::OnEnable() { UpdateImages(); }

void PauseMenu::SoundBtn() {
    if (SoundController* sound = SoundController::Instance()) sound->ToggleSound();
    UpdateImages();
}

void PauseMenu::MusicBtn() {
    if (SoundController* sound = SoundController::Instance()) sound->ToggleMusic();
    UpdateImages();
}

void PauseMenu::VibrateBtn() {
    if (SoundController* sound = SoundController::Instance()) sound->ToggleVibrate();
    UpdateImages();
}

void PauseMenu::UpdateImages() {
    // The pictures are off-marks, hence the negation: sound on hides its mark.
    if (soundImage) soundImage->SetActive(!GameData::Sound());
    if (musicImage) musicImage->SetActive(!GameData::Music());
    if (vibrateImage) vibrateImage->SetActive(!GameData::Vibrate());
}

void PauseMenu::CloseBtn() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
}

void PauseMenu::HomeBtn() {
    // The dialog lives in the popup controller, so it is closed there before the scene load
    // begins.
    CloseBtn();
    LevelLoader::LoadLevel(1);
}

void PauseMenu::ShareBtn() {
    // The result is ignored, so a failed or cancelled share changes nothing in this dialog.
    if (ShareManager* share = ShareManager::Instance()) share->ShareAppLink([](ShareResult, const std::string&) {});
}
