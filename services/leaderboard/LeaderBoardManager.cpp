/*
 * Signs the player in through a chain of coroutines and wraps the calls to the cloud leaderboard.
 * RunSignIn awaits SignInSteps, which ends in CloudSignIn; each step may leave early with a bare
 * co_return, so success is carried by outcome_, set on the last line of CloudSignIn. SubmitScore
 * and the fetching methods do nothing until _isLogin is set, while AddScore has no such gate
 * because the sign-in itself uses it.
 */
#include "services/leaderboard/LeaderBoardManager.h"

#include <memory>

#include "core/GameData.h"
#include "core/utils/Utils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/services/leaderboard/CloudAuth.h"
#include "platform/services/playgames/PlayGames.h"
#include "services/ServiceWait.h"

using engine::services::CloudAuth;
using engine::services::CloudLeaderboard;
using engine::services::CloudServices;
using engine::services::PlayGamesPlatform;
using engine::services::ServiceDomain;
using engine::services::ServiceError;
using engine::services::SignInStatus;

namespace {

// The error of a finished task, or a time-out error for one still waiting.
template <typename T>
ServiceError FailureOf(const engine::services::Task<T>& task) {
    // A task that is still waiting has no error of its own to give, hence the made-up one below.
    if (task.IsCompleted()) return task.Error();
    return {ServiceDomain::General, 0, "no answer in time"};
}

// Leaderboard failures go to the caller with their reason code; others are only logged.
void ReportFailure(const char* call, const ServiceError& error, const LeaderBoardManager::ReasonCallback& exception) {
    engine::Log::Warningf("[LeaderBoard] {} failed: {} ({})", call, error.message, error.code);
    // Codes of other domains are held back, because the caller would read them as leaderboard
    // reasons.
    if (error.domain == ServiceDomain::Leaderboard && exception) exception(error.code);
}

// A page of 99 entries would fill the console: an excerpt is enough to see what came back.
void LogAnswer(const nlohmann::ordered_json& answer) {
    constexpr size_t kExcerpt = 240;
    std::string text = answer.dump();
    if (text.size() > kExcerpt) text = text.substr(0, kExcerpt) + "...";
    engine::Log::Info("Leader Board " + text);
}

}  // namespace

std::string LeaderBoardManager::PlayerId() { return CloudAuth::Instance().PlayerId(); }

void LeaderBoardManager::Awake() {
    Singleton<LeaderBoardManager>::Awake();
    if (removingSelf()) return;
    // -1 stands for no avatar chosen yet; any other stored value is kept.
    if (GameData::LeaderBoardProfile() == -1) GameData::set_LeaderBoardProfile(engine::Random::Range(0, kProfileCount));
}

void LeaderBoardManager::Start() {
    if (removingSelf()) return;
    // CloudSignIn sets this flag on success, so a player who has not yet signed in is not signed
    // in unasked.
    if (GameData::IsLeaderBoardLogin()) StartCoroutine(RunSignIn(false));
}

void LeaderBoardManager::ManualLogin(std::function<void(bool)> isSuccess) {
    _isInitAndLogin = std::move(isSuccess);
    // A sign-in under way answers the latest callback; no second chain starts.
    if (signingIn_) return;
    // RunSignIn sets isInitialized on success. Until then a tap goes through Authenticate;
    // afterwards it uses ManuallyAuthenticate, or skips that step if the games platform is still
    // authenticated.
    StartCoroutine(RunSignIn(isInitialized));
}

engine::Routine LeaderBoardManager::RunSignIn(bool manual) {
    signingIn_ = true;
    // Cleared for each run, or an earlier success would make a failed run look successful.
    outcome_ = false;
    co_await SignInSteps(manual);
    if (outcome_) {
        _isLogin = true;
        isInitialized = true;
    }
    // Cleared before the callback runs, so a callback that calls ManualLogin again can start a new
    // chain.
    signingIn_ = false;
    FinishSignIn(outcome_);
}

void LeaderBoardManager::FinishSignIn(bool success) {
    // The member is emptied before the call, so a new callback stored from inside this one is not
    // wiped afterwards. The explicit reset is needed because a moved-from std::function has an
    // unspecified content.
    auto callback = std::move(_isInitAndLogin);
    _isInitAndLogin = {};
    if (callback) callback(success);
}

engine::Routine LeaderBoardManager::SignInSteps(bool manual) {
    PlayGamesPlatform::Activate();
    if (!Utils::CheckInternet(false)) co_return;
    if (!CloudServices::Instance().IsInitialized()) {
        auto init = CloudServices::Instance().InitializeAsync();
        co_await service_wait::UntilDone(init);
        // UntilDone also returns on time-out, so this test covers both a failed task and one that
        // is still running.
        if (!init.IsCompletedSuccessfully()) {
            engine::Log::Warning("[LeaderBoard] The cloud services did not start: " + FailureOf(init).message);
            co_return;
        }
    }
    PlayGamesPlatform& games = PlayGamesPlatform::Instance();
    if (!(manual && games.IsAuthenticated())) {
        // The answer may arrive after the time-out, when this routine has already ended. The
        // shared slot is kept alive by the callback's copy, so a late write hits valid memory; an
        // empty optional means no answer yet.
        auto status = std::make_shared<std::optional<SignInStatus>>();
        auto done = [status](SignInStatus s) { *status = s; };
        if (manual) games.ManuallyAuthenticate(done);
        else games.Authenticate(done);
        co_await service_wait::UntilAnswered([status] { return status->has_value(); });
        // An empty optional compares unequal to Success, so a time-out takes this branch too. That
        // is why has_value is tested before the status is turned into a name.
        if (*status != SignInStatus::Success) {
            const char* name = status->has_value() ? engine::services::SignInStatusName(**status) : "NoAnswer";
            if (manual) engine::Log::Info(std::string("*** Failed to manual authenticate with ") + name);
            else engine::Log::Info("Login Unsuccessful");
            co_return;
        }
    }
    _playerName = games.UserName();
    engine::Log::Info("Login with Google Play games successful.");
    // Codes are single use: every sign-in asks for a fresh one.
    auto code = std::make_shared<std::optional<std::string>>();
    games.RequestServerSideAccess(true, [code](std::string authCode) { *code = std::move(authCode); });
    co_await service_wait::UntilAnswered([code] { return code->has_value(); });
    // No answer in time and an answer with an empty code both end the sign-in here.
    if (!code->has_value() || (*code)->empty()) {
        engine::Log::Warning("[LeaderBoard] No server auth code; the cloud sign-in is skipped.");
        co_return;
    }
    co_await CloudSignIn(**code);
}

// The code is taken by value so that it lives in the coroutine's own frame across the waits.
engine::Routine LeaderBoardManager::CloudSignIn(std::string authCode) {
    CloudAuth& auth = CloudAuth::Instance();
    if (!auth.IsSignedIn()) {
        auto signIn = auth.SignInWithGooglePlayGamesAsync(authCode);
        co_await service_wait::UntilDone(signIn);
        if (!signIn.IsCompletedSuccessfully()) {
            engine::Log::Warning("[LeaderBoard] Cloud sign-in failed: " + FailureOf(signIn).message);
            co_return;
        }
    }
    // The name is sent if it was never sent or differs from the one stored at the last successful
    // update.
    if (!GameData::IsBool(kNameSentKey) || _playerName != GameData::GetString(kPlayerNameKey, "")) {
        auto rename = auth.UpdatePlayerNameAsync(_playerName);
        co_await service_wait::UntilDone(rename);
        if (!rename.IsCompletedSuccessfully()) {
            engine::Log::Warning("[LeaderBoard] The player name was not updated: " + FailureOf(rename).message);
            co_return;
        }
        // Calls AddScore directly, since _isLogin is still false here and SubmitScore would return
        // at once. A stored wave of 1 is not sent, a wave of 2 is.
        if (GameData::Wave() >= 2) AddScore(LeaderboardName(LeaderboardNames::Wave), GameData::Wave(), MetaData{GameData::LeaderBoardProfile()});
        // Stored only after the update succeeded, so a failed or timed-out one is tried again at
        // the next sign-in.
        GameData::SetString(kPlayerNameKey, _playerName);
        GameData::SetBool(kNameSentKey, true);
    }
    GameData::set_IsLeaderBoardLogin(true);
    engine::Log::Info("PlayerID: " + auth.PlayerId());
    engine::Log::Info("PlayerID: " + _playerName);
    engine::Log::Info("SignIn is successful.");
    // Must stay last: RunSignIn turns this flag into _isLogin and the callback's result.
    outcome_ = true;
}

void LeaderBoardManager::SubmitScore(LeaderboardNames board, int score) {
    if (!_isLogin) return;
    if (board == LeaderboardNames::Wave) {
        // For this board the score argument is ignored: SubmitScore(Wave, 5) with a stored wave of
        // 12 sends 12. Other boards send the argument, without metadata.
        AddScore(LeaderboardName(board), GameData::Wave(), MetaData{GameData::LeaderBoardProfile()});
        return;
    }
    AddScore(LeaderboardName(board), score, std::nullopt);
}

void LeaderBoardManager::AddScore(const std::string& boardId, int score, std::optional<MetaData> metadata) {
    engine::services::AddPlayerScoreOptions options;
    if (metadata) options.metadata = metadata->ToJson();
    // The continuation captures nothing of the manager, so the answer may arrive after the manager
    // is gone. The empty callback given to ReportFailure leaves a failure logged and nothing more.
    CloudLeaderboard::Instance()
        .AddPlayerScoreAsync(boardId, static_cast<double>(score), options)
        .ContinueWith([](const auto& task) {
            if (task.IsCompletedSuccessfully()) LogAnswer(task.Result().ToJson());
            else ReportFailure("AddScore", task.Error(), {});
        });
}

void LeaderBoardManager::GetScore(LeaderboardNames board, EntryCallback callback, ReasonCallback exception) {
    // When not signed in, neither callback is called, so a caller that waits for one has to check
    // IsLogin first.
    if (!_isLogin) return;
    CloudLeaderboard::Instance().GetPlayerScoreAsync(LeaderboardName(board)).ContinueWith(
        [callback = std::move(callback), exception = std::move(exception)](const auto& task) {
            if (!task.IsCompletedSuccessfully()) return ReportFailure("GetScore", task.Error(), exception);
            LogAnswer(task.Result().ToJson());
            if (callback) callback(task.Result());
        });
}

void LeaderBoardManager::GetAllUsers(LeaderboardNames board, ListCallback callback, int rangeLimit,
                                     ReasonCallback exception) {
    if (!_isLogin) return;
    engine::services::GetScoresOptions options;
    options.limit = rangeLimit;
    CloudLeaderboard::Instance().GetScoresAsync(LeaderboardName(board), options).ContinueWith(
        [callback = std::move(callback), exception = std::move(exception)](const auto& task) {
            if (!task.IsCompletedSuccessfully()) return ReportFailure("GetAllUsers", task.Error(), exception);
            LogAnswer(task.Result().ToJson());
            // The callback gets a reference, so a receiver that needs the entries after it returns
            // must copy them.
            if (callback) callback(task.Result().results);
        });
}

void LeaderBoardManager::GetPlayerRange(LeaderboardNames board, ListCallback callback, int rangeLimit,
                                        ReasonCallback exception) {
    // As in GetScore, a player who is not signed in gets no callback at all.
    if (!_isLogin) return;
    CloudLeaderboard::Instance().GetPlayerRangeAsync(LeaderboardName(board), rangeLimit).ContinueWith(
        [callback = std::move(callback), exception = std::move(exception)](const auto& task) {
            if (task.IsCompletedSuccessfully()) {
                if (callback) callback(task.Result());
                return;
            }
            // Unlike in GetScore and GetAllUsers, a failure from another domain is not even logged
            // here, and the caller hears nothing of it.
            if (task.Error().domain == ServiceDomain::Leaderboard) ReportFailure("GetPlayerRange", task.Error(), exception);
        });
}
