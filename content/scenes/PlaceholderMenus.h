#pragma once
// Stand-in screens for the home scene until their own screens exist: a main menu whose Play
// button starts the wave mode, and a one- or two-button dialog.
#include <functional>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

namespace content {

class PlaceholderMainMenu : public Menu {
public:
    engine::Ref<engine::Button> playBtn;

    void Start() override;
};

// Closes itself on its controller (the popup layer or the scene's) from the close button;
// the confirm button runs confirm first, when given.
class PlaceholderDialog : public Menu {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> confirmBtn;
    std::function<void()> confirm;
    bool onPopupLayer = false;

    void Start() override;
    void Close();
};

}  // namespace content
