/*
 * Builds each sound effect by layering tones and filtered noise, and hands the results to the clip
 * library. The gains inside a builder set the balance between its layers, not the final loudness,
 * because RegisterSounds wraps every recipe in a step that levels it to 0.9. Recipes pairs the
 * builders with clip names, and both SoundEffectNames and RegisterSounds walk that one list, so
 * names and clips keep the same order. Noise seeds are fixed, so a sound comes out the same on
 * every run.
 */
#include "content/sounds/SoundLibrary.h"

#include <functional>
#include <utility>

#include "content/sounds/Music.h"
#include "content/sounds/SoundShapes.h"
#include "platform/engine/audio/Synth.h"

namespace content {

using engine::synth::Buffer;
using engine::synth::Wave;
using namespace engine::synth;
using namespace sounds;

namespace {

Buffer Click() {
    Buffer b = Burst(0.03f, 1000, 8000, 0.004f, 11);
    MixInto(b, Pluck(Wave::Sine, 1800, 0.05f, 0.008f), 0.6f);
    return b;
}

Buffer Click2() {
    Buffer b = Sweep(Wave::Triangle, 1300, 900, 0.07f, 0.014f);
    MixInto(b, Burst(0.02f, 2000, 9000, 0.003f, 12), 0.4f);
    return b;
}

Buffer TikTik() {
    // One second, tick and tock, silent at both ends so it loops cleanly.
    Buffer b(Samples(1.0f), 0.0f);
    for (auto [at, hz] : {std::pair{0.0f, 3200.0f}, std::pair{0.5f, 2500.0f}}) {
        Buffer tick = Pluck(Wave::Square, hz, 0.03f, 0.004f);
        LowPass(tick, 6000);
        MixInto(tick, Burst(0.01f, 3000, 12000, 0.002f, 13), 0.5f);
        MixInto(b, tick, 1, at);
    }
    // The second tick ends near 0.53 s, so this cuts no sound; it holds the loop at exactly one
    // second.
    b.resize(Samples(1.0f));
    return b;
}

Buffer KnifeThrow() {
    Buffer b = Noise(0.28f, 1, 21);
    SweepLowPass(b, 700, 5000);
    HighPass(b, 300);
    // The envelope rises for 0.13 s and falls for 0.15 s, which together fill the 0.28 s of noise,
    // so the swish has no abrupt start or end.
    ApplyEnvelope(b, {0.13f, 0.0f, 1.0f, 0.15f});
    // A half-life of one second hardly fades in 0.28 s (to about 0.82), so the envelope below does
    // the shaping.
    Buffer body = Sweep(Wave::Sine, 500, 260, 0.28f, 1.0f);
    ApplyEnvelope(body, {0.1f, 0.0f, 1.0f, 0.18f});
    MixInto(b, body, 0.15f);
    return b;
}

Buffer KnifeWoodHit() {
    Buffer b = Thud(220, 90, 0.22f, 0.04f);
    MixInto(b, Burst(0.05f, 200, 3000, 0.01f, 31), 0.7f);
    MixInto(b, Pluck(Wave::Triangle, 480, 0.08f, 0.015f), 0.35f);
    return b;
}

Buffer KnifeClash() {
    Buffer b = Metal({1250, 1890, 2630, 3420, 4710}, 0.6f, 0.09f);
    MixInto(b, Burst(0.04f, 2000, 12000, 0.008f, 41), 0.8f);
    return b;
}

// Five cracks at widening intervals, each softer and lower than the one before: the fade goes from
// 1 to 0.4 and the thud's starting pitch from 160 to 100 Hz. Each crack takes its own seed so that
// its noise differs. The gain matters when a caller mixes more layers on top, as FruitBoardBreak
// does.
Buffer WoodBreak(uint32_t seed, float gain) {
    Buffer b;
    const float hits[] = {0.0f, 0.05f, 0.12f, 0.21f, 0.33f};
    for (int i = 0; i < 5; ++i) {
        const float at = hits[i];
        const float fade = 1.0f - 0.15f * static_cast<float>(i);
        MixInto(b, Burst(0.12f, 150, 2800, 0.03f, seed + i), fade * gain, at);
        MixInto(b, Thud(160 - 15.0f * i, 60, 0.2f, 0.04f), 0.6f * fade * gain, at);
    }
    MixInto(b, Burst(0.02f, 2500, 10000, 0.004f, seed + 9), 0.6f * gain);
    return b;
}

Buffer Bomb() {
    Buffer b = Noise(1.2f, 1, 61);
    SweepLowPass(b, 3000, 150);
    ApplyDecay(b, 0.22f, 0.003f);
    MixInto(b, Thud(90, 30, 1.0f, 0.2f), 1.2f);
    return b;
}

// The half-life is a quarter of the length, so the noise has dropped to about a sixteenth at the
// end whatever the duration.
Buffer Squish(float seconds, uint32_t seed) {
    Buffer b = Noise(seconds, 1, seed);
    LowPass(b, 1200);
    ApplyDecay(b, seconds / 4, 0.004f);
    return b;
}

Buffer FruitCut() {
    Buffer b = Burst(0.15f, 3000, 10000, 0.03f, 71);
    MixInto(b, Sweep(Wave::Sine, 900, 300, 0.15f, 0.04f), 0.5f);
    MixInto(b, Squish(0.2f, 72), 0.8f, 0.02f);
    return b;
}

// Root, fifth and octave on A (45, 52, 57) swell as the filter opens, over three drum hits of
// rising pitch.
Buffer BossFight() {
    Buffer b;
    for (float note : {45.0f, 52.0f, 57.0f}) {
        Buffer voice = Tone(Wave::Saw, 1.3f, NoteHz(note));
        // The copy detuned by 0.6 percent beats slowly against the first: 110 against 110.66 Hz
        // gives about two beats in three seconds.
        MixInto(voice, Tone(Wave::Saw, 1.3f, NoteHz(note) * 1.006f), 1);
        SweepLowPass(voice, 400, 2500);
        ApplyEnvelope(voice, {0.08f, 0.3f, 0.6f, 0.5f});
        MixInto(b, voice, 0.3f);
    }
    for (auto [at, hz] : {std::pair{0.0f, 110.0f}, std::pair{0.3f, 130.0f}, std::pair{0.6f, 160.0f}})
        MixInto(b, Thud(hz, 40, 0.4f, 0.08f), 0.9f, at);
    return b;
}

Buffer Coin() {  // two rising notes
    Buffer b = Pluck(Wave::Square, NoteHz(83), 0.09f, 0.04f);
    MixInto(b, Pluck(Wave::Square, NoteHz(88), 0.4f, 0.09f), 1, 0.07f);
    LowPass(b, 5000);
    return b;
}

Buffer ChallengeItem() { return Arpeggio({84, 88, 91}, 0.06f, 0.5f, 0.1f); }

Buffer PopupOpen() {
    Buffer b = Tone(Wave::Sine, 0.14f, 400, 1000);
    MixInto(b, Tone(Wave::Triangle, 0.14f, 800, 2000), 0.2f);
    ApplyEnvelope(b, {0.01f, 0.0f, 1.0f, 0.08f});
    return b;
}

// The opposite of PopupOpen: the pitch falls instead of rising, under the same envelope.
Buffer PopupClose() {
    Buffer b = Tone(Wave::Sine, 0.14f, 900, 380);
    MixInto(b, Tone(Wave::Triangle, 0.14f, 1800, 760), 0.2f);
    ApplyEnvelope(b, {0.01f, 0.0f, 1.0f, 0.08f});
    return b;
}

Buffer GiftPop() {
    Buffer b = Sweep(Wave::Sine, 300, 1200, 0.07f, 0.02f);
    MixInto(b, Burst(0.02f, 1000, 8000, 0.004f, 81), 0.5f);
    MixInto(b, Bell(NoteHz(96), 0.4f, 0.08f), 0.4f, 0.05f);
    return b;
}

Buffer Brass(float note, float seconds) {
    Buffer b = Tone(Wave::Saw, seconds, NoteHz(note));
    MixInto(b, Tone(Wave::Square, seconds, NoteHz(note) * 1.003f), 0.4f);
    LowPass(b, 2400);
    // The release is capped at half the note, so a 0.16 s pickup gets 0.08 s and the 1.1 s chord
    // the full 0.2 s.
    ApplyEnvelope(b, {0.02f, 0.08f, 0.7f, std::min(0.2f, seconds / 2)});
    return b;
}

Buffer BossDefeat() {  // fanfare: three pickups, then a held chord
    Buffer b;
    const std::pair<float, float> notes[] = {{67, 0.0f}, {72, 0.15f}, {76, 0.3f}};
    // Each pickup lasts 0.16 s and the next starts after 0.15 s, so they join up and lead straight
    // into the chord at 0.45 s.
    for (auto [note, at] : notes) MixInto(b, Brass(note, 0.16f), 0.5f, at);
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) MixInto(b, Brass(note, 1.1f), 0.3f, 0.45f);
    MixInto(b, Thud(120, 45, 0.4f, 0.08f), 0.6f, 0.45f);
    return b;
}

Buffer BossDefeatStamp() {
    Buffer b = Thud(140, 45, 0.4f, 0.07f);
    MixInto(b, Burst(0.1f, 100, 1500, 0.02f, 91), 0.9f);
    MixInto(b, Burst(0.06f, 1500, 8000, 0.01f, 92), 0.4f, 0.01f);
    return b;
}

Buffer AppleCut() {
    Buffer b = Burst(0.09f, 2500, 9000, 0.02f, 101);
    MixInto(b, Burst(0.05f, 800, 5000, 0.01f, 102), 0.6f, 0.04f);
    MixInto(b, Sweep(Wave::Sine, 700, 250, 0.12f, 0.03f), 0.4f);
    MixInto(b, Squish(0.16f, 103), 0.6f, 0.03f);
    return b;
}

Buffer GiftFill() {
    Buffer b = Arpeggio({72, 74, 76, 79, 81, 84}, 0.06f, 0.35f, 0.07f);
    Buffer shimmer = Noise(0.5f, 1, 111);
    HighPass(shimmer, 7000);
    // Rise and fall together span the 0.5 s of the shimmer, which swells while the six notes
    // climb.
    ApplyEnvelope(shimmer, {0.2f, 0.0f, 1.0f, 0.3f});
    MixInto(b, shimmer, 0.1f);
    return b;
}

Buffer Multiplier() {
    Buffer b;
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) MixInto(b, Pluck(Wave::Square, NoteHz(notes[i]), 0.15f, 0.04f), 0.6f, 0.07f * i);
    LowPass(b, 4000);
    return b;
}

Buffer KnifeUnlock() {
    Buffer b = Arpeggio({72, 76, 79, 84, 88}, 0.08f, 0.6f, 0.12f);
    // The pad enters at 0.32 s, together with the fifth and last bell (4 x 0.08 s).
    for (float note : {60.0f, 64.0f, 67.0f}) {
        Buffer pad = Tone(Wave::Triangle, 0.9f, NoteHz(note));
        ApplyEnvelope(pad, {0.05f, 0.1f, 0.7f, 0.4f});
        MixInto(b, pad, 0.2f, 0.32f);
    }
    return b;
}

Buffer LevelFailed() {  // falling "wah wah wah waaah"
    Buffer b;
    const std::pair<float, float> notes[] = {{67, 0.0f}, {66, 0.3f}, {65, 0.6f}};
    // Taking off an octave gives 55, 54 and 53, and the final note slides on from 52 to 50.
    for (auto [note, at] : notes) MixInto(b, Brass(note - 12, 0.28f), 0.6f, at);
    Buffer last = Tone(Wave::Saw, 0.7f, NoteHz(52), NoteHz(50));
    SweepLowPass(last, 1800, 400);
    ApplyEnvelope(last, {0.02f, 0.1f, 0.8f, 0.3f});
    MixInto(b, last, 0.6f, 0.9f);
    return b;
}

Buffer KnifeGlassHit() {
    Buffer b = Metal({2600, 3900, 5400, 7100}, 0.35f, 0.05f);
    MixInto(b, Burst(0.02f, 5000, 14000, 0.004f, 121), 0.6f);
    return b;
}

Buffer GlassBreak() {
    Buffer b = Burst(0.7f, 4000, 14000, 0.12f, 131);
    uint32_t seed = 132;
    for (int i = 0; i < 14; ++i) {
        // A small generator with a fixed start scatters the shards; unsigned overflow wraps, so
        // the pattern is repeatable. The first step gives 1233621523, hence a shard at 0.023 s and
        // 7208 Hz.
        seed = seed * 1664525u + 1013904223u;
        const float at = static_cast<float>(seed % 500) / 1000.0f;
        const float hz = 2500.0f + static_cast<float>((seed >> 10) % 5000);
        MixInto(b, Metal({hz, hz * 1.47f}, 0.2f, 0.03f), 0.25f, at);
    }
    return b;
}

Buffer KnifeFruitHit() {
    Buffer b = Thud(180, 100, 0.16f, 0.03f);
    MixInto(b, Squish(0.12f, 141), 0.9f);
    return b;
}

// The wood is held to 0.7 so that the two squishes stand out.
Buffer FruitBoardBreak() {
    Buffer b = WoodBreak(151, 0.7f);
    MixInto(b, Squish(0.25f, 152), 0.8f, 0.03f);
    MixInto(b, Squish(0.2f, 153), 0.6f, 0.18f);
    return b;
}

Buffer Perfect() { return Arpeggio({79, 83, 86, 91}, 0.05f, 0.7f, 0.15f); }

struct Recipe {
    const char* name;
    std::function<Buffer()> make;
};

// Position matters as well as name: a new entry belongs at its sound type's place, since
// SoundEffectNames passes the order on. The list is built on the first call and kept, so
// references to it stay valid.
const std::vector<Recipe>& Recipes() {
    // In the order of the sound types.
    static const std::vector<Recipe> recipes = {
        {"Click", Click},
        {"TikTik", TikTik},
        {"KnifeThrow", KnifeThrow},
        {"KnifeWoodHit", KnifeWoodHit},
        {"KnifeClash", KnifeClash},
        {"WoodBreak", [] { return WoodBreak(51, 1); }},
        {"Bomb", Bomb},
        {"FruitCut", FruitCut},
        {"BossFight", BossFight},
        {"TaskItem", Coin},
        {"ChallengeItem", ChallengeItem},
        {"PopupOpen", PopupOpen},
        {"PopupClose", PopupClose},
        {"GiftPop", GiftPop},
        {"BossDefeat", BossDefeat},
        {"Click2", Click2},
        {"BossDefeatStamp", BossDefeatStamp},
        {"AppleCut", AppleCut},
        {"GiftFill", GiftFill},
        {"Multiplier", Multiplier},
        {"KnifeUnlock", KnifeUnlock},
        {"LevelFailed", LevelFailed},
        {"KnifeGlassHit", KnifeGlassHit},
        {"GlassBreak", GlassBreak},
        {"KnifeFruitHit", KnifeFruitHit},
        {"FruitBoardBreak", FruitBoardBreak},
        {"Perfect", Perfect},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& SoundEffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

void RegisterSounds(engine::ClipLibrary& library) {
    // Each clip is synthesized when it first plays.
    for (const Recipe& r : Recipes()) {
        library.Register(std::make_shared<engine::AudioClip>(r.name, [make = r.make] {
            Buffer samples = make();
            Normalize(samples, 0.9f);
            return samples;
        }));
    }
    // The music is registered without the levelling step, since ComposeMusic already sets its own
    // level of 0.8.
    library.Register(std::make_shared<engine::AudioClip>(kMusicClipName, std::function(sounds::ComposeMusic)));
}

}  // namespace content
