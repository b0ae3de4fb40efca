#pragma once
// Silent output for headless runs and tests: nothing pulls the mixer in real time. Counts
// what it was asked; Pull mixes on demand so a test can hear what would be playing.
#include <vector>

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioOutput.h"

namespace engine {

class NullAudioOutput final : public AudioOutput {
public:
    bool Start(AudioMixer& mixer) override;
    void Stop() override;
    bool IsRunning() const override { return mixer_ != nullptr; }

    // Mixes frames stereo frames now (empty when not started).
    std::vector<float> Pull(int frames);

    int startRequests() const { return starts_; }
    int stopRequests() const { return stops_; }

private:
    AudioMixer* mixer_ = nullptr;
    int starts_ = 0;
    int stops_ = 0;
};

}  // namespace engine
