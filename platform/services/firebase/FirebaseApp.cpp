/*
 * Runs the scripted dependency check and remembers its outcome. The script entry is taken at call
 * time, but the availability flag changes only when the answer is delivered, so a caller must wait
 * for the task before asking whether the default app is available.
 */
#include "platform/services/firebase/FirebaseApp.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {
namespace {
// The order must match DependencyStatus, because an index here is cast to the enum and back; a new
// status needs its name at the same position.
constexpr std::array kStatusNames = {"Available",           "UnavailableDisabled",       "UnavailableInvalid",
                                     "UnavailableMissing",  "UnavailablePermission",     "UnavailableUpdateRequired",
                                     "UnavailableUpdating", "UnavailableOther"};

DependencyStatus StatusFromName(const std::string& name) {
    for (size_t i = 0; i < kStatusNames.size(); ++i) {
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    }
    // An unknown name counts as UnavailableOther, so a misspelt status in the script does not pass
    // as Available.
    return DependencyStatus::UnavailableOther;
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    const auto i = static_cast<size_t>(status);
    return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

FirebaseApp& FirebaseApp::Instance() { return Services::Get().Ensure<FirebaseApp>(); }

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    Log::Info("[Firebase] dependency check requested");
    TaskSource<DependencyStatus> source;
    const CallScript call = Services::Get().Script().Next("firebase", "dependencies");
    delivery_.Answer(call, 0.1, [this, source, call] {
        if (!call.Succeeds()) {
            // A failed check also withdraws the availability that an earlier check granted.
            available_ = false;
            Log::Warningf("[Firebase] dependency check failed (code {})", call.code);
            source.SetError({ServiceDomain::Firebase, call.code,
                             call.Field<std::string>("message", "Firebase dependency check failed")});
            return;
        }
        const DependencyStatus status = StatusFromName(call.Field<std::string>("status", "Available"));
        available_ = status == DependencyStatus::Available;
        Log::Infof("[Firebase] dependency status {}", DependencyStatusName(status));
        source.SetResult(status);
    });
    return source.GetTask();
}

}  // namespace engine::services
