#pragma once
// Plays the mixer on the default SDL audio device (44.1 kHz float stereo; SDL converts to
// what the device takes). Without a usable device it logs one line and stays silent.
#include <cstdint>

#include "platform/engine/audio/AudioOutput.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Start(AudioMixer& mixer) override;
    void Stop() override;
    bool IsRunning() const override { return device_ != 0; }

private:
    static void Callback(void* userdata, uint8_t* stream, int length);

    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace engine
