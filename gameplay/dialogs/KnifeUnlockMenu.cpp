/*
 * Presents a knife with a scale animation and reports the player's choice once per showing.
 * OnEnable resets the state, UpdateData then supplies the knife and the answer callback, and
 * either button takes the callback, closes the popup and calls it. The closing_ flag is shared by
 * both buttons, so whichever is pressed first wins.
 */
#include "gameplay/dialogs/KnifeUnlockMenu.h"

#include <utility>

#include "core/menu/MenuControllerDdl.h"
#include "home/KnifeItem.h"
#include "home/ShopMenu.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Image.h"

void KnifeUnlockMenu::Start() {
    engine::Ref<KnifeUnlockMenu> self(this);
    OnButtonPressed(equipBtn.get(), [self] {
        if (self) self->EquipBtnPressed();
    });
    OnButtonPressed(cancelBtn.get(), [self] {
        if (self) self->CancelBtnPressed();
    });
}

void KnifeUnlockMenu::OnEnable() {
    // Wipes the answer of the previous showing, so UpdateData must run after the popup is enabled
    // or its callback is lost here.
    _cancelAction = {};
    closing_ = false;
    if (!knifeImage) return;
    engine::Transform* t = knifeImage->transform();
    engine::Tweens().Kill(t);
    t->set_localScale({0, 0, 0});
    engine::Ref<engine::Transform> ref(t);
    // The image grows from 0 to 1.3 in half a second and settles at 1.0 in another half. From
    // there it swings between 1.0 and 1.3, 0.7 seconds each way, until it is killed.
    engine::Tweens()
        .CreateSequence()
        .Append(engine::DOScale(t, 1.3f, 0.5f).OnStart([] {
            if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(AudioType::KnifeUnlock, 1);
        }))
        .Append(engine::DOScale(t, 1.0f, 0.5f))
        .OnComplete([ref] {
            if (ref) engine::DOScale(ref.get(), 1.3f, 0.7f).SetEase(engine::Ease::InQuad).SetLoops(-1, engine::LoopType::Yoyo);
        })
        .SetTarget(t, [ref] { return static_cast<bool>(ref); });
}

void KnifeUnlockMenu::OnDisable() {
    // The pulse loops without end, so it has to be stopped when the popup is hidden.
    if (knifeImage) engine::Tweens().Kill(knifeImage->transform());
}

void KnifeUnlockMenu::UpdateData(const std::string& categoryId, const KnifeItem& item, Answer cancelAction) {
    _categoryId = categoryId;
    _knifeId = item.knifeId;
    _cancelAction = std::move(cancelAction);
    if (knifeImage) knifeImage->set_sprite(item.sprite);
}

bool KnifeUnlockMenu::Close() {
    if (closing_) return false;
    // Stays set until the next OnEnable, which keeps both buttons dead for the rest of this
    // showing.
    closing_ = true;
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    return true;
}

void KnifeUnlockMenu::EquipBtnPressed() {
    // Checked before the shop is called, so a late tap cannot equip the knife after the popup was
    // cancelled.
    if (closing_) return;
    if (ShopMenu* shop = ShopMenu::Instance()) {
        shop->EquipKnife(_categoryId, _knifeId);
    } else {
        engine::Log::Warning("[KnifeUnlockMenu] No knife shop to equip the knife with.");
    }
    // Taken before closing: the answer belongs to this showing only.
    Answer answer = std::move(_cancelAction);
    _cancelAction = {};
    Close();
    if (answer) answer(true);
}

void KnifeUnlockMenu::CancelBtnPressed() {
    if (closing_) return;
    Answer answer = std::move(_cancelAction);
    _cancelAction = {};
    Close();
    if (answer) answer(false);
}
