/*
 * Works out which waves a strip shows and how each is marked, then writes the result to the
 * screen. WaveStrip::For is plain arithmetic without UI, and ShowWaveStrip copies its slots to the
 * labels by position.
 */
#include "gameplay/runend/WaveStrip.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

WaveStrip WaveStrip::For(int wave, int slotCount, int currentSlot) {
    WaveStrip strip;
    const int w = std::max(wave, 1);
    // With currentSlot 2, wave 1 gives index 0, first number 1 and fill 0; wave 7 gives index 2,
    // first number 5 and fill 0.4, so five slots read 5 to 9.
    const int current = std::min(w, currentSlot + 1) - 1;
    strip.fill = 0.2f * static_cast<float>(current);
    const int first = std::max(w - currentSlot, 1);
    for (int i = 0; i < slotCount; ++i) {
        WaveStripSlot slot;
        // A stored wave near the top of int stops the later slots at the largest number.
        slot.wave = first > INT_MAX - i ? INT_MAX : first + i;
        slot.state = i < current    ? WaveStripSlot::State::Passed
                     : i == current ? WaveStripSlot::State::Current
                                    : WaveStripSlot::State::ToCome;
        strip.slots.push_back(slot);
    }
    return strip;
}

void ShowWaveStrip(const WaveStrip& strip, const std::vector<engine::Text*>& labels,
                   const std::vector<std::shared_ptr<engine::Sprite>>& sprites, engine::Image* fillBar) {
    if (fillBar) fillBar->set_fillAmount(strip.fill);
    // Extra labels keep their old text when there are fewer slots.
    const size_t count = std::min(labels.size(), strip.slots.size());
    for (size_t i = 0; i < count; ++i) {
        engine::Text* label = labels[i];
        if (!label) continue;
        label->set_text(std::to_string(strip.slots[i].wave));
        // The enum value is the index into sprites, so the two orders must match; a short list
        // leaves the picture unchanged.
        const auto state = static_cast<size_t>(strip.slots[i].state);
        engine::Transform* parent = label->transform()->parent();
        engine::Image* image = parent ? parent->GetComponent<engine::Image>() : nullptr;
        if (image && state < sprites.size()) image->set_sprite(sprites[state]);
    }
}
