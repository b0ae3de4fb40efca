#pragma once
// A stand-in dialog for screens that have no own one yet: one or two buttons.
#include <functional>

#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

namespace content {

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
