/*
 * SDL pulls the sound: once Start has opened and unpaused a device, SDL calls Callback on its own
 * audio thread, and the mixer writes straight into SDL's buffer. The mixer travels as a raw
 * pointer in the callback's userdata, so it must outlive the open device. Stop closes the device
 * first and then shuts the audio subsystem down, but only if Start brought it up.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixer.h"

namespace engine {

SdlAudioOutput::~SdlAudioOutput() { Stop(); }

void SdlAudioOutput::Callback(void* userdata, uint8_t* stream, int length) {
    // SDL gives the length in bytes; with two 4-byte channels, 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    static_cast<AudioMixer*>(userdata)->MixMade(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioOutput::Start(AudioMixer& mixer) {
    Stop();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warningf("[Audio] No sound: {}", SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warningf("[Audio] No sound: {}", SDL_GetError());
        // Shutting audio down after a failed open blocks for about a tenth of a second, so
        // the subsystem stays up, unused, until the process ends.
        ownsSubsystem_ = false;
        return false;
    }
    // Devices open paused, so no callback runs before this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::Stop() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

}  // namespace engine
