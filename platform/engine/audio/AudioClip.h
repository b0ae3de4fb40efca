#pragma once
// A sound: mono float samples in [-1, 1] at a fixed 44.1 kHz.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}
    // A clip synthesized by make the first time its samples are asked for, so start-up makes
    // only the sounds it plays.
    AudioClip(std::string name, std::function<std::vector<float>()> make)
        : name_(std::move(name)), make_(std::make_shared<Deferred>()) {
        make_->make = std::move(make);
    }

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const {
        if (make_ && !make_->done.load(std::memory_order_acquire)) Make();
        return samples_;
    }
    // False while a clip made on first use is still unmade (the mixer then waits for it).
    bool made() const { return !make_ || make_->done.load(std::memory_order_acquire); }
    int sampleCount() const { return static_cast<int>(samples().size()); }
    float length() const { return static_cast<float>(samples().size()) / kFrequency; }  // seconds

private:
    struct Deferred {
        std::once_flag once;
        std::atomic<bool> done{false};
        std::function<std::vector<float>()> make;
    };
    void Make() const {
        std::call_once(make_->once, [this] {
            if (make_->make) samples_ = make_->make();
            make_->make = nullptr;
            make_->done.store(true, std::memory_order_release);
        });
    }

    std::string name_;
    mutable std::vector<float> samples_;
    std::shared_ptr<Deferred> make_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
