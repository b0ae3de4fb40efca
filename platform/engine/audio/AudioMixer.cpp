/*
 * Sums the music, the loop and the one-shots into one mono buffer, scales and limits it, and
 * copies the result to both stereo channels. The play and stop calls only edit voices and flags
 * under mutex_, and the next mixed block picks the changes up. Synthesis is kept apart from
 * mixing: MakeClips fills unmade clips outside the lock, while MixMade skips a voice until its
 * clip is ready. A finished voice is noticed during mixing, which clears its playing flag or
 * removes the one-shot.
 */
#include "platform/engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Volume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// At least one slot is kept, so PlayOneShot always has an oldest voice to erase when it reaches
// the cap.
AudioMixer::AudioMixer(size_t maxOneShots) : maxOneShots_(std::max<size_t>(1, maxOneShots)) {}

// Returns whether the voice should stay alive; the caller must hold mutex_. An unmade clip counts
// as alive with its position unmoved, so it later starts from its first sample.
bool AudioMixer::MixVoice(Voice& voice, float* mono, int frames, bool loop) {
    // MixMade never synthesizes: an unmade clip waits for MakeClips.
    if (!voice.clip->made()) return true;
    const std::vector<float>& samples = voice.clip->samples();
    if (samples.empty()) return false;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= samples.size()) {
            if (!loop) return false;
            voice.position = 0;
        }
        mono[i] += samples[voice.position++] * voice.volume;
    }
    // A one-shot that ends exactly on the block's edge is finished now, not a block later: 100
    // samples in blocks of 60 give true at position 60, then false at 100.
    return loop || voice.position < samples.size();
}

float AudioMixer::Limit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kLimiterKnee) return x;
    constexpr float range = 1.0f - kLimiterKnee;
    // Same slope as the linear part at the knee, so the bend adds no click.
    const float bent = kLimiterKnee + range * std::tanh((magnitude - kLimiterKnee) / range);
    // For large inputs tanh rounds to 1, which would give full scale, so the result is capped at
    // the float just below 1. An input of 1.0 becomes 0.6 + 0.4 * tanh(1), about 0.905, and
    // copysign restores the sign.
    return std::copysign(std::min(bent, std::nextafter(1.0f, 0.0f)), x);
}

void AudioMixer::MakeClips() {
    // Holds shared pointers, so a clip stays alive even if its voice is replaced once the lock is
    // released.
    std::vector<AudioClipPtr> unmade;
    {
        std::lock_guard lock(mutex_);
        auto note = [&unmade](const Voice& v) {
            if (v.clip && !v.clip->made()) unmade.push_back(v.clip);
        };
        note(music_);
        note(loop_);
        for (const Voice& v : oneShots_) note(v);
    }
    // Runs without mutex_, so a long synthesis does not hold up the device's callback or the play
    // calls.
    for (const AudioClipPtr& clip : unmade) clip->samples();
}

void AudioMixer::Mix(float* out, int frames) {
    MakeClips();
    MixMade(out, frames);
}

void AudioMixer::MixMade(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    if (paused_) {
        std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
        return;
    }
    // The member buffer keeps its capacity between blocks, so it allocates only when a block is
    // larger than those before.
    mono_.assign(static_cast<size_t>(frames), 0.0f);
    if (musicPlaying_ && music_.clip) musicPlaying_ = MixVoice(music_, mono_.data(), frames, musicLoop_);
    if (loopPlaying_ && loop_.clip) loopPlaying_ = MixVoice(loop_, mono_.data(), frames, true);
    std::erase_if(oneShots_, [&](Voice& v) { return !MixVoice(v, mono_.data(), frames, false); });
    for (int i = 0; i < frames; ++i) {
        const float s = Limit(mono_[static_cast<size_t>(i)] * master_ * kHeadroom);
        out[2 * i] = s;
        out[2 * i + 1] = s;
    }
}

// Expects the caller to hold mutex_, which is not recursive. The volume is stored as requested,
// before clamping.
void AudioMixer::Record(AudioRequest::Kind kind, const AudioClipPtr& clip, float volume) {
    if (requests_.size() >= kRequestHistory) requests_.erase(requests_.begin());
    requests_.push_back({kind, clip ? clip->name() : std::string(), volume});
}

void AudioMixer::PlayMusic(AudioClipPtr clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    // Recorded before the clip is moved from, and even when disabled music will not start.
    Record(AudioRequest::Kind::Music, clip, volume);
    music_ = {std::move(clip), 0, Volume(volume)};
    musicLoop_ = loop;
    musicPlaying_ = musicEnabled_ && music_.clip;
}

void AudioMixer::StopMusic() {
    std::lock_guard lock(mutex_);
    musicPlaying_ = false;
    // The clip and volume stay, so MusicClip still answers after a stop.
    music_.position = 0;
}

void AudioMixer::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    music_.volume = Volume(volume);
}

void AudioMixer::SetMusicLoop(bool loop) {
    std::lock_guard lock(mutex_);
    musicLoop_ = loop;
}

void AudioMixer::SetMusicEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    musicEnabled_ = enabled;
    if (!enabled) {
        musicPlaying_ = false;
        music_.position = 0;
    }
}

bool AudioMixer::MusicEnabled() const {
    std::lock_guard lock(mutex_);
    return musicEnabled_;
}

bool AudioMixer::IsMusicPlaying() const {
    std::lock_guard lock(mutex_);
    return musicPlaying_;
}

float AudioMixer::MusicVolume() const {
    std::lock_guard lock(mutex_);
    return music_.volume;
}

AudioClipPtr AudioMixer::MusicClip() const {
    std::lock_guard lock(mutex_);
    return music_.clip;
}

void AudioMixer::PlayOneShot(AudioClipPtr clip, float volume) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    Record(AudioRequest::Kind::OneShot, clip, volume);
    if (oneShots_.size() >= maxOneShots_) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({std::move(clip), 0, Volume(volume)});
}

void AudioMixer::StopOneShots() {
    std::lock_guard lock(mutex_);
    oneShots_.clear();
}

int AudioMixer::ActiveOneShots() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(oneShots_.size());
}

void AudioMixer::PlayLoop(AudioClipPtr clip, float volume) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    Record(AudioRequest::Kind::Loop, clip, volume);
    loop_ = {std::move(clip), 0, Volume(volume)};
    loopPlaying_ = true;
}

void AudioMixer::SetLoopVolume(float volume) {
    std::lock_guard lock(mutex_);
    loop_.volume = Volume(volume);
}

void AudioMixer::StopLoop() {
    std::lock_guard lock(mutex_);
    loopPlaying_ = false;
    loop_ = {};
}

bool AudioMixer::IsLoopPlaying() const {
    std::lock_guard lock(mutex_);
    return loopPlaying_;
}

AudioClipPtr AudioMixer::LoopClip() const {
    std::lock_guard lock(mutex_);
    // A loop with no samples ends in mixing without clearing loop_, so the flag decides what is
    // reported.
    return loopPlaying_ ? loop_.clip : nullptr;
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    musicPlaying_ = false;
    music_.position = 0;
    oneShots_.clear();
    loopPlaying_ = false;
    loop_ = {};
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    // Voices can still be started or stopped while paused; they are heard from their current
    // positions on resuming.
    paused_ = paused;
}

bool AudioMixer::IsPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Volume(volume);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

std::vector<AudioRequest> AudioMixer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void AudioMixer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

}  // namespace engine
