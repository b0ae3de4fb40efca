#pragma once
// The settings screen (MenuType::Setting of the home scene): the music, sound and vibration
// switches with their "off" marks, the language picker, the privacy and community links.
#include <string>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SettingsMenu : public Menu {
public:
    engine::Ref<engine::Button> vibrateBtn;
    engine::Ref<engine::GameObject> vibrateImage;
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::GameObject> soundImage;
    engine::Ref<engine::Button> musicBtn;
    engine::Ref<engine::GameObject> musicImage;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Button> privacy;
    engine::Ref<engine::Button> discordBtn;
    engine::Ref<engine::Button> languageBtn;
    engine::Ref<engine::Button> share;

    void Start() override;
    void OnEnable() override;

    void SoundBtn();
    void MusicBtn();
    void VibrateBtn();
    void UpdateImages();
    void LanguageBtn();
    void PrivacyBtn();
    // The remote privacy-policy link, through OpenWebLink.
    static void OpenPrivacyPolicy();
    void DiscordBtn();
    // The share button: a completed share counts for the daily Share task.
    void ShareLink();
    void Close();

    // Opens an outside link for the player: only a web address (http or https) is handed to
    // the opener; anything else is logged and dropped. True when the opener took it.
    static bool OpenWebLink(const std::string& url, const char* what);
};
