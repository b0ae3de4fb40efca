/*
 * Composes an eight-bar loop by mixing three parts into one buffer of samples. ComposeMusic starts
 * with silence of the loop's length and passes it to AddDrums, AddBassAndChords and AddMelody,
 * which add to it at offsets worked out from bar and eighth. The two tonal parts read the note
 * tables and keep repeated notes in a NoteCache. Tails that ring past the last bar are then added
 * to the opening, so the parts must be mixed before that fold, and the level is set last.
 */
#include "content/sounds/Music.h"

#include <array>
#include <map>
#include <utility>

#include "content/sounds/SoundShapes.h"

namespace content::sounds {

using namespace engine::synth;

namespace {

// 20,000 samples per beat (about 132 BPM) keeps every note on a whole sample.
constexpr size_t kBeat = 20000;
constexpr size_t kEighth = kBeat / 2;
constexpr int kBars = 8;
constexpr size_t kBar = kBeat * 4;
constexpr size_t kLength = kBar * kBars;
constexpr float kEighthSeconds = static_cast<float>(kEighth) / engine::AudioClip::kFrequency;

// Pitches are MIDI note numbers: 48 and 60 are both C, an octave apart.
struct Chord {
    float bass;
    std::array<float, 3> notes;
};

// C | G | Am | F | C | G | F | G  (the last bar leads back to the first)
constexpr std::array<Chord, kBars> kChords = {{
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
}};

// A hold in a bar's first eighth would be skipped, because AddMelody looks for holds only within
// the bar of the note.
constexpr float kHold = -1;  // the previous note goes on
// Eight eighths per bar.
constexpr std::array<std::array<float, 8>, kBars> kMelody = {{
    {76, 79, 81, 79, 76, kHold, 72, 74},
    {74, kHold, 71, 74, 79, kHold, 74, kHold},
    {72, 76, 81, kHold, 79, 76, 72, kHold},
    {69, 72, 77, kHold, 76, kHold, 72, kHold},
    {76, 79, 84, kHold, 83, 79, 76, 79},
    {83, kHold, 81, 79, 74, kHold, 79, kHold},
    {81, kHold, 79, 77, 72, kHold, 77, 81},
    {79, kHold, kHold, kHold, 74, kHold, 71, kHold},
}};

// Notes repeat a lot: each distinct one is synthesized once.
class NoteCache {
public:
    // The key holds no instrument, so a cache must serve a single voice. The returned reference
    // survives later insertions, since std::map never moves its elements.
    template <class Make>
    const Buffer& Get(float note, int length, Make&& make) {
        auto [it, added] = notes_.try_emplace({note, length});
        if (added) it->second = make();
        return it->second;
    }

private:
    std::map<std::pair<float, int>, Buffer> notes_;
};

// In each bar the kick falls on beats one and three and the snare on two and four, with the hat
// half a beat after each.
void AddDrums(Buffer& out) {
    const Buffer kick = Thud(130, 45, 0.25f, 0.05f);
    Buffer snare = Burst(0.15f, 1200, 9000, 0.035f, 501);
    MixInto(snare, Thud(220, 160, 0.1f, 0.02f), 0.5f);
    const Buffer hat = Burst(0.04f, 7000, 16000, 0.008f, 502);
    for (int beat = 0; beat < kBars * 4; ++beat) {
        const size_t at = kBeat * static_cast<size_t>(beat);
        if (beat % 2 == 0) MixIntoSample(out, kick, 0.9f, at);
        else MixIntoSample(out, snare, 0.35f, at);
        MixIntoSample(out, hat, 0.12f, at + kEighth);
    }
    MixIntoSample(out, kick, 0.6f, kLength - kEighth);  // pickup into the next round
}

void AddBassAndChords(Buffer& out) {
    // Root, root, octave, root on the eighths; soft chord stabs on the off-beats.
    constexpr float kBassPattern[8] = {0, 0, 12, 0, 0, 0, 12, 7};
    // Two caches keep the voices apart: the octave above bass 48 and the chord note 60 share the
    // key {60, 1}.
    NoteCache basses, stabs;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        for (int e = 0; e < 8; ++e) {
            const size_t at = kBar * static_cast<size_t>(bar) + kEighth * static_cast<size_t>(e);
            const float root = chord.bass + kBassPattern[e];
            MixIntoSample(out, basses.Get(root, 1, [root] {
                Buffer bass = Tone(Wave::Triangle, kEighthSeconds * 0.9f, NoteHz(root));
                MixInto(bass, Tone(Wave::Square, kEighthSeconds * 0.9f, NoteHz(root)), 0.15f);
                ApplyEnvelope(bass, {0.004f, 0.06f, 0.6f, 0.03f});
                return bass;
            }), 0.45f, at);
            if (e % 2 == 0) continue;
            for (float note : chord.notes) {
                MixIntoSample(out, stabs.Get(note, 1, [note] {
                    Buffer stab = Pluck(Wave::Square, NoteHz(note), 0.16f, 0.04f);
                    LowPass(stab, 2200);
                    return stab;
                }), 0.07f, at);
            }
        }
    }
}

void AddMelody(Buffer& out) {
    NoteCache voices;
    for (int bar = 0; bar < kBars; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const float note = kMelody[static_cast<size_t>(bar)][static_cast<size_t>(e)];
            if (note == kHold) continue;
            // The 79 that opens the last bar has three holds after it, so its length becomes 4.
            int length = 1;
            while (e + length < 8 && kMelody[static_cast<size_t>(bar)][static_cast<size_t>(e + length)] == kHold)
                ++length;
            // Length is part of the key because it sets the duration and the fade: the bell's
            // half-life is 0.14 s for one eighth and 0.41 s for four.
            const Buffer& voice = voices.Get(note, length, [note, length] {
                const float seconds = kEighthSeconds * static_cast<float>(length) + 0.25f;
                Buffer bell = Bell(NoteHz(note), seconds, 0.09f * static_cast<float>(length) + 0.05f);
                Buffer body = Tone(Wave::Triangle, seconds, NoteHz(note));
                ApplyEnvelope(body, {0.01f, 0.1f, 0.35f, 0.2f});
                MixInto(bell, body, 0.5f);
                return bell;
            });
            MixIntoSample(out, voice, 0.32f, kBar * static_cast<size_t>(bar) + kEighth * static_cast<size_t>(e));
        }
    }
}

}  // namespace

std::vector<float> ComposeMusic() {
    Buffer out(kLength, 0.0f);
    AddDrums(out);
    AddBassAndChords(out);
    AddMelody(out);
    // What rings past the end belongs to the start of the next round.
    for (size_t i = kLength; i < out.size(); ++i) out[i - kLength] += out[i];
    out.resize(kLength);
    // Levelling comes after the fold, which can raise the opening above its earlier peak.
    Normalize(out, 0.8f);
    return out;
}

}  // namespace content::sounds
