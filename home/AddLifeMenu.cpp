/*
 * Drives two dialogs that request a rewarded ad and close themselves around it. They share the
 * button binding and the guarded close, and differ in which callback of the offer closes them.
 * Hiding either dialog cancels its pending request.
 */
#include "home/AddLifeMenu.h"

#include <string>

#include "core/GameData.h"
#include "core/menu/MenuController.h"
#include "core/utils/Utils.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace {

// Closes the dialog only while it is the scene's top menu, so nothing else is closed in its
// place.
void CloseIfOnTop(const Menu* menu) {
    MenuController* scene = MenuController::Instance();
    if (scene && menu->IsShown() && scene->Type() == menu->type()) scene->CloseMenu(true);
}

// One template serves both dialogs, as M needs just OnButtonPressed, CloseMenu and WatchAddLife.
// The handlers hold a Ref and test it, because a press may arrive when the dialog is gone.
template <typename M>
void BindOffer(M* menu, engine::Button* close, engine::Button* watch) {
    engine::Ref<M> self(menu);
    menu->OnButtonPressed(close, [self] {
        if (self) self->CloseMenu();
    });
    menu->OnButtonPressed(watch, [self] {
        if (self) self->WatchAddLife();
    });
}

}  // namespace

void AddLifeMenu::Start() {
    BindOffer(this, closeLifeBtn.get(), watchAdLifeBtn.get());
    engine::Ref<AddLifeMenu> self(this);
    OnButtonPressed(adLifeWithAppleBtn.get(), [self] {
        if (self) self->AddLifeWithAppleBtn();
    });
}

// The texts are filled at each showing, so a life count changed while the dialog was hidden is
// picked up the next time it opens.
void AddLifeMenu::OnEnable() {
    HeartAnimation();
    if (lifeCount) lifeCount->set_text(std::to_string(GameData::Life()));
    if (spendAppleTxt) spendAppleTxt->set_text(std::to_string(spentAppleForAddLife));
}

void AddLifeMenu::OnDisable() {
    _heartBeat.Stop();
    _offer.Cancel();
}

void AddLifeMenu::HeartAnimation() { _heartBeat.Start(heart.get(), beatDuration, pauseDuration); }

void AddLifeMenu::WatchAddLife() {
    if (!Utils::CheckInternet(true)) return;
    engine::Ref<AddLifeMenu> self(this);
    // The close handler sits in the first callback slot here, so the dialog stays open until the
    // ad has been earned.
    _offer.Request(
        [self] {
            if (self) self->CloseMenu();
        },
        {}, AdTypeEnum::Rewarded, true);
}

void AddLifeMenu::CloseMenu() { CloseIfOnTop(this); }

void AddLifeHome::Start() { BindOffer(this, closeLifeBtn.get(), watchAdLifeBtn.get()); }

void AddLifeHome::OnDisable() { _offer.Cancel(); }

void AddLifeHome::WatchAddLife() {
    if (!Utils::CheckInternet(true)) return;
    engine::Ref<AddLifeHome> self(this);
    // The first slot, for the earned reward, is left empty; the close handler is in the second,
    // which runs before the ad appears. Swapping the two would change when the dialog disappears.
    _offer.Request({},
                   [self] {
                       if (self) self->CloseMenu();
                   },
                   AdTypeEnum::Rewarded, true);
}

void AddLifeHome::CloseMenu() { CloseIfOnTop(this); }
