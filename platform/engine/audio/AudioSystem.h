#pragma once
// The running engine's mixer and its output (the SDL device in a window, nothing headless).
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioOutput.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioMixer& mixer() { return mixer_; }
    AudioOutput* output() { return output_.get(); }
    // Stops the present output and plays the mixer on this one (null: silent).
    void SetOutput(std::unique_ptr<AudioOutput> output);
    // Only a device that plays needs the clips made; silent runs skip the synthesis.
    void Update(float, float) override {
        if (audible_) mixer_.MakeClips();
    }

private:
    AudioMixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    bool audible_ = false;
};

// Installs audio with `output` (null: a silent output that only records requests).
void InstallAudio(Engine& engine, std::unique_ptr<AudioOutput> output);
// The running engine's mixer; installs silent audio on first use.
AudioMixer& Audio();

}  // namespace engine
