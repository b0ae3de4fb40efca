/*
 * Tests the mixer, the outputs that pull from it and the synth that makes sample buffers. Most
 * mixer tests queue short clips with known samples, pull an exact number of frames and compare the
 * sums, so no sound device or real time is involved. Each pull moves the playing voices on, which
 * makes the order and size of the pulls part of every expectation. The synth tests judge tones by
 * counting zero crossings and envelopes by reading single samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/Synth.h"
#include "platform/headless/NullAudioOutput.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace engine {
namespace {

// A clip of equal samples, so a mixed value shows which clips are playing whatever their position.
AudioClipPtr Constant(const char* name, float value, size_t count) {
    return std::make_shared<AudioClip>(name, std::vector<float>(count, value));
}

// Left channel of frames stereo frames, before the headroom (these sums stay below the
// limiter's knee); checks the right one matches.
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // The buffer starts at 99 to prove that Mix overwrites every sample, also with silence, and
    // does not add to what was there.
    std::vector<float> stereo(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        // Dividing by kHeadroom lets the tests compare with plain sums of sample times volume.
        // Above the knee the limiter has bent the value and the quotient is no longer that sum.
        left.push_back(stereo[2 * i] / AudioMixer::kHeadroom);
    }
    return left;
}

// A clip made on first use is not made by playing it, nor by the device's mix, which keeps
// it silent and waiting; once made it starts from its first sample.
TEST(AudioMixerTest, AClipMadeOnFirstUseWaitsSilentlyInTheDeviceMix) {
    int makes = 0;
    auto clip = std::make_shared<AudioClip>("late", std::function([&makes] {
        ++makes;
        return std::vector<float>{0.25f, 0.5f, 0.75f};
    }));
    AudioMixer mixer;
    mixer.PlayOneShot(clip, 1);
    std::vector<float> stereo(4, 99.0f);
    mixer.MixMade(stereo.data(), 2);
    EXPECT_EQ(makes, 0);
    // The 99s are replaced by zeros: a waiting clip still gives a fully written, silent buffer.
    EXPECT_EQ(stereo, std::vector<float>(4, 0.0f));
    // This is the step that runs the maker; without it the clip would stay silent in MixMade.
    mixer.MakeClips();
    mixer.MixMade(stereo.data(), 2);
    EXPECT_EQ(makes, 1);
    EXPECT_FLOAT_EQ(stereo[0], 0.25f * AudioMixer::kHeadroom);
    EXPECT_FLOAT_EQ(stereo[2], 0.5f * AudioMixer::kHeadroom);
}

// Clip a adds 0.2 * 0.5 = 0.1 for 100 frames and b adds 0.4 for 50. The sum is 0.5 up to frame 49,
// 0.1 up to frame 99, then silence.
TEST(AudioMixerTest, OneShotsSumWithTheirVolumesAndEnd) {
    AudioMixer mixer;
    mixer.PlayOneShot(Constant("a", 0.2f, 100), 0.5f);
    mixer.PlayOneShot(Constant("b", 0.4f, 50), 1.0f);
    const std::vector<float> out = MixLeft(mixer, 120);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[49], 0.5f);
    EXPECT_FLOAT_EQ(out[50], 0.1f);
    EXPECT_FLOAT_EQ(out[99], 0.1f);
    EXPECT_FLOAT_EQ(out[100], 0.0f);
    // Voices that have run out are gone after the mix, without a stop call.
    EXPECT_EQ(mixer.ActiveOneShots(), 0);

    mixer.SetMasterVolume(0.5f);
    mixer.PlayOneShot(Constant("c", 0.8f, 10), 1.0f);
    mixer.PlayOneShot(Constant("d", 0.8f, 10), 1.0f);
    // (0.8 + 0.8) * 0.5 = 0.8: the master volume scales the sum of the voices.
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.8f);
    // Beyond full scale the sum is squeezed below it, never clipped or wrapped.
    mixer.SetMasterVolume(1);
    // Clips c and d are still playing, now summing to 1.6. Multiplying by kHeadroom undoes the
    // division in MixLeft, so the real output is compared with the limits.
    const float loud = MixLeft(mixer, 1)[0] * AudioMixer::kHeadroom;
    EXPECT_GT(loud, AudioMixer::kLimiterKnee);
    EXPECT_LT(loud, 1.0f);

    // The request list keeps the plays that have already ended, in the order they were made: a, b,
    // c, d.
    const auto requests = mixer.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].clip, "a");
    EXPECT_FLOAT_EQ(requests[0].volume, 0.5f);
    EXPECT_EQ(requests[3].kind, AudioRequest::Kind::OneShot);
}

// The limiter is linear to the knee, rises without a step or a fall beyond it, and stays
// inside full scale whatever comes in.
TEST(AudioMixerTest, TheLimiterBendsSmoothlyAndNeverReachesFullScale) {
    for (const float x : {0.0f, 0.3f, -0.5f, AudioMixer::kLimiterKnee}) EXPECT_FLOAT_EQ(AudioMixer::Limit(x), x);
    float previous = 0;
    for (float x = 0; x < 20; x += 0.01f) {
        const float y = AudioMixer::Limit(x);
        // Asserts, so that a broken curve ends the loop at once and does not report up to 2000
        // points.
        ASSERT_GE(y, previous) << x;
        ASSERT_LE(y - previous, 0.0101f) << x;  // never steeper than the linear part
        ASSERT_LT(y, 1.0f) << x;
        // The curve is odd: negative samples are bent exactly like positive ones.
        EXPECT_FLOAT_EQ(AudioMixer::Limit(-x), -y);
        previous = y;
    }
}

TEST(AudioMixerTest, PausedMixIsSilentAndResumesWhereItStopped) {
    AudioMixer mixer;
    std::vector<float> ramp(10);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.01f * static_cast<float>(i);
    mixer.PlayMusic(std::make_shared<AudioClip>("ramp", ramp), 1, false);
    // Three frames read samples 0 to 2, so the last one is 0.02.
    EXPECT_FLOAT_EQ(MixLeft(mixer, 3)[2], 0.02f);
    mixer.SetPaused(true);
    EXPECT_EQ(MixLeft(mixer, 4), std::vector<float>(4, 0.0f));
    mixer.SetPaused(false);
    // The four paused frames consumed nothing: the next sample is number 3, not number 7.
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.03f);
}

TEST(AudioMixerTest, VoiceCapDropsTheOldest) {
    AudioMixer mixer(2);
    mixer.PlayOneShot(Constant("old", 0.5f, 10));
    mixer.PlayOneShot(Constant("mid", 0.1f, 10));
    mixer.PlayOneShot(Constant("new", 0.2f, 10));
    EXPECT_EQ(mixer.ActiveOneShots(), 2);
    // The oldest voice, 0.5, made room, leaving 0.1 + 0.2. Had the new one been refused, the sum
    // would be 0.6.
    EXPECT_NEAR(MixLeft(mixer, 1)[0], 0.3f, 1e-6);
}

TEST(AudioMixerTest, LoopingClipWrapsUntilStopped) {
    AudioMixer mixer;
    mixer.PlayLoop(std::make_shared<AudioClip>("tick", std::vector<float>{0.1f, 0.2f, 0.3f}), 1);
    // Seven frames are two full rounds of the three samples and one more, all within a single mix
    // call.
    const std::vector<float> out = MixLeft(mixer, 7);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_TRUE(mixer.IsLoopPlaying());
    mixer.SetLoopVolume(0.5f);
    // The loop goes on at its second sample, 0.2 * 0.5 = 0.1. A restart caused by the volume
    // change would give 0.05.
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.1f);
    mixer.StopLoop();
    EXPECT_FALSE(mixer.IsLoopPlaying());
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.0f);
}

TEST(AudioMixerTest, MusicLoopsOrEndsAndStopAllSilencesEverything) {
    AudioMixer mixer;
    auto music = std::make_shared<AudioClip>("music", std::vector<float>{0.2f, 0.4f});
    mixer.PlayMusic(music, 0.5f, true);
    const std::vector<float> looped = MixLeft(mixer, 5);
    // Frames 2 and 4 are the first sample again, 0.2 * 0.5.
    EXPECT_FLOAT_EQ(looped[2], 0.1f);
    EXPECT_FLOAT_EQ(looped[4], 0.1f);

    // Playing music again replaces the running track and starts from its first sample. If the old
    // one kept playing, its share would be added to the values below.
    mixer.PlayMusic(music, 1.0f, false);
    const std::vector<float> once = MixLeft(mixer, 4);
    EXPECT_FLOAT_EQ(once[1], 0.4f);
    EXPECT_FLOAT_EQ(once[2], 0.0f);
    EXPECT_FALSE(mixer.IsMusicPlaying());

    // Music, loop and one-shot are all started, so StopAll must reach each kind of voice.
    mixer.PlayMusic(music, 1.0f, true);
    mixer.PlayLoop(Constant("loop", 0.1f, 4));
    mixer.PlayOneShot(Constant("shot", 0.1f, 100));
    mixer.StopAll();
    for (float s : MixLeft(mixer, 10)) EXPECT_EQ(s, 0.0f);
    EXPECT_FALSE(mixer.IsMusicPlaying());
    EXPECT_FALSE(mixer.IsLoopPlaying());
    EXPECT_EQ(mixer.ActiveOneShots(), 0);
}

TEST(AudioMixerTest, DisabledMusicIsSilentAndDoesNotStart) {
    AudioMixer mixer;
    auto music = Constant("music", 0.5f, 100);
    mixer.PlayMusic(music, 1);
    // Switching music off stops the track for good, it does not just mute it.
    mixer.SetMusicEnabled(false);
    EXPECT_FALSE(mixer.IsMusicPlaying());
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.0f);
    // A play request made while music is off is dropped, not kept for later.
    mixer.PlayMusic(music, 1);
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.0f);
    mixer.SetMusicEnabled(true);
    EXPECT_FALSE(mixer.IsMusicPlaying());  // enabling alone does not restart it
    mixer.PlayMusic(music, 1);
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.5f);
}

TEST(AudioOutputTest, NullOutputCountsAndMixesOnlyWhenPulled) {
    AudioMixer mixer;
    NullAudioOutput output;
    // Before Start there is no mixer to pull from, so the result is empty.
    EXPECT_TRUE(output.Pull(4).empty());
    // Start returns false, yet IsRunning is true afterwards: the two answers must be read
    // separately here.
    EXPECT_FALSE(output.Start(mixer));
    EXPECT_TRUE(output.IsRunning());
    mixer.PlayOneShot(Constant("shot", 0.25f, 3));
    const std::vector<float> out = output.Pull(4);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_FLOAT_EQ(out[0], 0.25f * AudioMixer::kHeadroom);
    // Four frames are eight interleaved samples. Index 6 is the left channel of the fourth frame,
    // one past the three-sample clip.
    EXPECT_FLOAT_EQ(out[6], 0.0f);
    output.Stop();
    EXPECT_EQ(output.startRequests(), 1);
    EXPECT_EQ(output.stopRequests(), 1);
}

TEST(AudioOutputTest, SdlOutputWithoutADeviceStaysSilent) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    // A driver name SDL does not know makes opening the audio fail on every machine, with or
    // without a sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::StartCapture();
    AudioMixer mixer;
    SdlAudioOutput output;
    EXPECT_FALSE(output.Start(mixer));
    EXPECT_FALSE(output.IsRunning());
    // Stop after a failed Start must be harmless and must not log a second [Audio] line.
    output.Stop();
    int lines = 0;
    for (const LogLine& line : Log::Captured()) lines += line.text.find("[Audio]") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    Log::StopCapture();
    Log::ClearCaptured();
    // The environment belongs to the whole process, so a variable that was unset before is
    // removed, not left empty.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST(SynthTest, PitchEnvelopeAndFilters) {
    using namespace synth;
    // Counts sign changes. A wave crosses zero twice per cycle, so 441 Hz for one second gives
    // about 882, and 1000 Hz for half a second about 1000.
    const auto crossings = [](const Buffer& b) {
        int n = 0;
        for (size_t i = 1; i < b.size(); ++i) n += (b[i - 1] < 0) != (b[i] < 0) ? 1 : 0;
        return n;
    };
    EXPECT_NEAR(crossings(Tone(Wave::Sine, 1, 441)), 882, 2);
    EXPECT_NEAR(crossings(Tone(Wave::Square, 0.5f, 1000)), 1000, 2);
    // An exponential slide from 200 to 800 Hz averages 600 / ln 4 Hz.
    EXPECT_NEAR(crossings(Tone(Wave::Sine, 1, 200, 800)), 2 * 600 / std::log(4.0), 4);
    // Equal arguments give equal noise, sample for sample, so generated sounds are repeatable.
    EXPECT_EQ(Noise(0.1f, 1, 7), Noise(0.1f, 1, 7));

    Buffer held(Samples(1), 1.0f);
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5 and release 0.2 s on a one-second buffer: the
    // release begins at 0.8 s. Each check in a ramp sits at its midpoint, for example 0.75 between
    // 1 and 0.5.
    ApplyEnvelope(held, {0.1f, 0.1f, 0.5f, 0.2f});
    EXPECT_NEAR(held[Samples(0.05f)], 0.5f, 1e-3);  // attack
    EXPECT_NEAR(held[Samples(0.15f)], 0.75f, 1e-3);  // decay
    EXPECT_NEAR(held[Samples(0.5f)], 0.5f, 1e-6);   // sustain
    EXPECT_NEAR(held[Samples(0.9f)], 0.25f, 1e-3);  // release
    EXPECT_EQ(held.back() < 1e-4f, true);

    Buffer high = Tone(Wave::Sine, 0.5f, 8000);
    LowPass(high, 200);
    float peak = 0;
    // Only the second half is measured, after the filter has settled.
    for (size_t i = high.size() / 2; i < high.size(); ++i) peak = std::max(peak, std::abs(high[i]));
    EXPECT_LT(peak, 0.1f);

    Buffer mixed{1, 1};
    // The gain is 2 and the delay one sample, so 1, 1 is added from index 1: the sums are 1, 2, 1
    // and the buffer grows by one.
    MixInto(mixed, {0.5f, 0.5f}, 2, 1.0f / AudioClip::kFrequency);
    EXPECT_EQ(mixed, (Buffer{1, 2, 1}));
    // The peak of 2 is brought to 0.5, so every sample is scaled by 0.25.
    Normalize(mixed, 0.5f);
    EXPECT_EQ(mixed, (Buffer{0.25f, 0.5f, 0.25f}));
}

}  // namespace
}  // namespace engine
