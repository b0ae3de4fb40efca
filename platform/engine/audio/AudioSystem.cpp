#include "platform/engine/audio/AudioSystem.h"

namespace engine {

namespace {
// Silent output used when no device was given: requests are still mixed on demand by tests.
class SilentOutput : public AudioOutput {
public:
    bool Start(AudioMixer&) override {
        running_ = true;
        return false;  // nothing is heard
    }
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }

private:
    bool running_ = false;
};
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) { SetOutput(std::move(output)); }

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    if (output_) output_->Stop();
    output_ = output ? std::move(output) : std::make_unique<SilentOutput>();
    audible_ = output_->Start(mixer_);
}

AudioSystem::~AudioSystem() { output_->Stop(); }

void InstallAudio(Engine& engine, std::unique_ptr<AudioOutput> output) {
    if (engine.GetSystem<AudioSystem>()) return;
    engine.AddSystem(std::make_shared<AudioSystem>(std::move(output)));
}

AudioMixer& Audio() {
    Engine& engine = Engine::Current();
    InstallAudio(engine, nullptr);
    return engine.GetSystem<AudioSystem>()->mixer();
}

}  // namespace engine
