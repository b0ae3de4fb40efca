/*
 * Adds the wave number and a strip of neighbouring waves to the shared revive offer, refreshed at
 * each opening.
 */
#include "gameplay/runend/ReviveMenu2.h"

#include <string>

#include "core/GameData.h"
#include "gameplay/runend/WaveStrip.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void ReviveMenu2::OnEnable() {
    // Set again at each opening, because a refusal leaves the animation switched off.
    set_UseAnimation(true);
    ReviveMenuBase::OnEnable();
    UpdateText();
}

void ReviveMenu2::UpdateText() {
    const int wave = GameData::Wave();
    if (waveTxt) waveTxt->set_text(std::to_string(wave));
    std::vector<engine::Text*> labels;
    for (const auto& label : waveTexts) labels.push_back(label.get());
    ShowWaveStrip(WaveStrip::For(wave, static_cast<int>(labels.size()), kCurrentSlot), labels, waveSprite, fillBar.get());
}

void ReviveMenu2::NoThanks() {
    if (!offerOpen()) return;
    // Must come before RefuseWaveRevive, which closes the menu.
    set_UseAnimation(false);
    RefuseWaveRevive();
}
