/*
 * Simulates the sign-in and the issue of auth codes from scripted outcomes. Both authentication
 * calls go through SignIn, which settles the outcome at the time of the request and hands it to
 * the delivery queue. A successful answer stores the user, and RequestServerSideAccess later needs
 * that stored user to have a code issued.
 */
#include "platform/services/playgames/PlayGames.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/playgames/ServerAuthCodes.h"

namespace engine::services {

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "InternalError";
}

PlayGamesPlatform& PlayGamesPlatform::Instance() { return Services::Get().Ensure<PlayGamesPlatform>(); }

void PlayGamesPlatform::Activate() { Log::Info("[PlayGames] platform activated"); }

void PlayGamesPlatform::Authenticate(std::function<void(SignInStatus)> done) { SignIn("authenticate", std::move(done)); }

void PlayGamesPlatform::ManuallyAuthenticate(std::function<void(SignInStatus)> done) {
    SignIn("manualAuthenticate", std::move(done));
}

void PlayGamesPlatform::SignIn(const char* callName, std::function<void(SignInStatus)> done) {
    Log::Infof("[PlayGames] {} requested", callName);
    auto& script = Services::Get().Script();
    // Offline, the script is not asked for an outcome; a made-up failure takes the same path as a
    // scripted one, so callers still get their answer through the queue.
    const CallScript call = Reachability::IsReachable() ? script.Next("playGames", callName)
                                                        : CallScript::Fail(static_cast<int>(SignInStatus::InternalError));
    const std::string name = script.ValueAs<std::string>("playGames", "userName", "Player");
    const std::string id = script.ValueAs<std::string>("playGames", "userId", "g00000000001");
    delivery_.Answer(call, 0.4, [this, call, name, id, done] {
        if (!call.Succeeds()) {
            // Only the canceled code keeps its meaning: code 2 gives Canceled, while 1, 7 or
            // anything else gives InternalError.
            const SignInStatus status =
                call.code == static_cast<int>(SignInStatus::Canceled) ? SignInStatus::Canceled : SignInStatus::InternalError;
            Log::Infof("[PlayGames] sign-in failed: {}", SignInStatusName(status));
            done(status);
            return;
        }
        // The fields are set before done runs, so the callback can already read the user. A failed
        // attempt returns above and leaves an earlier sign-in untouched.
        authenticated_ = true;
        userName_ = name;
        userId_ = id;
        Log::Info("[PlayGames] signed in");
        done(SignInStatus::Success);
    });
}

void PlayGamesPlatform::RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> done) {
    Log::Infof("[PlayGames] server-side access requested (refresh: {})", forceRefreshToken);
    const CallScript call = Services::Get().Script().Next("playGames", "serverAccess");
    delivery_.Answer(call, 0.2, [this, call, done] {
        // The sign-in is checked when the answer arrives, not when the request is made, so a
        // sign-in that finishes in between still counts.
        if (!authenticated_ || !call.Succeeds()) {
            Log::Info("[PlayGames] no server auth code");
            done(std::string());
            return;
        }
        Log::Info("[PlayGames] server auth code issued");
        done(ServerAuthCodes::Instance().Issue(userId_));
    });
}

}  // namespace engine::services
