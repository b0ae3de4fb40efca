#pragma once
// The pause dialog over a running game (nothing changes the time scale): the sound, music
// and vibration switches with their off-marks, share, close and home.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class PauseMenu : public Menu {
public:
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::GameObject> soundImage;
    engine::Ref<engine::Button> musicBtn;
    engine::Ref<engine::GameObject> musicImage;
    engine::Ref<engine::Button> vibrateBtn;
    engine::Ref<engine::GameObject> vibrateImage;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> shareBtn;

    void Start() override;
    void OnEnable() override;

    void SoundBtn();
    void MusicBtn();
    void VibrateBtn();
    void UpdateImages();
    void CloseBtn();
    void HomeBtn();
    void ShareBtn();
};
