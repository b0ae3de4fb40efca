/*
 * Maps system memory to a quality level at once and, after a delay, the display's refresh rate to
 * a frame cap and a matching fixed time step. The memory pass may raise _maxFps, which the delayed
 * pass uses as its upper bound, so the two must keep this order.
 */
#include "core/quality/GameQualityManager.h"

#include <algorithm>
#include <cmath>

#include "core/timing/Delay.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

void GameQualityManager::Awake() {
    const int memory = engine::Device::SystemMemorySize();
    engine::Log::Info("System Memory: " + std::to_string(memory) + " MB");
    const int level = QualityLevelFor(memory);
    // 12288 MB raises the cap to 120; 8192 MB is level 4 as well but keeps 90.
    if (level == 4 && memory > kHighEndMemoryMb) _maxFps = kHighEndFps;
    SetQuality(level);
    Delay::Create(this).Wait(1, [this] {
        engine::Device::SetVSyncCount(0);
        SetFrameRate(TargetFrameRateFor(GetDeviceRefreshRate()));
    });
}

int GameQualityManager::QualityLevelFor(int memoryMb) const {
    if (memoryMb <= _veryLowMemoryThresholdMb) return 0;
    if (memoryMb <= _lowMemoryThresholdMb) return 1;
    if (memoryMb <= _mediumMemoryThresholdMb) return 2;
    if (memoryMb <= _highMemoryThresholdMb) return 3;
    return 4;
}

int GameQualityManager::TargetFrameRateFor(int refreshRate) const {
    // std::clamp requires a lower bound no greater than the upper one, hence the max for a _maxFps
    // set under 25. With a cap of 90, 144 Hz gives 90 and 60 Hz stays 60.
    return std::clamp(refreshRate, kMinFps, std::max(_maxFps, kMinFps));
}

int GameQualityManager::RefreshRateHz(engine::RefreshRate ratio) {
    const auto hz = static_cast<float>(ratio.Hz());
    // An unknown mode reports 0 (or nonsense); the frame limiter then aims at 30.
    if (!std::isfinite(hz) || hz < 1.0f || hz > 1000.0f) return kUnknownRefreshRate;
    return static_cast<int>(std::nearbyint(hz));
}

int GameQualityManager::RefreshRateOf(const std::vector<engine::Resolution>& supported, engine::Resolution current) {
    return RefreshRateHz(supported.empty() ? current.refreshRateRatio : supported.back().refreshRateRatio);
}

void GameQualityManager::SetQuality(int value) {
    engine::Device::SetQualityLevel(value);
    engine::Log::Info("Game Quality: " + engine::Device::QualityName(value));
}

int GameQualityManager::GetDeviceRefreshRate() const {
    return RefreshRateOf(engine::Device::SupportedResolutions(), engine::Device::CurrentResolution());
}

void GameQualityManager::SetFrameRate(int refreshRate) {
    engine::Device::SetTargetFrameRate(refreshRate);
    // One fixed step per target frame: 90 gives about 0.0111 s. The clamped rate is at least 25,
    // so the divisor is not zero.
    engine::Time::set_fixedDeltaTime(1.0f / static_cast<float>(refreshRate));
    engine::Log::Infof("[FrameRateManager] Refresh Rate: {}Hz | Target FPS: {} | FixedDeltaTime: {}", refreshRate,
                       engine::Device::TargetFrameRate(), engine::Time::fixedDeltaTime());
}
