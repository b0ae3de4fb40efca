#pragma once
// Where the mix goes: a sound device pulling AudioMixer::Mix, or nothing (headless).
// The mixer must outlive the output's Start..Stop span.
namespace engine {

class AudioMixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // True when a device now plays the mixer; false when the output stays silent.
    virtual bool Start(AudioMixer& mixer) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace engine
