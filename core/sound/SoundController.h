#pragma once
// The music loop and every sound effect of the game. Effects play on one shared one-shot
// source, only while the stored sound switch is on; the music follows the stored music
// switch. The settings and pause screens flip the stored switches through it.
#include <memory>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/audio/AudioClip.h"

enum class AudioType : int {
    Click = 0,
    TikTik = 1,
    KnifeThrow = 2,
    KnifeWoodHit = 3,
    KnifeClash = 4,
    WoodBreak = 5,
    Bomb = 6,
    FruitCut = 7,
    BossFight = 8,
    TaskItem = 9,
    ChallengeItem = 10,
    PopupOpen = 11,
    PopupClose = 12,
    GiftPop = 13,
    BossDefeat = 14,
    Click2 = 15,
    BossDefeatStamp = 16,
    AppleCut = 17,
    GiftFill = 18,
    Multiplier = 19,
    KnifeUnlock = 20,
    LevelFailed = 21,
    KnifeGlassHit = 22,
    GlassBreak = 23,
    KnifeFruitHit = 24,
    FruitBoardBreak = 25,
    Perfect = 26,
};

inline constexpr int kAudioTypeCount = 27;

// "Click" for AudioType::Click; empty outside the list.
std::string_view AudioTypeName(AudioType type);

struct AudioData {
    AudioType Name = AudioType::Click;
    engine::AudioClipPtr AudioClip;
};

// The sound table: which clip each effect plays.
struct AudioSettings {
    std::vector<::AudioData> AudioData;

    // One row per sound type whose clip (named after the type) is in the clip library.
    static std::shared_ptr<AudioSettings> FromLibrary();
};

class SoundController : public Singleton<SoundController> {
public:
    static constexpr const char* kMusicClipName = "music/main";

    float musicVolume = 1;
    float soundVolume = 1;  // kept for the volume setter; nothing reads it
    engine::AudioClipPtr _bgMusicClip;
    std::shared_ptr<AudioSettings> audioSettings;
    // The music source's enabled state when the controller starts (a scene setting). A
    // disabled source is switched on by the first tap.
    bool musicSourceEnabled = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void PlayAudio(AudioType type, float volume);
    engine::AudioClipPtr GetClip(AudioType type) const;
    void PlayBackgroundMusic(engine::AudioClipPtr clip);
    void UpdateMusic();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibrate();
    // The countdown tick loop of the revive offers; it shares the one-shot source's volume.
    void PlayTimerSound();
    void StopTimerSound();
    void UpdateMusicVolume(float value);
    void UpdateSoundVolume(float value);

    float oneShotVolume() const { return _oneShotVolume; }

private:
    bool _firstActivation = true;
    float _oneShotVolume = 1;
};
