#pragma once
// The game's client of the online leaderboard: signs the player in to the games platform,
// redeems a fresh server auth code with the cloud sign-in, keeps the cloud display name
// equal to the games name, submits the stored wave to the board "Wave" with the player's
// leaderboard avatar as metadata, and fetches the top entries and the player's own entry.
//
// The player counts as signed in (_isLogin) only once the cloud sign-in has succeeded, and
// the login callback hears that final outcome on every road, time-outs included. The auth
// code is never logged or stored.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"
#include "services/leaderboard/LeaderboardNames.h"

class LeaderBoardManager : public Singleton<LeaderBoardManager> {
public:
    using Entry = engine::services::LeaderboardEntry;
    using EntryCallback = std::function<void(const Entry&)>;
    using ListCallback = std::function<void(const std::vector<Entry>&)>;
    using ReasonCallback = std::function<void(int reason)>;

    struct MetaData {
        int profile = 0;
        nlohmann::json ToJson() const { return {{"profile", profile}}; }
    };

    static constexpr int kProfileCount = 8;
    static constexpr const char* kPlayerNameKey = "LeaderBoardPlayerName";
    static constexpr const char* kNameSentKey = "UpdateLeaderBoardPlayerName";

    bool _isLogin = false;
    std::string _playerName;
    bool isInitialized = false;
    std::function<void(bool)> _isInitAndLogin;

    void Awake() override;
    void Start() override;

    void SubmitScore(LeaderboardNames board, int score);
    // Fire and forget; the outcome is only logged.
    void AddScore(const std::string& boardId, int score, std::optional<MetaData> metadata);
    // The login tap: runs the sign-in and calls isSuccess once with its outcome.
    void ManualLogin(std::function<void(bool)> isSuccess);
    void GetScore(LeaderboardNames board, EntryCallback callback, ReasonCallback exception);
    void GetAllUsers(LeaderboardNames board, ListCallback callback, int rangeLimit, ReasonCallback exception);
    void GetPlayerRange(LeaderboardNames board, ListCallback callback, int rangeLimit, ReasonCallback exception);
    bool IsLogin() const { return _isLogin; }
    bool IsSigningIn() const { return signingIn_; }
    // The cloud player id ("" before the cloud sign-in).
    static std::string PlayerId();

private:
    engine::Routine RunSignIn(bool manual);
    engine::Routine SignInSteps(bool manual);
    engine::Routine CloudSignIn(std::string authCode);
    void FinishSignIn(bool success);

    bool signingIn_ = false;
    bool outcome_ = false;
};
