/*
 * Vibrates the device through the Android bridge after a one-time setup. Vibrate checks the stored
 * switch, then the platform, and runs Init itself, so no earlier Init call is required. What the
 * setup learns is kept in one process-wide state that later calls read.
 */
#include "core/sound/Vibration.h"

#include <cctype>
#include <string>

#include "core/GameData.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/services/android/AndroidBuild.h"
#include "platform/services/android/Vibrator.h"

namespace {

// The bridge's vibration effects exist from this API level on.
constexpr int kVibrationEffectApi = 26;

struct VibrationState {
    bool initialized = false;
    bool hasVibrator = false;
    bool useVibrationEffect = false;
    int apiLevel = 0;
};

// Built on first use, so callers do not depend on the order in which static objects are
// initialized.
VibrationState& State() {
    static VibrationState state;
    return state;
}

}  // namespace

// Reads the digits right after the first "API-" and stops at the first other character: "Android
// OS 13 / API-33 (x)" gives 33, and "API-x" gives 0.
int Vibration::ApiLevelFrom(std::string_view operatingSystem) {
    const size_t at = operatingSystem.find("API-");
    if (at == std::string_view::npos) return 0;
    int level = 0;
    for (size_t i = at + 4; i < operatingSystem.size() && std::isdigit(static_cast<unsigned char>(operatingSystem[i])); ++i) {
        // Stops before the multiplication could overflow: an accepted level is at most 100000, so
        // the next one is at most 1000009.
        if (level > 100000) break;
        level = level * 10 + (operatingSystem[i] - '0');
    }
    return level;
}

void Vibration::Init() {
    VibrationState& state = State();
    // Off a mobile device nothing is marked as done, so a later call checks the platform again.
    if (state.initialized || !engine::Device::IsMobilePlatform()) return;
    state.initialized = true;
    // A desktop description carries no "API-" part; the bridge then reports its own level.
    int level = ApiLevelFrom(engine::Device::OperatingSystem());
    if (level == 0) level = engine::services::AndroidBuild::SdkVersion();
    state.apiLevel = level;
    state.hasVibrator = engine::services::Vibrator::Instance().HasVibrator();
    state.useVibrationEffect = level >= kVibrationEffectApi;
}

void Vibration::Vibrate() {
    if (!GameData::Vibrate()) return;
    engine::Log::Info("Vibrate");
    if (!engine::Device::IsMobilePlatform()) return;
    Init();
    if (State().hasVibrator) engine::services::Vibrator::Instance().Vibrate();
}

bool Vibration::initialized() { return State().initialized; }

int Vibration::apiLevel() { return State().apiLevel; }

void Vibration::ResetForTests() { State() = VibrationState{}; }
