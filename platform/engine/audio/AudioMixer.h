#pragma once
// Mixes what is playing into the output stream. Every call is thread-safe: the game calls
// the play/stop functions on the main thread while the audio device pulls Mix on its own.
//
// Three kinds of voices: the music (one clip, loop flag, volume, an enabled switch: a
// disabled music source neither plays nor starts), one-shot effects (overlapping, capped:
// the oldest is dropped when the cap is reached), and one looping effect clip.
//
// The sum is taken down by kHeadroom and passes a soft limiter: linear up to kLimiterKnee,
// then bending smoothly towards full scale, which it never reaches. Several loud clips at
// once (a clash over the music with a hit) are squeezed instead of clipped.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace engine {

struct AudioRequest {
    enum class Kind { OneShot, Loop, Music };
    Kind kind;
    std::string clip;
    float volume;
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr size_t kDefaultMaxOneShots = 16;
    static constexpr size_t kRequestHistory = 64;
    static constexpr float kHeadroom = 0.5f;
    static constexpr float kLimiterKnee = 0.6f;

    // The limiter's curve: x below the knee, a smooth bend above it, always inside (-1, 1).
    static float Limit(float x);

    explicit AudioMixer(size_t maxOneShots = kDefaultMaxOneShots);

    // Writes frames stereo frames (interleaved L, R) over out and advances every voice.
    // Clips made on first use are made first.
    void Mix(float* out, int frames);
    // The same for the device's callback: voices whose clips are still unmade stay silent
    // and wait, so the callback never waits for synthesis.
    void MixMade(float* out, int frames);
    // Synthesizes the clips of playing voices that are made on first use; with a device the
    // main thread calls it once a frame.
    void MakeClips();

    // Music: PlayMusic starts clip from its beginning (ignored while disabled).
    void PlayMusic(AudioClipPtr clip, float volume, bool loop = true);
    void StopMusic();
    void SetMusicVolume(float volume);
    void SetMusicLoop(bool loop);
    // Disabling stops the music; enabling does not start it again.
    void SetMusicEnabled(bool enabled);
    bool MusicEnabled() const;
    bool IsMusicPlaying() const;
    float MusicVolume() const;
    AudioClipPtr MusicClip() const;

    void PlayOneShot(AudioClipPtr clip, float volume = 1);
    void StopOneShots();
    int ActiveOneShots() const;

    // The single looping effect (a countdown tick); playing another replaces it.
    void PlayLoop(AudioClipPtr clip, float volume = 1);
    void SetLoopVolume(float volume);
    void StopLoop();
    bool IsLoopPlaying() const;
    AudioClipPtr LoopClip() const;

    void StopAll();  // music, one-shots and the loop
    // While paused (the window minimized) Mix writes silence and every voice holds its place.
    void SetPaused(bool paused);
    bool IsPaused() const;
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // The latest play requests, oldest first (kRequestHistory at most), for tests and logs.
    std::vector<AudioRequest> Requests() const;
    void ClearRequests();

private:
    struct Voice {
        AudioClipPtr clip;
        size_t position = 0;
        float volume = 1;
    };

    void Record(AudioRequest::Kind kind, const AudioClipPtr& clip, float volume);
    static bool MixVoice(Voice& voice, float* mono, int frames, bool loop);

    mutable std::mutex mutex_;
    size_t maxOneShots_;
    Voice music_;
    bool musicLoop_ = true;
    bool musicEnabled_ = true;
    bool musicPlaying_ = false;
    std::vector<Voice> oneShots_;  // oldest first
    Voice loop_;
    bool loopPlaying_ = false;
    float master_ = 1;
    bool paused_ = false;
    std::vector<float> mono_;
    std::vector<AudioRequest> requests_;
};

}  // namespace engine
