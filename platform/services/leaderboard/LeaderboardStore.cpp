/*
 * Keeps players and their best score per board in one SQLite database, and answers queries for
 * single entries, pages and counts. The constructor opens the file, creates missing tables and
 * seeds a new database once; if the file cannot be used, it does the same in memory. The other
 * methods run short-lived Statement objects on the shared db_ handle, so each one is finalized
 * before the destructor closes it. Ranks are not stored: they are computed on reading, by a rule
 * that has to match the sort order of Page.
 */
#include "platform/services/leaderboard/LeaderboardStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <random>

#include "platform/engine/Log.h"

namespace engine::services {
namespace {

// The key (board, player_id) gives a player one row per board and is the conflict target Submit
// relies on. account is UNIQUE, but SQLite lets many rows hold NULL there, so any number of
// players can be unlinked.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, name TEXT NOT NULL, account TEXT UNIQUE);"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player_id TEXT NOT NULL, score REAL NOT NULL,"
    " metadata TEXT NOT NULL DEFAULT '', updated INTEGER NOT NULL, PRIMARY KEY (board, player_id));"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Owns one prepared statement; binds by position from 1.
class Statement {
public:
    // A failed prepare leaves stmt_ null; the binds then do nothing and Step and Run return false,
    // so callers can chain calls without a check.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Errorf("[Leaderboard] store query failed: {}", sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because callers bind
        // temporaries such as the result of fmt::format.
        if (stmt_) sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, double v) {
        if (stmt_) sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& BindNull(int i) {
        if (stmt_) sqlite3_bind_null(stmt_, i);
        return *this;
    }
    // Step is for queries and is true while a row is ready to read. Run is for writes and is true
    // once the statement has finished, even if it changed no row.
    bool Step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
    // Columns count from 0, unlike bind positions, and may be read only after Step returned true.
    // NULL becomes an empty string.
    std::string Text(int col) const {
        const auto* t = sqlite3_column_text(stmt_, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    }
    double Double(int col) const { return sqlite3_column_double(stmt_, col); }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// 28 hex digits of 4 random bits each give 112 bits, so a clash is left to the primary key to
// reject.
std::string NewPlayerId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 15);
    std::string id;
    for (int i = 0; i < 28; ++i) id += kHex[pick(device)];
    return id;
}

// The last column is the rank: the number of rows on the same board that sort ahead. The higher
// score wins, then the earlier update, then the smaller id. With scores 90, 80 (updated 5), 80
// (updated 9) and 70 the ranks are 0, 1, 2 and 3. Change this together with the ORDER BY in Page,
// or ranks and page positions drift apart.
constexpr const char* kRowColumns =
    "s.player_id, p.name, s.score, s.metadata, s.updated,"
    " (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND (o.score > s.score OR (o.score = s.score AND"
    " (o.updated < s.updated OR (o.updated = s.updated AND o.player_id < s.player_id)))))";

// Reads by position, so the indexes must follow the column order in kRowColumns.
LeaderboardRow ReadRow(const Statement& q) {
    LeaderboardRow row;
    row.playerId = q.Text(0);
    row.playerName = q.Text(1);
    row.score = q.Double(2);
    row.metadata = q.Text(3);
    row.updatedTicks = q.Int(4);
    row.rank = static_cast<int>(q.Int(5));
    return row;
}

}  // namespace

std::vector<std::pair<std::string, double>> LeaderboardStore::SeedPlayers() {
    return {{"BladeRunner", 148}, {"Mika", 131},   {"KnifeQueen", 117}, {"Tomasz", 102}, {"Lena_K", 96},
            {"Hiro", 88},         {"Sofia", 81},   {"Arjun", 77},       {"Chloé", 70},   {"Dmitri", 64},
            {"Yuna", 59},         {"Mateo", 55},   {"Aylin", 51},       {"Kofi", 47},    {"Ines", 44},
            {"Bao", 40},          {"Freya", 37},   {"Omar", 33},        {"Nadia", 30},   {"Lucas", 27},
            {"Priya", 24},        {"Jonas", 21},   {"Emi", 18},         {"Rafael", 16},  {"Zara", 13},
            {"Viktor", 11},       {"Ana", 9},      {"Kenji", 7},        {"Elif", 5},     {"Sam", 3}};
}

LeaderboardStore::LeaderboardStore(const std::filesystem::path& file) {
    if (!Open(file.string())) {
        Log::Errorf("[Leaderboard] cannot use {}; the board lives in memory for this session", file.string());
        Open(":memory:");
    }
    SeedIfNew();
}

LeaderboardStore::~LeaderboardStore() { sqlite3_close(db_); }

bool LeaderboardStore::Open(const std::string& name) {
    // Closing null does nothing, so this suits the first open as well as the in-memory retry,
    // where a failed schema leaves the old handle open.
    sqlite3_close(db_);
    db_ = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and that handle still has to be
        // closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 1000);
    // SQLite reads the file lazily, so a file that is not a database fails here, when the schema
    // runs, and not at the open above.
    return Exec(kSchema);
}

bool LeaderboardStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Errorf("[Leaderboard] store error: {}", error ? error : "unknown");
    sqlite3_free(error);
    return false;
}

void LeaderboardStore::SeedIfNew() {
    Statement seeded(db_, "SELECT value FROM meta WHERE key = 'seeded'");
    if (seeded.Step()) return;
    // The marker row is committed together with the players, so an interrupted seeding leaves
    // neither and the next start tries again.
    Exec("BEGIN");
    int i = 0;
    for (const auto& [name, wave] : SeedPlayers()) {
        const std::string id = fmt::format("seed-player-{:02}", ++i);
        Statement(db_, "INSERT OR IGNORE INTO players (id, name, account) VALUES (?, ?, NULL)").Bind(1, id).Bind(2, name).Run();
        Statement(db_, "INSERT OR REPLACE INTO scores (board, player_id, score, metadata, updated) VALUES ('Wave', ?, ?, ?, ?)")
            .Bind(1, id)
            .Bind(2, wave)
            .Bind(3, fmt::format("{{\"profile\":{}}}", i % 8))
            .Bind(4, int64_t{i})
            .Run();
    }
    Statement(db_, "INSERT INTO meta (key, value) VALUES ('seeded', '1')").Run();
    Exec("COMMIT");
}

// Ids, names and scores depend on i alone: i = 1 gives 3gen-player-0001, Player1#7919 and score
// 1999. The score reaches 0 at i = 1001 and is negative beyond that.
void LeaderboardStore::SeedGenerated(int count) {
    Exec("BEGIN");
    for (int i = 1; i <= count; ++i) {
        // Ids lead with a varying digit, as real ids (hex) do.
        const std::string id = fmt::format("{}gen-player-{:04}", (i * 3) % 10, i);
        Statement(db_, "INSERT OR IGNORE INTO players (id, name, account) VALUES (?, ?, NULL)")
            .Bind(1, id)
            .Bind(2, fmt::format("Player{}#{:04}", i, (i * 7919) % 10000))
            .Run();
        // Scores fall from about 2,000 in small steps, with ties every so often.
        Statement(db_, "INSERT OR REPLACE INTO scores (board, player_id, score, metadata, updated) VALUES ('Wave', ?, ?, ?, ?)")
            .Bind(1, id)
            .Bind(2, static_cast<double>(2000 - i * 2 + (i % 3)))
            .Bind(3, fmt::format("{{\"profile\":{}}}", i % 8))
            .Bind(4, int64_t{1000 + i})
            .Run();
    }
    Exec("COMMIT");
}

std::optional<std::string> LeaderboardStore::PlayerForAccount(const std::string& accountId) {
    Statement q(db_, "SELECT id FROM players WHERE account = ?");
    q.Bind(1, accountId);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

std::string LeaderboardStore::CreatePlayer(const std::string& name, const std::optional<std::string>& accountId) {
    const std::string id = NewPlayerId();
    Statement q(db_, "INSERT INTO players (id, name, account) VALUES (?, ?, ?)");
    q.Bind(1, id).Bind(2, name);
    // A missing account is bound as NULL, not as empty text, since two empty strings would collide
    // under UNIQUE.
    if (accountId) q.Bind(3, *accountId);
    else q.BindNull(3);
    q.Run();
    return id;
}

bool LeaderboardStore::LinkAccount(const std::string& playerId, const std::string& accountId) {
    // This also returns false when the account already belongs to this same player.
    if (PlayerForAccount(accountId)) return false;
    return Statement(db_, "UPDATE players SET account = ? WHERE id = ?").Bind(1, accountId).Bind(2, playerId).Run();
}

std::optional<std::string> LeaderboardStore::PlayerName(const std::string& playerId) {
    Statement q(db_, "SELECT name FROM players WHERE id = ?");
    q.Bind(1, playerId);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

bool LeaderboardStore::SetPlayerName(const std::string& playerId, const std::string& name) {
    return Statement(db_, "UPDATE players SET name = ? WHERE id = ?").Bind(1, name).Bind(2, playerId).Run();
}

std::optional<LeaderboardRow> LeaderboardStore::Submit(const std::string& board, const std::string& playerId,
                                                       double score, const std::string& metadata, int64_t updatedTicks) {
    // The WHERE on the upsert keeps the old row whole unless the new score is strictly higher.
    // With 50 stored, submitting 40 or 50 changes neither score, metadata nor time, so a repeated
    // score does not cost the player their place among ties.
    Statement(db_,
              "INSERT INTO scores (board, player_id, score, metadata, updated) VALUES (?, ?, ?, ?, ?)"
              " ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, metadata = excluded.metadata,"
              " updated = excluded.updated WHERE excluded.score > scores.score")
        .Bind(1, board)
        .Bind(2, playerId)
        .Bind(3, score)
        .Bind(4, metadata)
        .Bind(5, updatedTicks)
        .Run();
    return Entry(board, playerId);
}

std::optional<LeaderboardRow> LeaderboardStore::Entry(const std::string& board, const std::string& playerId) {
    const std::string sql = fmt::format(
        "SELECT {} FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = ? AND s.player_id = ?", kRowColumns);
    Statement q(db_, sql.c_str());
    q.Bind(1, board).Bind(2, playerId);
    // The join needs a row in players too, so a score whose player is unknown gives no entry.
    if (!q.Step()) return std::nullopt;
    return ReadRow(q);
}

std::vector<LeaderboardRow> LeaderboardStore::Page(const std::string& board, int offset, int limit) {
    // The id as last sort key makes the order total, so consecutive pages neither repeat nor skip
    // a row while the board is unchanged. Offset 20 with limit 10 returns ranks 20 to 29.
    const std::string sql = fmt::format(
        "SELECT {} FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = ?"
        " ORDER BY s.score DESC, s.updated ASC, s.player_id ASC LIMIT ? OFFSET ?",
        kRowColumns);
    Statement q(db_, sql.c_str());
    q.Bind(1, board).Bind(2, int64_t{limit}).Bind(3, int64_t{offset});
    std::vector<LeaderboardRow> rows;
    while (q.Step()) rows.push_back(ReadRow(q));
    return rows;
}

// Counts without joining players, so it matches what Page can list only while each scored player
// has a row there.
int LeaderboardStore::Count(const std::string& board) {
    Statement q(db_, "SELECT COUNT(*) FROM scores WHERE board = ?");
    q.Bind(1, board);
    return q.Step() ? static_cast<int>(q.Int(0)) : 0;
}

}  // namespace engine::services
