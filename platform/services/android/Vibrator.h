/*
 * Keeps the durations passed to Vibrate in call order and counts Cancel calls separately;
 * cancelling leaves the list as it is.
 */
#pragma once
// The device vibrator: calls are recorded (and logged).
#include <cstdint>
#include <vector>

namespace engine::services {

class Vibrator {
public:
    static constexpr int64_t kDefaultMillis = 400;

    static Vibrator& Instance();

    bool HasVibrator() const { return true; }
    // Called without an argument, it records 400.
    void Vibrate(int64_t millis = kDefaultMillis);
    void Cancel() { ++cancels_; }
    const std::vector<int64_t>& Calls() const { return calls_; }
    int Cancels() const { return cancels_; }

private:
    std::vector<int64_t> calls_;
    int cancels_ = 0;
};

}  // namespace engine::services
