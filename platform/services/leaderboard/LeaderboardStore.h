#pragma once
// The "cloud" behind the leaderboard stand-in: a SQLite file <data>/leaderboard.db with
// players (name, linked games account) and best scores per board, seeded with about thirty
// players on first use. Every statement binds its values.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::services {

struct LeaderboardRow {
    std::string playerId;
    std::string playerName;
    double score = 0;
    int rank = 0;  // 0-based
    std::string metadata;
    int64_t updatedTicks = 0;
};

class LeaderboardStore {
public:
    // Opens (or creates and seeds) the file; a file that cannot be used is replaced by a
    // store in memory for the session, with a log line.
    explicit LeaderboardStore(const std::filesystem::path& file);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    static std::vector<std::pair<std::string, double>> SeedPlayers();
    // Adds count generated players ("Player<n>#<tag>") with scores on the board "Wave", in one
    // transaction; ids are stable, so seeding again changes nothing.
    void SeedGenerated(int count);

    std::optional<std::string> PlayerForAccount(const std::string& accountId);
    std::string CreatePlayer(const std::string& name, const std::optional<std::string>& accountId);
    // False when the account is already linked to a player.
    bool LinkAccount(const std::string& playerId, const std::string& accountId);
    std::optional<std::string> PlayerName(const std::string& playerId);
    bool SetPlayerName(const std::string& playerId, const std::string& name);

    // Keeps the best score; returns the player's entry afterwards.
    std::optional<LeaderboardRow> Submit(const std::string& board, const std::string& playerId, double score,
                                         const std::string& metadata, int64_t updatedTicks);
    std::optional<LeaderboardRow> Entry(const std::string& board, const std::string& playerId);
    std::vector<LeaderboardRow> Page(const std::string& board, int offset, int limit);
    int Count(const std::string& board);

private:
    bool Open(const std::string& name);
    bool Exec(const char* sql);
    void SeedIfNew();

    sqlite3* db_ = nullptr;
};

}  // namespace engine::services
