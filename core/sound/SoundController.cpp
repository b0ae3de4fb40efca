/*
 * Plays effects and music through the shared audio mixer, checking the stored switches when a
 * sound is started. An effect goes from its type to a clip by way of the sound table, which is
 * built from the clip library if the scene supplied none. Awake must run first, since it provides
 * the table and the music clip; the first OnEnable then starts the music. One remembered volume
 * links the effects and the tick loop: the latest effect sets it and the loop follows.
 */
#include "core/sound/SoundController.h"

#include <array>

#include "core/Contract.h"
#include "core/GameData.h"
#include "core/sound/Vibration.h"
#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/ClipLibrary.h"
#include "platform/engine/ui/Input.h"

namespace {

// Indexed by the enum's value, so the order must match AudioType: entry 15 is "Click2" because
// Click2 is 15. The texts are also the lookup names in the clip library, so changing one silences
// that effect in a table built from there.
constexpr std::array<std::string_view, kAudioTypeCount> kAudioTypeNames{
    "Click",        "TikTik",         "KnifeThrow",    "KnifeWoodHit",  "KnifeClash",      "WoodBreak",
    "Bomb",         "FruitCut",       "BossFight",     "TaskItem",      "ChallengeItem",   "PopupOpen",
    "PopupClose",   "GiftPop",        "BossDefeat",    "Click2",        "BossDefeatStamp", "AppleCut",
    "GiftFill",     "Multiplier",     "KnifeUnlock",   "LevelFailed",   "KnifeGlassHit",   "GlassBreak",
    "KnifeFruitHit", "FruitBoardBreak", "Perfect",
};

}  // namespace

std::string_view AudioTypeName(AudioType type) {
    const int index = static_cast<int>(type);
    // Guards the array against a number cast to AudioType: -1 and 27 both give an empty name.
    if (index < 0 || index >= kAudioTypeCount) return {};
    return kAudioTypeNames[static_cast<size_t>(index)];
}

std::shared_ptr<AudioSettings> AudioSettings::FromLibrary() {
    auto settings = std::make_shared<AudioSettings>();
    const engine::ClipLibrary& library = engine::ClipLibrary::Global();
    for (int i = 0; i < kAudioTypeCount; ++i) {
        const auto type = static_cast<AudioType>(i);
        // A type without a clip gets no row, so GetClip later returns null for it and PlayAudio
        // stays silent.
        if (engine::AudioClipPtr clip = library.Find(AudioTypeName(type))) settings->AudioData.push_back({type, clip});
    }
    return settings;
}

void SoundController::Awake() {
    Singleton<SoundController>::Awake();
    // A copy that is removing itself must leave before it changes the mixer shared with the
    // surviving controller.
    if (removingSelf()) return;
    // A controller made on demand (no scene copy) takes the shipped sounds.
    if (!audioSettings) audioSettings = AudioSettings::FromLibrary();
    if (!_bgMusicClip) _bgMusicClip = engine::ClipLibrary::Global().Find(kMusicClipName);
    engine::Audio().SetMusicEnabled(musicSourceEnabled);
}

void SoundController::OnEnable() {
    // Runs once per controller, so disabling and enabling it again does not restart the music.
    if (removingSelf() || !_firstActivation) return;
    _firstActivation = false;
    Vibration::Init();
    if (GameData::Music()) UpdateMusic();
}

// Waits for a press while the music source is disabled, then enables it and starts the music if
// the stored switch allows. After that the source counts as enabled and later presses do nothing
// here.
void SoundController::Update() {
    engine::AudioMixer& mixer = engine::Audio();
    if (!engine::Input::GetMouseButtonDown(0) || mixer.MusicEnabled()) return;
    mixer.SetMusicEnabled(true);
    UpdateMusic();
}

void SoundController::PlayAudio(AudioType type, float volume) {
    if (!GameData::Sound()) return;
    // Remembered even if the type has no clip, because PlayTimerSound starts its loop at this
    // volume: after an effect at 0.5 the ticking also starts at 0.5.
    _oneShotVolume = volume;
    engine::AudioMixer& mixer = engine::Audio();
    // The tick loop plays on the same source, so it takes the new volume too.
    if (mixer.IsLoopPlaying()) mixer.SetLoopVolume(volume);
    if (engine::AudioClipPtr clip = GetClip(type)) mixer.PlayOneShot(clip, volume);
}

engine::AudioClipPtr SoundController::GetClip(AudioType type) const {
    if (!audioSettings) return nullptr;
    for (const AudioData& row : audioSettings->AudioData) {
        // The first matching row wins, so a second row for the same type is never reached.
        if (row.Name == type) return row.AudioClip;
    }
    return nullptr;
}

void SoundController::PlayBackgroundMusic(engine::AudioClipPtr clip) {
    // Checked before StopMusic, so a missing clip leaves the current music playing.
    TV_FAIL_IF(!clip, "Music clip does not exist");
    engine::AudioMixer& mixer = engine::Audio();
    mixer.StopMusic();
    mixer.PlayMusic(clip, musicVolume);
}

void SoundController::UpdateMusic() {
    if (GameData::Music()) {
        PlayBackgroundMusic(_bgMusicClip);
    } else {
        engine::Audio().StopMusic();
    }
}

void SoundController::ToggleMusic() {
    // The switch is stored first because UpdateMusic reads it back to choose between playing and
    // stopping. Switching on starts the clip again.
    GameData::set_Music(!GameData::Music());
    UpdateMusic();
}

void SoundController::ToggleSound() { GameData::set_Sound(!GameData::Sound()); }

void SoundController::ToggleVibrate() { GameData::set_Vibrate(!GameData::Vibrate()); }

void SoundController::PlayTimerSound() {
    if (!GameData::Sound()) return;
    if (engine::AudioClipPtr clip = GetClip(AudioType::TikTik)) engine::Audio().PlayLoop(clip, _oneShotVolume);
}

// Ignores the sound switch, so a loop begun before the switch went off can still be stopped. It
// also cuts off other effects playing at that moment.
void SoundController::StopTimerSound() {
    engine::AudioMixer& mixer = engine::Audio();
    mixer.StopLoop();
    mixer.StopOneShots();
}

void SoundController::UpdateMusicVolume(float value) {
    musicVolume = value;
    engine::Audio().SetMusicVolume(value);
}

void SoundController::UpdateSoundVolume(float value) {
    soundVolume = value;
    // Holds until the next PlayAudio brings its own volume while sound is on.
    _oneShotVolume = value;
    engine::Audio().SetLoopVolume(value);
}
