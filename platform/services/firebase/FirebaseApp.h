#pragma once
// The Firebase app: the dependency check that must pass before the other Firebase
// stand-ins count as usable. Scripted under "firebase": {"dependencies": {...}} — a failure
// faults the task (code, message); a "status" field answers a non-available status instead.
#include "platform/services/Delivery.h"
#include "platform/services/Task.h"

namespace engine::services {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class FirebaseApp {
public:
    static FirebaseApp& Instance();

    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // The default app exists: a dependency check answered Available.
    bool IsDefaultAppAvailable() const { return available_; }

private:
    Delivery delivery_;
    bool available_ = false;
};

}  // namespace engine::services
