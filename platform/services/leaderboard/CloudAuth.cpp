/*
 * Starts the cloud services and keeps the id of the signed-in player, where an empty id means
 * signed out. The task-based player operations share one template: it samples the network and
 * takes a script entry at call time, then at delivery makes the common checks before running the
 * operation's own work. That work keeps accounts and names in the leaderboard's store.
 * InitializeAsync must have completed before a sign-in is delivered, or the sign-in fails.
 */
#include "platform/services/leaderboard/CloudAuth.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"
#include "platform/services/leaderboard/LeaderboardStore.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/playgames/ServerAuthCodes.h"

namespace engine::services {
namespace {

constexpr double kUsualDelay = 0.3;
constexpr size_t kMaxNameLength = 50;

ServiceError AuthError(AuthErrorCode code, std::string message) {
    return {ServiceDomain::Auth, static_cast<int>(code), std::move(message)};
}

bool IsValidName(const std::string& name) {
    // A UTF-8 character takes at most four bytes, so more than 200 bytes cannot be 50 characters
    // and need no counting.
    if (name.empty() || name.size() > kMaxNameLength * 4) return false;
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte "é"
    // is one character.
    const size_t characters = std::count_if(name.begin(), name.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
    // The lambda takes unsigned char because, where char is signed, the bytes of non-ASCII letters
    // would be negative and be refused as control characters.
    return characters <= kMaxNameLength &&
           std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace

CloudServices& CloudServices::Instance() { return Services::Get().Ensure<CloudServices>(); }

Task<> CloudServices::InitializeAsync() {
    Log::Info("[Cloud] services initialise requested");
    TaskSource<> source;
    // Sampled when the call is made, so a network change during the delay does not alter the
    // answer. The script entry is used up even when offline.
    const bool reachable = Reachability::IsReachable();
    const CallScript call = Services::Get().Script().Next("cloud", "initialize");
    delivery_.Answer(call, kUsualDelay, [this, source, call, reachable] {
        if (!reachable) {
            source.SetError(AuthError(AuthErrorCode::Network, "The network is not reachable."));
        } else if (!call.Succeeds()) {
            // The scripted number becomes the error code unchanged, even if AuthErrorCode has no
            // such enumerator.
            source.SetError(AuthError(static_cast<AuthErrorCode>(call.code), "The services failed to initialise."));
        } else {
            initialized_ = true;
            Log::Info("[Cloud] services initialised");
            source.SetResult(Unit{});
        }
    });
    return source.GetTask();
}

CloudAuth& CloudAuth::Instance() { return Services::Get().Ensure<CloudAuth>(); }

std::string CloudAuth::PlayerName() const {
    if (!IsSignedIn()) return {};
    return CloudLeaderboard::Instance().Store().PlayerName(playerId_).value_or("");
}

template <typename T, typename Work>
Task<T> CloudAuth::Run(const char* callName, Work work) {
    Log::Infof("[CloudAuth] {} requested", callName);
    const bool reachable = Reachability::IsReachable();
    const CallScript call = Services::Get().Script().Next("cloud", callName);
    // The callback keeps callName as a bare pointer, so it must outlive the delay; callers pass
    // string literals.
    return delivery_.AnswerTask<T>(call, kUsualDelay, [call, reachable, work, callName](T& result) {
        std::optional<ServiceError> error;
        // The first failing check decides the error. The work runs only when they all pass, so a
        // call that fails here does not redeem an auth code or touch the store.
        if (!reachable) error = AuthError(AuthErrorCode::Network, "The network is not reachable.");
        else if (!CloudServices::Instance().IsInitialized())
            error = AuthError(AuthErrorCode::NotInitialized, "The services are not initialised.");
        else if (!call.Succeeds()) error = AuthError(static_cast<AuthErrorCode>(call.code), "The request failed.");
        else error = work(result);
        if (error) Log::Warningf("[CloudAuth] {} failed: {} ({})", callName, error->message, error->code);
        return error;
    });
}

void CloudAuth::FinishSignIn(const std::string& playerId) {
    // The id is stored before the event is raised, so that listeners can read the player.
    playerId_ = playerId;
    Log::Info("[CloudAuth] signed in");
    SignedIn.Invoke();
}

Task<> CloudAuth::SignInWithGooglePlayGamesAsync(const std::string& authCode) {
    return Run<Unit>("signIn", [this, authCode](Unit&) -> std::optional<ServiceError> {
        // Tested at delivery: of two overlapping sign-ins, the second fails once the first
        // succeeds, and its code is not redeemed.
        if (IsSignedIn()) return AuthError(AuthErrorCode::InvalidUserState, "The player is already signed in.");
        const auto user = ServerAuthCodes::Instance().Redeem(authCode);
        if (!user) {
            const ServiceError e = AuthError(AuthErrorCode::InvalidParameters, "The auth code is invalid or was already used.");
            // Only a refused code raises SignInFailed; other errors reach the caller through the
            // task alone.
            SignInFailed.Invoke(e);
            return e;
        }
        auto& store = CloudLeaderboard::Instance().Store();
        // The prefix must match the one used for linking, or a linked account would not be found
        // at the next sign-in.
        const std::string account = "games:" + *user;
        const std::string player = store.PlayerForAccount(account).value_or("");
        FinishSignIn(player.empty() ? store.CreatePlayer("Player", account) : player);
        return std::nullopt;
    });
}

Task<> CloudAuth::LinkWithGooglePlayGamesAsync(const std::string& authCode) {
    return Run<Unit>("link", [this, authCode](Unit&) -> std::optional<ServiceError> {
        if (!IsSignedIn()) return AuthError(AuthErrorCode::NoActiveSession, "No player is signed in.");
        const auto user = ServerAuthCodes::Instance().Redeem(authCode);
        if (!user) return AuthError(AuthErrorCode::InvalidParameters, "The auth code is invalid or was already used.");
        // The code has been redeemed by this point, so a retry after this error needs a new one.
        if (!CloudLeaderboard::Instance().Store().LinkAccount(playerId_, "games:" + *user)) {
            return AuthError(AuthErrorCode::AccountAlreadyLinked, "The account is already linked to another player.");
        }
        return std::nullopt;
    });
}

Task<> CloudAuth::SignInAnonymouslyAsync() {
    return Run<Unit>("signInAnonymously", [this](Unit&) -> std::optional<ServiceError> {
        if (IsSignedIn()) return AuthError(AuthErrorCode::InvalidUserState, "The player is already signed in.");
        // Without an account there is nothing to look up, so an anonymous sign-in creates a new
        // player, even after an earlier one signed out.
        FinishSignIn(CloudLeaderboard::Instance().Store().CreatePlayer("Player", std::nullopt));
        return std::nullopt;
    });
}

Task<std::string> CloudAuth::UpdatePlayerNameAsync(const std::string& name) {
    return Run<std::string>("updateName", [this, name](std::string& out) -> std::optional<ServiceError> {
        if (!IsSignedIn()) return AuthError(AuthErrorCode::NoActiveSession, "No player is signed in.");
        if (!IsValidName(name)) return AuthError(AuthErrorCode::InvalidParameters, "The name is not valid.");
        CloudLeaderboard::Instance().Store().SetPlayerName(playerId_, name);
        out = name;
        return std::nullopt;
    });
}

void CloudAuth::SignOut() {
    // Clearing the id is the whole sign-out: no event is raised and the services stay initialised,
    // so another sign-in can follow directly.
    playerId_.clear();
    Log::Info("[CloudAuth] signed out");
}

}  // namespace engine::services
