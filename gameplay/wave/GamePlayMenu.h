#pragma once
// The run screen's menu: the default menu of the run scenes, holding the buttons shown during
// a run (home, settings, pause, knife collection). A scene may leave out all but home; until
// the screens those buttons open exist, the run scenes place the menu without buttons.
#include "core/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"

class GamePlayMenu : public Menu {
public:
    engine::Ref<engine::Button> settingsBtn;
    engine::Ref<engine::Button> homeBtn;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Button> collectBtn;
};
