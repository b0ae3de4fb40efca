#pragma once
// Recurring sound shapes the effects and the music are made of.
#include <cstdint>
#include <vector>

#include "platform/engine/audio/Synth.h"

namespace content::sounds {

using engine::synth::Buffer;
using engine::synth::Wave;

// A struck tone fading exponentially.
Buffer Pluck(Wave wave, float hz, float seconds, float halfLife);
// A struck tone whose pitch slides from startHz to endHz.
Buffer Sweep(Wave wave, float startHz, float endHz, float seconds, float halfLife);
// Band-limited noise hit.
Buffer Burst(float seconds, float lowCutHz, float highCutHz, float halfLife, uint32_t seed);
// Low body hit: a sine falling in pitch.
Buffer Thud(float startHz, float endHz, float seconds, float halfLife);
// Inharmonic partials, higher ones fading faster: metal and glass.
Buffer Metal(const std::vector<float>& partialsHz, float seconds, float halfLife);
// A sine with a soft octave and fifth above: chimes and sparkles.
Buffer Bell(float hz, float seconds, float halfLife);
// Bells on the given notes, one every step seconds.
Buffer Arpeggio(const std::vector<float>& midiNotes, float step, float noteSeconds, float halfLife);

}  // namespace content::sounds
