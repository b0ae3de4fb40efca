/*
 * Builds reusable sound shapes from a tone or filtered noise with a decay given as a half-life.
 * Pluck is the base for Metal and Bell, which layer several of them, and Arpeggio strings Bells
 * together. Length and half-life are independent: 0.4 s at a half-life of 0.1 s ends at about a
 * sixteenth, and a shorter buffer cuts the tail off.
 */
#include "content/sounds/SoundShapes.h"

namespace content::sounds {

using namespace engine::synth;

Buffer Pluck(Wave wave, float hz, float seconds, float halfLife) {
    Buffer b = Tone(wave, seconds, hz);
    ApplyDecay(b, halfLife);
    return b;
}

Buffer Sweep(Wave wave, float startHz, float endHz, float seconds, float halfLife) {
    Buffer b = Tone(wave, seconds, startHz, endHz);
    ApplyDecay(b, halfLife);
    return b;
}

Buffer Burst(float seconds, float lowCutHz, float highCutHz, float halfLife, uint32_t seed) {
    Buffer b = Noise(seconds, 1, seed);
    HighPass(b, lowCutHz);
    LowPass(b, highCutHz);
    ApplyDecay(b, halfLife, 0.001f);
    return b;
}

Buffer Thud(float startHz, float endHz, float seconds, float halfLife) {
    Buffer b = Tone(Wave::Sine, seconds, startHz, endHz);
    ApplyDecay(b, halfLife, 0.001f);
    return b;
}

// By the third partial the gain is 0.49 and the half-life 0.56 of the first one's; an empty list
// gives an empty buffer.
Buffer Metal(const std::vector<float>& partialsHz, float seconds, float halfLife) {
    Buffer b;
    float gain = 1;
    float life = halfLife;
    for (float hz : partialsHz) {
        MixInto(b, Pluck(Wave::Sine, hz, seconds, life), gain);
        gain *= 0.7f;
        life *= 0.75f;
    }
    return b;
}

Buffer Bell(float hz, float seconds, float halfLife) {
    Buffer b = Pluck(Wave::Sine, hz, seconds, halfLife);
    MixInto(b, Pluck(Wave::Sine, hz * 2, seconds, halfLife * 0.6f), 0.3f);
    MixInto(b, Pluck(Wave::Sine, hz * 3, seconds, halfLife * 0.4f), 0.12f);
    return b;
}

Buffer Arpeggio(const std::vector<float>& midiNotes, float step, float noteSeconds, float halfLife) {
    Buffer b;
    float at = 0;
    for (float note : midiNotes) {
        MixInto(b, Bell(NoteHz(note), noteSeconds, halfLife), 0.6f, at);
        at += step;
    }
    return b;
}

}  // namespace content::sounds
