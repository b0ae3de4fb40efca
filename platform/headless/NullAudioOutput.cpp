/*
 * Borrows the mixer from Start until Stop, so it must stay alive that long.
 */
#include "platform/headless/NullAudioOutput.h"

namespace engine {

bool NullAudioOutput::Start(AudioMixer& mixer) {
    ++starts_;
    mixer_ = &mixer;
    return false;  // nothing is heard
}

void NullAudioOutput::Stop() {
    ++stops_;
    mixer_ = nullptr;
}

std::vector<float> NullAudioOutput::Pull(int frames) {
    if (!mixer_ || frames <= 0) return {};
    // One float per channel: 256 frames of two channels make 512.
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels);
    mixer_->Mix(out.data(), frames);
    return out;
}

}  // namespace engine
