#pragma once
// The run screen's buttons: home, settings, pause and the knife collection. All but home may
// be absent in a scene; while the run is lost only the collection still opens.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class GamePlayMenu : public Menu {
public:
    engine::Ref<engine::Button> settingsBtn;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Button> collectBtn;

    void Start() override;
    void OnEnable() override;

    void HomeBtnPressed();
    void SettingsBtnPressed();
    void PauseBtn();
    void CollectBtnPressed();
};
