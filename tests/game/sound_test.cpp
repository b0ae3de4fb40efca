/*
 * Drives the sound controller and the vibration calls through their stored switches, and judges
 * them by the audio system's request list and play state and by the vibrator's recorded calls. The
 * fixture clears services, vibration state and input before a test, then builds a controller with
 * a small sound table and its own music clip. Effects, the timer loop and music are told apart by
 * the kind of request they leave, and the list is cleared wherever only later requests matter. One
 * test instead takes the controller made on demand, which draws on the process-wide clip library,
 * so that test has to restore what it replaces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameData.h"
#include "core/sound/SoundController.h"
#include "core/sound/Vibration.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "platform/engine/ui/Input.h"
#include "platform/services/Services.h"
#include "platform/services/android/Vibrator.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::AudioRequest;

// A short clip of 441 equal samples. The tests tell clips apart by name or by pointer, never by
// their content.
engine::AudioClipPtr Clip(const char* name) {
    return std::make_shared<engine::AudioClip>(name, std::vector<float>(441, 0.1f));
}

class SoundTest : public GameFixture {
protected:
    SoundTest() {
        engine::services::Services::Get().Reset();
        Vibration::ResetForTests();
        engine::Input::Reset();
    }
    // One test switches the platform and another leaves a pointer pressed, so both are cleared for
    // whatever runs next.
    ~SoundTest() override {
        engine::Device::Reset();
        engine::Input::Reset();
    }

    // A controller as a scene holds it: a small sound table (no row for Bomb) and a music clip.
    SoundController* MakeController(bool musicSourceEnabled = true) {
        // Stays open until the return, so the sound table, the music clip and the source flag are
        // all filled in before the controller's start-up uses them. Without it the component could
        // start with no table and no music.
        engine::Engine::DeferScope scope;
        auto* controller = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
        controller->audioSettings = std::make_shared<AudioSettings>();
        for (AudioType type : {AudioType::Click, AudioType::TikTik, AudioType::KnifeClash, AudioType::PopupOpen}) {
            // Each clip carries its type's name, which is why the tests can expect "Click" or
            // "TikTik" from the audio system.
            controller->audioSettings->AudioData.push_back({type, Clip(AudioTypeName(type).data())});
        }
        controller->_bgMusicClip = music;
        controller->musicSourceEnabled = musicSourceEnabled;
        return controller;
    }

    // Returns copies in the order they were made, so the last element is the latest request.
    std::vector<AudioRequest> Requests(AudioRequest::Kind kind) const {
        std::vector<AudioRequest> out;
        for (const AudioRequest& r : engine::Audio().Requests())
            if (r.kind == kind) out.push_back(r);
        return out;
    }

    engine::AudioClipPtr music = Clip("music/main");
};

TEST_F(SoundTest, EffectsPlayOnlyWhileTheSoundSwitchIsOnAndOnlyWithATableRow) {
    SoundController* sound = MakeController();
    sound->PlayAudio(AudioType::Click, 0.3f);
    sound->PlayAudio(AudioType::Bomb, 1);  // no row in the table
    ASSERT_EQ(Requests(AudioRequest::Kind::OneShot).size(), 1u);
    EXPECT_EQ(Requests(AudioRequest::Kind::OneShot)[0].clip, "Click");
    EXPECT_FLOAT_EQ(Requests(AudioRequest::Kind::OneShot)[0].volume, 0.3f);
    // A missing row gives a null clip, and playing it above left no request instead of failing.
    EXPECT_EQ(sound->GetClip(AudioType::Bomb), nullptr);

    sound->ToggleSound();
    EXPECT_FALSE(GameData::Sound());
    // The default of -1 tells a stored 0 from a switch that was never saved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUNDKEY", -1), 0);
    // The list still holds the first click and the music's start, which would spoil the check for
    // emptiness below.
    engine::Audio().ClearRequests();
    sound->PlayAudio(AudioType::Click, 1);
    sound->PlayTimerSound();
    EXPECT_TRUE(engine::Audio().Requests().empty());
}

TEST_F(SoundTest, StoppingTheTimerSoundWorksWithSoundOff) {
    SoundController* sound = MakeController();
    sound->PlayTimerSound();
    ASSERT_TRUE(engine::Audio().IsLoopPlaying());
    EXPECT_EQ(engine::Audio().LoopClip()->name(), "TikTik");
    // The switch goes off while the loop is running. Starting the loop depends on the switch, but
    // stopping it must not, or the ticking could no longer be ended.
    sound->ToggleSound();
    sound->StopTimerSound();
    EXPECT_FALSE(engine::Audio().IsLoopPlaying());
}

TEST_F(SoundTest, AnEffectDuringTheTickLoopSetsTheLoopsVolumeToo) {
    SoundController* sound = MakeController();
    sound->PlayTimerSound();
    // Effects and the tick loop share one volume, so this 0.4 also becomes the loop's.
    sound->PlayAudio(AudioType::PopupOpen, 0.4f);
    EXPECT_FLOAT_EQ(sound->oneShotVolume(), 0.4f);
    // The next tick loop starts at the shared volume as well.
    sound->StopTimerSound();
    sound->PlayTimerSound();
    EXPECT_FLOAT_EQ(Requests(AudioRequest::Kind::Loop).back().volume, 0.4f);
}

TEST_F(SoundTest, MusicStartsWithTheSwitchAndToggleMusicStopsAndRestartsIt) {
    SoundController* sound = MakeController();
    ASSERT_TRUE(engine::Audio().IsMusicPlaying());
    // Compares pointers, so the controller has to play the very clip it was given.
    EXPECT_EQ(engine::Audio().MusicClip(), music);

    sound->ToggleMusic();
    EXPECT_FALSE(GameData::Music());
    EXPECT_FALSE(engine::Audio().IsMusicPlaying());

    engine::Audio().ClearRequests();
    sound->ToggleMusic();
    EXPECT_TRUE(engine::Audio().IsMusicPlaying());
    EXPECT_EQ(Requests(AudioRequest::Kind::Music).size(), 1u);  // started afresh
}

TEST_F(SoundTest, StoredMusicOffKeepsTheMusicSilentAtStart) {
    // Stored before the controller exists, because the switch is read when it starts.
    GameData::set_Music(false);
    MakeController();
    EXPECT_FALSE(engine::Audio().IsMusicPlaying());
}

TEST_F(SoundTest, ADisabledMusicSourceStartsWithTheFirstTap) {
    MakeController(false);
    // Frames without a tap show that time alone does not start the music.
    StepFrames(2);
    EXPECT_FALSE(engine::Audio().IsMusicPlaying());

    engine::Input::PointerDown({10, 10});
    // One frame is enough for the press to be noticed, the source enabled and the music started.
    eng.Step(1.0 / 60);
    EXPECT_TRUE(engine::Audio().MusicEnabled());
    EXPECT_TRUE(engine::Audio().IsMusicPlaying());
}

TEST_F(SoundTest, AMissingMusicClipIsLoggedAndIgnored) {
    test_support::ExpectErrorLine("Music clip does not exist");
    SoundController* sound = MakeController();
    // Drops the request from the controller's own start, so a music request found later could only
    // come from the null clip.
    engine::Audio().ClearRequests();
    sound->PlayBackgroundMusic(nullptr);
    EXPECT_TRUE(engine::Log::Contains("Music clip does not exist"));
    EXPECT_TRUE(Requests(AudioRequest::Kind::Music).empty());
}

TEST_F(SoundTest, AControllerMadeOnDemandUsesTheShippedSoundsByTypeName) {
    engine::ClipLibrary& library = engine::ClipLibrary::Global();
    // The library is the process's: the shipped clip goes back for the tests that follow.
    const engine::AudioClipPtr shipped = library.Find("KnifeWoodHit");
    const engine::AudioClipPtr standIn = Clip("KnifeWoodHit");
    library.Register(standIn);
    // Supplies a music clip only if the library has none under that name, leaving an existing one
    // in place.
    if (!library.Contains(SoundController::kMusicClipName)) library.Register(music);
    SoundController* sound = SoundController::Instance();
    const engine::AudioClipPtr found = sound ? sound->GetClip(AudioType::KnifeWoodHit) : nullptr;
    if (shipped) library.Register(shipped);
    ASSERT_NE(sound, nullptr);
    // Both clips have the same name, so only the pointer shows that the library was asked for this
    // type's current clip.
    EXPECT_EQ(found, standIn);
}

TEST_F(SoundTest, VibrationFollowsItsSwitch) {
    auto& vibrator = engine::services::Vibrator::Instance();
    GameData::set_Vibrate(false);
    Vibration::Vibrate();
    EXPECT_TRUE(vibrator.Calls().empty());
    // With the switch off not even the log line appears, unlike off mobile, where the line is
    // written but no vibrator is called.
    EXPECT_FALSE(engine::Log::Contains("Vibrate"));

    MakeController()->ToggleVibrate();
    EXPECT_TRUE(GameData::Vibrate());
    Vibration::Vibrate();
    EXPECT_EQ(vibrator.Calls().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("Vibrate"));
    EXPECT_TRUE(Vibration::initialized());
}

TEST_F(SoundTest, VibrationIsOnlyLoggedOffMobile) {
    engine::Device::SetPlatform(false, false);
    Vibration::Vibrate();
    EXPECT_TRUE(engine::Log::Contains("Vibrate"));
    EXPECT_TRUE(engine::services::Vibrator::Instance().Calls().empty());
}

TEST(VibrationApiLevel, IsTheNumberAfterApi) {
    // Only the digits right after "API-" count: 33, not the 13 before it or the 123 behind. Text
    // without the marker, or with no digits after it, gives 0.
    EXPECT_EQ(Vibration::ApiLevelFrom("Android OS 13 / API-33 (TP1A/123)"), 33);
    EXPECT_EQ(Vibration::ApiLevelFrom("Linux 6.1 (Debian)"), 0);
    EXPECT_EQ(Vibration::ApiLevelFrom("API-"), 0);
}

}  // namespace
