#pragma once
// The strip of wave numbers on the wave mode's revive and wave-failed screens: a few slots
// ending at the current wave (once there are enough waves behind it) and a bar that fills
// with the waves passed. currentSlot is the slot that holds the current wave from then on.
#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

struct WaveStripSlot {
    enum class State { Current = 0, Passed = 1, ToCome = 2 };
    int wave = 1;
    State state = State::ToCome;
};

struct WaveStrip {
    float fill = 0;
    std::vector<WaveStripSlot> slots;

    static WaveStrip For(int wave, int slotCount, int currentSlot);
};

// Puts a strip into the screen's labels, the images on the labels' parents, and the bar.
// sprites: 0 the current wave, 1 a passed wave, 2 a wave to come.
void ShowWaveStrip(const WaveStrip& strip, const std::vector<engine::Text*>& labels,
                   const std::vector<std::shared_ptr<engine::Sprite>>& sprites, engine::Image* fillBar);
