#pragma once
// The two update dialogs, one class registered under both menu types: InAppUpdate starts the
// update, UpdateDownloaded completes a downloaded one. The close button shows only for a
// flexible update, or once an immediate one could not start.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class InAppUpdateMenu : public Menu {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> upgradeBtn;

    void Start() override;
    void OnEnable() override;

    void UpgradeBtn();
    void CloseBtnPressed();
    // Shows the close button (an immediate update that did not start leaves the way on).
    void AllowClose();
};
