/*
 * Answers install checks from the script, read afresh on each call, and records a launch only
 * after IsInstalled accepts the package.
 */
#include "platform/services/android/PackageManager.h"

#include <algorithm>

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

PackageManager& PackageManager::Instance() { return Services::Get().Ensure<PackageManager>(); }

bool PackageManager::IsInstalled(const std::string& packageName) const {
    if (packageName.empty()) return false;
    if (packageName == Device::AppIdentifier()) return true;
    const auto installed = Services::Get().Script().ValueAs<std::vector<std::string>>("packages", "installed", {});
    // The whole name must match, including case. Without a scripted list only this app counts as
    // installed.
    return std::find(installed.begin(), installed.end(), packageName) != installed.end();
}

bool PackageManager::LaunchApp(const std::string& packageName) {
    if (!IsInstalled(packageName)) {
        Log::Warningf("[PackageManager] {} is not installed", packageName);
        return false;
    }
    // Repeated launches add repeated entries, in call order.
    launched_.push_back(packageName);
    Log::Infof("[PackageManager] launched {}", packageName);
    return true;
}

}  // namespace engine::services
