#pragma once
// Small building blocks for synthesized sounds: oscillators with a pitch sweep, noise,
// envelopes, one-pole filters and mixing, over mono buffers at AudioClip::kFrequency.
#include <cstdint>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace engine::synth {

using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

size_t Samples(float seconds);
float NoteHz(float midiNote);  // 69 = A4 = 440 Hz

// seconds of wave at amplitude, its pitch sliding exponentially from startHz to endHz
// (endHz 0: no slide). Noise ignores the pitch and is repeatable for a given seed.
Buffer Tone(Wave wave, float seconds, float startHz, float endHz = 0, float amplitude = 1, uint32_t seed = 1);
Buffer Noise(float seconds, float amplitude = 1, uint32_t seed = 1);

// Attack, decay to the sustain level, hold, release over the buffer's whole length.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.5f;  // level, 0..1
    float release = 0.05f;
};
void ApplyEnvelope(Buffer& buffer, const Envelope& envelope);
// Exponential fade halving every halfLife seconds, after a short click-free attack.
void ApplyDecay(Buffer& buffer, float halfLife, float attack = 0.002f);

void LowPass(Buffer& buffer, float cutoffHz);
void HighPass(Buffer& buffer, float cutoffHz);
// Low-pass whose cutoff slides exponentially from startHz to endHz (a whoosh, a muffling).
void SweepLowPass(Buffer& buffer, float startHz, float endHz);

// Adds gain x src into dst starting atSeconds in, growing dst when needed.
void MixInto(Buffer& dst, const Buffer& src, float gain = 1, float atSeconds = 0);
void MixIntoSample(Buffer& dst, const Buffer& src, float gain, size_t atSample);
// Scales so the largest magnitude is peak (a silent buffer stays silent).
void Normalize(Buffer& buffer, float peak = 0.9f);

}  // namespace engine::synth
