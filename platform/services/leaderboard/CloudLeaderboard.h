#pragma once
// The cloud leaderboard: add a score (best kept) with metadata, pages by offset and limit,
// the player's own entry, and the range around the player. Boards are "Wave", "TopLevel",
// "HighScore" and "BossDefeat" (script "leaderboard": {"boards": [...]} to change them).
// Failures are faulted tasks whose error has the Leaderboard domain and a reason code.
//
// Script "leaderboard": {"addScore", "getScores", "getPlayerScore", "getPlayerRange",
// "seedPlayers": N (adds N generated players to the board "Wave", at most 100,000)}.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Delivery.h"
#include "platform/services/Task.h"

namespace engine::services {

class LeaderboardStore;

enum class LeaderboardErrorCode {
    Unknown = 0,
    EntryNotFound = 1,
    LeaderboardNotFound = 2,
    NotSignedIn = 3,
    InvalidArgument = 4,
    Network = 5,
};

struct LeaderboardEntry {
    std::string playerId;
    std::string playerName;
    int rank = 0;  // 0-based
    double score = 0;
    std::string metadata;  // JSON text, empty when none
    std::string updatedTime;
    nlohmann::ordered_json ToJson() const;
};

struct LeaderboardScoresPage {
    int offset = 0;
    int limit = 0;
    int total = 0;
    std::vector<LeaderboardEntry> results;
    nlohmann::ordered_json ToJson() const;
};

struct AddPlayerScoreOptions {
    std::optional<nlohmann::json> metadata;  // an object
};

struct GetScoresOptions {
    int offset = 0;
    int limit = 10;
};

class CloudLeaderboard {
public:
    static constexpr int kMaxLimit = 1000;
    static constexpr size_t kMaxMetadataBytes = 1024;
    static constexpr int kMaxSeedPlayers = 100'000;

    static CloudLeaderboard& Instance();
    ~CloudLeaderboard();

    Task<LeaderboardEntry> AddPlayerScoreAsync(const std::string& leaderboardId, double score,
                                               const AddPlayerScoreOptions& options = {});
    Task<LeaderboardScoresPage> GetScoresAsync(const std::string& leaderboardId, const GetScoresOptions& options = {});
    Task<LeaderboardEntry> GetPlayerScoreAsync(const std::string& leaderboardId);
    // The player's entry with up to rangeLimit entries above and below it.
    Task<std::vector<LeaderboardEntry>> GetPlayerRangeAsync(const std::string& leaderboardId, int rangeLimit);

    LeaderboardStore& Store();

private:
    template <typename T, typename Work>
    Task<T> Run(const char* call, const std::string& leaderboardId, Work work);
    bool IsBoard(const std::string& leaderboardId) const;

    Delivery delivery_;
    std::unique_ptr<LeaderboardStore> store_;
};

}  // namespace engine::services
