/*
 * Keeps a set of held permissions, filled once from the script and extended by each granted
 * request. A request for a held permission is confirmed on the next frame; others wait for the
 * scripted answer.
 */
#include "platform/services/android/Permissions.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

Permissions& Permissions::Instance() { return Services::Get().Ensure<Permissions>(); }

bool Permissions::HasUserAuthorizedPermission(const std::string& permission) {
    // Runs on the first query, including the one inside RequestUserPermission, so later script
    // changes to the list are not picked up.
    if (!seeded_) {
        seeded_ = true;
        for (const auto& p : Services::Get().Script().ValueAs<std::vector<std::string>>("permissions", "granted", {})) {
            granted_.insert(p);
        }
    }
    return granted_.count(permission) > 0;
}

void Permissions::RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks) {
    ++requests_;
    Log::Infof("[Permissions] {} requested", permission);
    if (HasUserAuthorizedPermission(permission)) {
        delivery_.NextFrame([permission, callbacks] {
            if (callbacks.granted) callbacks.granted(permission);
        });
        return;
    }
    auto& script = Services::Get().Script();
    const CallScript call = script.Next("permissions", "request");
    const std::string answer = script.ValueAs<std::string>("permissions", "answer", "granted");
    delivery_.Answer(call, 0.5, [this, permission, callbacks, answer, call] {
        // A failed call counts as denied, whatever the answer text says.
        const std::string given = call.Succeeds() ? answer : "denied";
        Log::Infof("[Permissions] {} {}", permission, given);
        if (given == "granted") {
            // Stored before the callback, so the handler already sees the permission as held.
            granted_.insert(permission);
            if (callbacks.granted) callbacks.granted(permission);
        } else if (given == "deniedForever") {
            if (callbacks.deniedAndDontAskAgain) callbacks.deniedAndDontAskAgain(permission);
        } else if (callbacks.denied) {
            // An unknown answer text also ends here, as a plain denial.
            callbacks.denied(permission);
        }
    });
}

}  // namespace engine::services
