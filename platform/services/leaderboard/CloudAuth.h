#pragma once
// The cloud services core and its player authentication: initialise, sign in with a games
// server auth code (single use), link an account, sign in anonymously, the player id and
// name, and the signed-in / sign-in-failed events (heard on later frames).
//
// Script "cloud": {"initialize", "signIn", "link", "signInAnonymously", "updateName"}.
// Offline, every call fails with a network error.
#include <string>

#include "platform/services/Delivery.h"
#include "platform/services/ServiceEvent.h"
#include "platform/services/Task.h"

namespace engine::services {

enum class AuthErrorCode {
    InvalidUserState = 10000,    // e.g. already signed in
    NoActiveSession = 10001,     // not signed in
    InvalidParameters = 10002,   // e.g. an auth code that is unknown or used
    AccountAlreadyLinked = 10003,
    NotInitialized = 10100,
    Network = 10200,
};

class CloudServices {
public:
    static CloudServices& Instance();
    Task<> InitializeAsync();
    bool IsInitialized() const { return initialized_; }

private:
    Delivery delivery_;
    bool initialized_ = false;
};

class CloudAuth {
public:
    static CloudAuth& Instance();

    ServiceEvent<> SignedIn;
    ServiceEvent<ServiceError> SignInFailed;

    bool IsSignedIn() const { return !playerId_.empty(); }
    const std::string& PlayerId() const { return playerId_; }
    std::string PlayerName() const;

    Task<> SignInWithGooglePlayGamesAsync(const std::string& authCode);
    Task<> LinkWithGooglePlayGamesAsync(const std::string& authCode);
    Task<> SignInAnonymouslyAsync();
    // Answers the name stored; names are 1 to 50 characters without control characters.
    Task<std::string> UpdatePlayerNameAsync(const std::string& name);
    void SignOut();

private:
    // Common checks and scripted answer; work returns the error or nothing.
    template <typename T, typename Work>
    Task<T> Run(const char* call, Work work);
    void FinishSignIn(const std::string& playerId);

    Delivery delivery_;
    std::string playerId_;
};

}  // namespace engine::services
