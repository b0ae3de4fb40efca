#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/SoundLibrary.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/ClipLibrary.h"

#include <vector>

namespace {

TEST(SoundLibraryTest, EverySoundTypeAndTheMusicAreUsableClips) {
    engine::ClipLibrary library;
    content::RegisterSounds(library);
    const auto& effects = content::SoundEffectNames();
    ASSERT_EQ(effects.size(), 27u);
    EXPECT_EQ(effects.front(), "Click");
    EXPECT_EQ(effects[17], "AppleCut");
    EXPECT_EQ(effects.back(), "Perfect");
    EXPECT_EQ(library.size(), effects.size() + 1);

    for (const std::string& name : library.Names()) {
        SCOPED_TRACE(name);
        const engine::AudioClipPtr clip = library.Find(name);
        ASSERT_TRUE(clip);
        ASSERT_GT(clip->sampleCount(), 0);
        float peak = 0;
        for (float s : clip->samples()) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f);  // audible
        EXPECT_LT(clip->length(), name == content::kMusicClipName ? 16.0f : 2.0f);
    }

    const engine::AudioClipPtr music = library.Find(content::kMusicClipName);
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 8.0f);
    // Something plays in every second of the loop.
    const auto& s = music->samples();
    for (size_t start = 0; start + engine::AudioClip::kFrequency <= s.size(); start += engine::AudioClip::kFrequency) {
        double energy = 0;
        for (size_t i = start; i < start + engine::AudioClip::kFrequency; ++i) energy += s[i] * s[i];
        EXPECT_GT(energy / engine::AudioClip::kFrequency, 1e-3) << start;
    }

    // Registering again replaces, it does not duplicate.
    content::RegisterSounds(library);
    EXPECT_EQ(library.size(), effects.size() + 1);
}

// The loudest moment of play, mixed offline: a clash over the music at full volume, a wood
// hit and an apple cut on top. No sample reaches full scale, and the hit still stands out.
TEST(SoundLibraryTest, AClashOverTheMusicWithAHitDoesNotClip) {
    engine::ClipLibrary library;
    content::RegisterSounds(library);
    engine::AudioMixer mixer;
    mixer.PlayMusic(library.Find(content::kMusicClipName), 1);
    mixer.PlayOneShot(library.Find("KnifeWoodHit"), 1);
    mixer.PlayOneShot(library.Find("KnifeClash"), 1);
    mixer.PlayOneShot(library.Find("AppleCut"), 1);
    std::vector<float> second(static_cast<size_t>(engine::AudioClip::kFrequency) * engine::AudioMixer::kChannels);
    mixer.Mix(second.data(), engine::AudioClip::kFrequency);
    int clipped = 0;
    float peak = 0;
    for (float s : second) {
        clipped += std::abs(s) >= 0.999f;
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(peak, 0.4f);
}

}  // namespace
