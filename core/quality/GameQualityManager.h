#pragma once
// Picks one of the five rendering quality levels from the device's memory and, a second
// later, the target frame rate from the display's refresh rate.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Device.h"

class GameQualityManager : public engine::Behaviour {
public:
    static constexpr int kMinFps = 25;
    static constexpr int kUnknownRefreshRate = 30;
    static constexpr int kHighEndFps = 120;
    static constexpr int kHighEndMemoryMb = 10240;

    int _veryLowMemoryThresholdMb = 2048;
    int _lowMemoryThresholdMb = 3072;
    int _mediumMemoryThresholdMb = 4096;
    int _highMemoryThresholdMb = 6144;
    int _maxFps = 90;

    void Awake() override;

    // The level for memoryMb: a value equal to a threshold belongs to the lower level.
    int QualityLevelFor(int memoryMb) const;
    // The rate the frame limiter gets for a display refresh rate.
    int TargetFrameRateFor(int refreshRate) const;
    // Whole hertz of a refresh ratio (halves to the even neighbour); 30 when unknown.
    static int RefreshRateHz(engine::RefreshRate ratio);
    // The last supported mode's rate, else the current mode's.
    static int RefreshRateOf(const std::vector<engine::Resolution>& supported, engine::Resolution current);

private:
    void SetQuality(int value);
    int GetDeviceRefreshRate() const;
    void SetFrameRate(int refreshRate);
};
