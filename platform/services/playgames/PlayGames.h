#pragma once
// The games-platform sign-in: silent (automatic) and interactive authentication, the local
// user's name and id, and single-use server auth codes for the cloud sign-in.
//
// Script "playGames": {"authenticate", "manualAuthenticate", "serverAccess" (call entries;
// a failure's code is the sign-in status: 1 internal error, 2 canceled), "userName",
// "userId"}. Offline, sign-in fails with an internal error.
#include <functional>
#include <string>

#include "platform/services/Delivery.h"

namespace engine::services {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

const char* SignInStatusName(SignInStatus status);

class PlayGamesPlatform {
public:
    static PlayGamesPlatform& Instance();
    static void Activate();

    void Authenticate(std::function<void(SignInStatus)> done);
    void ManuallyAuthenticate(std::function<void(SignInStatus)> done);
    bool IsAuthenticated() const { return authenticated_; }
    const std::string& UserName() const { return userName_; }
    const std::string& UserId() const { return userId_; }

    // A fresh single-use code (empty when not signed in), on a later frame.
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string authCode)> done);

private:
    void SignIn(const char* call, std::function<void(SignInStatus)> done);

    Delivery delivery_;
    bool authenticated_ = false;
    std::string userName_;
    std::string userId_;
};

}  // namespace engine::services
