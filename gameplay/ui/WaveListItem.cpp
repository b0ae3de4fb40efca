/*
 * Paints one cell of the wave map and starts the current wave when that cell is tapped.
 * WaveScrollViewManager calls SetItemData whenever the list asks for an item, and comparing the
 * cell's wave with the stored one picks the look. The gift's swing runs apart from this, between
 * OnEnable and OnDisable.
 */
#include "gameplay/ui/WaveListItem.h"

#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

void Show(engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void WaveListItem::Start() {
    engine::Ref<WaveListItem> self(this);
    if (button) button->onClick.AddListener([self] {
        if (self) self->OnTap();
    });
}

void WaveListItem::OnEnable() {
    if (!gift) return;
    // Starting at -10 makes the yoyo swing evenly to 10 and back, one second each way. It loops
    // without end, so OnDisable has to kill it.
    gift->set_localRotationZ(-10);
    engine::DOLocalRotateZ(gift.get(), 10, 1).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void WaveListItem::OnDisable() {
    if (gift) engine::Tweens().Kill(gift.get());
}

bool WaveListItem::BossFight(int value) {
    // The argument is the wave modulo 3, so waves 3, 6 and 9 are boss waves.
    const bool boss = value == 0;
    if (image) image->set_sprite(boardSprites[boss ? 2 : 0]);
    Show(bossKnife, boss);
    return boss;
}

void WaveListItem::SetItemData(int index) {
    // List index 0 is wave 1.
    _waveIndex = index + 1;
    if (text) {
        text->set_text(std::to_string(_waveIndex));
        text->gameObject()->SetActive(true);
    }
    // A recycled cell may still carry the marks of its previous wave, so they are cleared before
    // the new ones are shown.
    for (auto* mark : {&bossKnife, &playingKnife, &complete, &glint}) Show(*mark, false);
    const int wave = GameData::Wave();
    auto paint = [](engine::Ref<engine::Image>& path, engine::Color c) {
        if (path) path->set_color(c);
    };
    if (_waveIndex == wave) {
        if (image) image->set_sprite(boardSprites[0]);
        // The current cell gets one knife: the boss knife on a boss wave, the playing knife
        // otherwise.
        if (!BossFight(_waveIndex % 3)) Show(playingKnife, true);
        Show(glint, true);
        paint(line, colors[1]);
        paint(lineTop, colors[0]);
    } else if (_waveIndex < wave) {
        // A finished wave gets the done board even if it was a boss wave.
        if (image) image->set_sprite(boardSprites[1]);
        paint(line, colors[1]);
        paint(lineTop, colors[1]);
        Show(complete, true);
    } else {
        paint(line, colors[0]);
        paint(lineTop, colors[0]);
        BossFight(_waveIndex % 3);
    }
}

void WaveListItem::OnTap() {
    // Compared at the tap, so finished and future waves do not start, nor does a cell painted
    // before the wave changed.
    if (_waveIndex != GameData::Wave()) return;
    if (MenuController* menus = MenuController::Instance()) menus->CloseMenu(true);
    if (GameManager* manager = GameManager::Instance()) manager->LoadNormalMode();
}
