/*
 * Connects the settings buttons to the sound controller, the popups, the web links and the share
 * service. The menu keeps no copy of the switches: each toggle goes to SoundController, and
 * UpdateImages then reads the state back from GameData. The links come from the remote
 * configuration and pass through OpenWebLink, which opens web addresses only.
 */
#include "home/SettingsMenu.h"

#include <algorithm>
#include <cctype>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/remote/RcScriptable.h"
#include "core/sound/SoundController.h"
#include "home/DailyTaskMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/url/UrlOpener.h"
#include "services/share/ShareManager.h"

namespace {

// Null when there is no manager or no configuration, so each caller tests it. The manager's
// configuration keeps ownership; the pointer is meant for use on the spot.
const RcScriptable* Rc() {
    GameManager* manager = GameManager::FindInstance();
    return manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
}

bool HasWebScheme(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        // std::equal reads as many characters from url as the prefix has, so a shorter url, an
        // empty one included, must be turned away first.
        if (url.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("https://") || startsWith("http://");
}

}  // namespace

void SettingsMenu::Start() {
    engine::Ref<SettingsMenu> self(this);
    // Each handler holds a Ref and a member pointer, and tests the Ref at the press because the
    // menu may be gone by then.
    auto bind = [this, self](engine::Button* button, void (SettingsMenu::*action)()) {
        OnButtonPressed(button, [self, action] {
            if (self) (self.get()->*action)();
        });
    };
    bind(soundBtn.get(), &SettingsMenu::SoundBtn);
    bind(musicBtn.get(), &SettingsMenu::MusicBtn);
    bind(vibrateBtn.get(), &SettingsMenu::VibrateBtn);
    bind(languageBtn.get(), &SettingsMenu::LanguageBtn);
    bind(privacy.get(), &SettingsMenu::PrivacyBtn);
    bind(discordBtn.get(), &SettingsMenu::DiscordBtn);
    bind(share.get(), &SettingsMenu::ShareLink);
    bind(close.get(), &SettingsMenu::Close);
}

void SettingsMenu::OnEnable() {
    UpdateImages();
    const RcScriptable* rc = Rc();
    // Decided anew on each enable, so a link that arrives or disappears between two openings shows
    // or hides the button.
    if (discordBtn) discordBtn->gameObject()->SetActive(rc && !rc->discordLink.empty());
}

void SettingsMenu::SoundBtn() {
    if (SoundController* sound = SoundController::FindInstance()) sound->ToggleSound();
    // Runs even without a controller, so the icons show what is stored rather than what was
    // tapped.
    UpdateImages();
}

void SettingsMenu::MusicBtn() {
    if (SoundController* sound = SoundController::FindInstance()) sound->ToggleMusic();
    UpdateImages();
}

void SettingsMenu::VibrateBtn() {
    if (SoundController* sound = SoundController::FindInstance()) sound->ToggleVibrate();
    UpdateImages();
}

// The images mark the off state: each is active while its setting is false.
void SettingsMenu::UpdateImages() {
    if (soundImage) soundImage->SetActive(!GameData::Sound());
    if (musicImage) musicImage->SetActive(!GameData::Music());
    if (vibrateImage) vibrateImage->SetActive(!GameData::Vibrate());
}

void SettingsMenu::LanguageBtn() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::Language);
}

void SettingsMenu::PrivacyBtn() { OpenPrivacyPolicy(); }

void SettingsMenu::OpenPrivacyPolicy() {
    if (const RcScriptable* rc = Rc()) OpenWebLink(rc->privacyPolicy, "privacy policy");
}

void SettingsMenu::DiscordBtn() {
    if (const RcScriptable* rc = Rc()) OpenWebLink(rc->discordLink, "community");
}

void SettingsMenu::Close() {
    // This menu is closed through the scene's MenuController, while the language popup is opened
    // on MenuControllerDdl.
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
}

// Returns false for a refused link, otherwise what the opener reports. The text in what serves
// only the log line.
bool SettingsMenu::OpenWebLink(const std::string& url, const char* what) {
    if (!HasWebScheme(url)) {
        engine::Log::Warning(std::string("[Settings] The ") + what + " link is not a web address; it is not opened.");
        return false;
    }
    return engine::services::UrlOpener::Instance().Open(url);
}

void SettingsMenu::ShareLink() {
    ShareManager* manager = ShareManager::Instance();
    if (!manager) return;
    // The callback captures nothing of the menu, so it can run after the menu is closed. Only a
    // Shared result advances the daily task; any other outcome leaves it as it was.
    manager->ShareAppLink([](ShareResult result, const std::string&) {
        if (result == ShareResult::Shared) DailyTaskMenu::Update(TaskIds::Share);
    });
}
