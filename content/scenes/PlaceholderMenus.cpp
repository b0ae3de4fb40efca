/*
 * Wires a dialog's buttons in Start and sends both through Close, which asks the controller of the
 * layer the dialog lives on.
 */
#include "content/scenes/PlaceholderMenus.h"

#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/ui/Button.h"

namespace content {

void PlaceholderDialog::Start() {
    engine::Ref<PlaceholderDialog> self(this);
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->Close();
    });
    if (!confirmBtn) return;
    OnButtonPressed(confirmBtn.get(), [self] {
        if (!self) return;
        if (self->confirm) self->confirm();
        // Tested a second time because confirm runs arbitrary code and may have destroyed the
        // dialog.
        if (self) self->Close();
    });
}

void PlaceholderDialog::Close() {
    if (onPopupLayer) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
        return;
    }
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
}

}  // namespace content
