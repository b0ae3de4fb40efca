#pragma once
// A sound: mono float samples in [-1, 1] at a fixed 44.1 kHz.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    float length() const { return static_cast<float>(samples_.size()) / kFrequency; }  // seconds

private:
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
