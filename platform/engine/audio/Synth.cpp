/*
 * Builds sounds as buffers of mono samples at the clip rate. Tone or Noise creates a buffer, the
 * envelope and filter functions reshape it in place, MixInto layers buffers together, and
 * Normalize sets the final peak. Times in seconds become sample counts through Samples, so the
 * stages agree on rounding. The same inputs and seed repeat the same noise.
 */
#include "platform/engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace engine::synth {

namespace {
constexpr float kRate = static_cast<float>(AudioClip::kFrequency);

// xorshift32: cheap and repeatable; noise needs no statistical quality.
struct NoiseSource {
    uint32_t state;
    // Zero is a fixed point of xorshift and would repeat forever, so a zero seed is replaced.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// sin(2 pi phase) within about 0.001: a parabola with one refinement step, several times
// cheaper than std::sin, which dominated the start-up synthesis.
float FastSine(float phase) {
    // Expects phase in [0, 1) and folds it to [-0.5, 0.5). A phase of 0.125 gives y = 0.75,
    // refined to about 0.708 against the true 0.707.
    const float x = phase < 0.5f ? phase : phase - 1.0f;
    const float y = 8 * x * (1 - 2 * std::abs(x));
    return 0.225f * (y * std::abs(y) - y) + y;
}

// The shape is a template argument so the per-sample loop has no branch on the wave.
template <class Shape>
void Oscillate(Buffer& out, float startHz, float ratio, float amplitude, Shape shape) {
    float hz = startHz;
    float phase = 0;
    for (float& s : out) {
        s = shape(phase) * amplitude;
        // Accumulating phase keeps the wave continuous while hz slides; computing it from time and
        // the current hz would make it jump. The wrap keeps it in the [0, 1) range the shapes
        // need.
        phase += hz / kRate;
        if (phase >= 1) phase -= std::floor(phase);
        hz *= ratio;
    }
}
}  // namespace

// Rounds to the nearest sample and treats negative times as zero: 0.01 s gives 441.
size_t Samples(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate + 0.5f); }

float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12); }

Buffer Noise(float seconds, float amplitude, uint32_t seed) {
    Buffer out(Samples(seconds));
    NoiseSource noise(seed);
    for (float& s : out) s = noise.Next() * amplitude;
    return out;
}

Buffer Tone(Wave wave, float seconds, float startHz, float endHz, float amplitude, uint32_t seed) {
    if (wave == Wave::Noise) return Noise(seconds, amplitude, seed);
    Buffer out(Samples(seconds), 0.0f);
    // A start frequency of zero or less gives silence of the full length, while such an end
    // frequency holds the pitch steady.
    if (out.empty() || startHz <= 0) return out;
    if (endHz <= 0) endHz = startHz;
    // Exponential slide: the frequency is multiplied by the same ratio every sample.
    const float ratio = std::pow(endHz / startHz, 1.0f / static_cast<float>(out.size()));
    switch (wave) {
        case Wave::Sine: Oscillate(out, startHz, ratio, amplitude, FastSine); break;
        case Wave::Square:
            Oscillate(out, startHz, ratio, amplitude, [](float p) { return p < 0.5f ? 1.0f : -1.0f; });
            break;
        case Wave::Saw: Oscillate(out, startHz, ratio, amplitude, [](float p) { return 2 * p - 1; }); break;
        case Wave::Triangle:
            Oscillate(out, startHz, ratio, amplitude, [](float p) { return p < 0.5f ? 4 * p - 1 : 3 - 4 * p; });
            break;
        case Wave::Noise: break;
    }
    return out;
}

void ApplyEnvelope(Buffer& buffer, const Envelope& e) {
    const size_t n = buffer.size();
    // Stages are cut to fit in the order attack, decay, release. With 100 samples, an attack of 60
    // and a decay of 60, decay gets 40 and release none. A stage of zero length is never entered,
    // so its division by zero cannot happen.
    const size_t a = std::min(n, Samples(e.attack));
    const size_t d = std::min(n - a, Samples(e.decay));
    const size_t r = std::min(n - a - d, Samples(e.release));
    const size_t releaseStart = n - r;
    for (size_t i = 0; i < n; ++i) {
        float level = e.sustain;
        if (i < a) level = static_cast<float>(i) / static_cast<float>(a);
        else if (i < a + d) level = 1 + (e.sustain - 1) * static_cast<float>(i - a) / static_cast<float>(d);
        if (i >= releaseStart) level *= static_cast<float>(n - i) / static_cast<float>(r);
        buffer[i] *= level;
    }
}

void ApplyDecay(Buffer& buffer, float halfLife, float attack) {
    const size_t a = std::min(buffer.size(), Samples(attack));
    // The per-sample factor reaches one half after halfLife: 0.1 s takes 4410 samples. The floor
    // avoids dividing by zero.
    const float factor = std::pow(0.5f, 1.0f / (std::max(1e-4f, halfLife) * kRate));
    float level = 1;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float ramp = i < a ? static_cast<float>(i) / static_cast<float>(a) : 1.0f;
        buffer[i] *= level * ramp;
        // The decay also runs during the attack, so the peak stays a little below the original
        // level.
        level *= factor;
    }
}

void LowPass(Buffer& buffer, float cutoffHz) { SweepLowPass(buffer, cutoffHz, cutoffHz); }

void SweepLowPass(Buffer& buffer, float startHz, float endHz) {
    if (buffer.empty() || startHz <= 0 || endHz <= 0) return;
    const float ratio = std::pow(endHz / startHz, 1.0f / static_cast<float>(buffer.size()));
    float hz = startHz;
    float y = 0;
    for (float& s : buffer) {
        // One-pole filter: y moves a fraction of the way to the input, and a higher cutoff gives a
        // larger fraction. It is recomputed per sample because hz slides.
        y += (1 - std::exp(-2 * kPi * hz / kRate)) * (s - y);
        s = y;
        hz *= ratio;
    }
}

void HighPass(Buffer& buffer, float cutoffHz) {
    const float k = 1 - std::exp(-2 * kPi * cutoffHz / kRate);
    float low = 0;
    for (float& s : buffer) {
        // Tracks the low part with the same one-pole filter, then subtracts it, leaving the highs.
        low += k * (s - low);
        s -= low;
    }
}

void MixIntoSample(Buffer& dst, const Buffer& src, float gain, size_t at) {
    // Grows dst with silence to fit, so src is never cut off and may start beyond the present end.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void MixInto(Buffer& dst, const Buffer& src, float gain, float atSeconds) {
    MixIntoSample(dst, src, gain, Samples(atSeconds));
}

void Normalize(Buffer& buffer, float peak) {
    float max = 0;
    for (float s : buffer) max = std::max(max, std::abs(s));
    // Near silence is left alone, since scaling it would divide by almost zero or blow up rounding
    // noise.
    if (max <= 1e-9f) return;
    const float scale = peak / max;
    for (float& s : buffer) s *= scale;
}

}  // namespace engine::synth
