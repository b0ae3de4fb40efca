/*
 * Fills in the minutes, keeps the opener's continuation, and runs it after asking for the popup to
 * close.
 */
#include "gameplay/dialogs/CongratulationsMenu.h"

#include <string>
#include <utility>

#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"

void CongratulationsMenu::Start() {
    engine::Ref<CongratulationsMenu> self(this);
    OnButtonPressed(okBtn.get(), [self] {
        if (self) self->YesBtnPressed();
    });
}

void CongratulationsMenu::ShowMenu(int minutes, std::function<void()> callback) {
    _callback = std::move(callback);
    if (text) text->SetWordID(WordIDs::CongratulationInfoID, {std::to_string(minutes)});
}

void CongratulationsMenu::YesBtnPressed() {
    // Taken first: a second tap during the close finds nothing to run.
    std::function<void()> callback = std::move(_callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. The
    // continuation can then store a new callback through ShowMenu without losing it.
    _callback = {};
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    if (callback) callback();
}
