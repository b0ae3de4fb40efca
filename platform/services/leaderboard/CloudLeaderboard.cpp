/*
 * Answers score submissions, pages of scores and the rows around a player from a database store
 * that is opened on first use. The requests share one template, which samples the network and
 * takes a script entry at call time, then at delivery makes the common checks before the request's
 * own work queries the store. Rows from the store become entries that can be written as JSON. The
 * player is whoever is signed in at delivery, and the authentication code uses this same store for
 * its players and names.
 */
#include "platform/services/leaderboard/CloudLeaderboard.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/leaderboard/CloudAuth.h"
#include "platform/services/leaderboard/LeaderboardStore.h"
#include "platform/services/net/Reachability.h"

namespace engine::services {
namespace {

constexpr double kUsualDelay = 0.3;

ServiceError BoardError(LeaderboardErrorCode code, std::string message) {
    return {ServiceDomain::Leaderboard, static_cast<int>(code), std::move(message)};
}

LeaderboardEntry EntryFrom(const LeaderboardRow& row) {
    LeaderboardEntry e;
    e.playerId = row.playerId;
    e.playerName = row.playerName;
    e.rank = row.rank;
    e.score = row.score;
    e.metadata = row.metadata;
    // A tick count at or below FileTimeEpochTicks is taken as no time and gives empty text, not a
    // date centuries back.
    e.updatedTime = row.updatedTicks > DateTime::FileTimeEpochTicks
                        ? DateTime(row.updatedTicks, DateTimeKind::Utc).ToString("yyyy-MM-ddTHH:mm:ssZ")
                        : "";
    return e;
}

}  // namespace

nlohmann::ordered_json LeaderboardEntry::ToJson() const {
    // The ordered type keeps insertion order, so the order of these assignments is the order of
    // the keys in the output.
    nlohmann::ordered_json j;
    j["playerId"] = playerId;
    j["playerName"] = playerName;
    j["rank"] = rank;
    j["score"] = score;
    // Metadata is held as JSON text, so it is written as a string and not as a nested object.
    // Without any, the key is left out.
    if (!metadata.empty()) j["metadata"] = metadata;
    j["updatedTime"] = updatedTime;
    return j;
}

nlohmann::ordered_json LeaderboardScoresPage::ToJson() const {
    nlohmann::ordered_json j;
    j["offset"] = offset;
    j["limit"] = limit;
    j["total"] = total;
    // Created before the loop, so a page without rows still writes an empty list.
    j["results"] = nlohmann::ordered_json::array();
    for (const auto& r : results) j["results"].push_back(r.ToJson());
    return j;
}

CloudLeaderboard& CloudLeaderboard::Instance() { return Services::Get().Ensure<CloudLeaderboard>(); }

// Defined here, where LeaderboardStore is a complete type, as deleting the owned store requires.
CloudLeaderboard::~CloudLeaderboard() = default;

LeaderboardStore& CloudLeaderboard::Store() {
    // The database is opened by the first caller, which may be the authentication code, and stays
    // open for the life of this object.
    if (store_) return *store_;
    store_ = std::make_unique<LeaderboardStore>(DataFolder::File("leaderboard.db"));
    // A negative count in the script becomes 0 and one above kMaxSeedPlayers is cut to it. Seeding
    // is requested when the store is opened, before any caller can use it.
    const int generated = std::clamp(Services::Get().Script().ValueAs<int>("leaderboard", "seedPlayers", 0), 0, kMaxSeedPlayers);
    if (generated > 0) store_->SeedGenerated(generated);
    return *store_;
}

bool CloudLeaderboard::IsBoard(const std::string& leaderboardId) const {
    // The list is read from the script at each check, and the four names apply when it gives none.
    // The match is exact, so "wave" is not "Wave".
    const auto boards = Services::Get().Script().ValueAs<std::vector<std::string>>(
        "leaderboard", "boards", {"Wave", "TopLevel", "HighScore", "BossDefeat"});
    return std::find(boards.begin(), boards.end(), leaderboardId) != boards.end();
}

template <typename T, typename Work>
Task<T> CloudLeaderboard::Run(const char* callName, const std::string& leaderboardId, Work work) {
    Log::Infof("[Leaderboard] {} on {}", callName, leaderboardId);
    // Taken at call time, while sign-in and the board name are tested at delivery. A player who
    // signs in during the delay is therefore accepted, but a network that returns in that time is
    // not noticed.
    const bool reachable = Reachability::IsReachable();
    const CallScript call = Services::Get().Script().Next("leaderboard", callName);
    return delivery_.AnswerTask<T>(call, kUsualDelay, [this, call, reachable, work, callName, leaderboardId](T& result) {
        std::optional<ServiceError> error;
        // The order fixes which error is seen when several apply: offline and signed out reports
        // Network, and signed out with an unknown board reports NotSignedIn.
        if (!reachable) error = BoardError(LeaderboardErrorCode::Network, "The network is not reachable.");
        else if (!CloudAuth::Instance().IsSignedIn())
            error = BoardError(LeaderboardErrorCode::NotSignedIn, "No player is signed in.");
        else if (!IsBoard(leaderboardId))
            error = BoardError(LeaderboardErrorCode::LeaderboardNotFound, "There is no such leaderboard.");
        else if (!call.Succeeds())
            error = BoardError(static_cast<LeaderboardErrorCode>(call.code), "The request failed.");
        else error = work(result);
        if (error) Log::Warningf("[Leaderboard] {} failed: {} ({})", callName, error->message, error->code);
        return error;
    });
}

Task<LeaderboardEntry> CloudLeaderboard::AddPlayerScoreAsync(const std::string& leaderboardId, double score,
                                                             const AddPlayerScoreOptions& options) {
    // Turned into text at once, so the callback does not need the caller's options. The size limit
    // below applies to the bytes of this compact form.
    const std::string metadata = options.metadata ? options.metadata->dump() : std::string();
    // Absent metadata is accepted, while a list, a number or a null is refused even when short.
    // The verdict is only noted here, so that the error arrives through the task, after the common
    // checks.
    const bool metadataOk = !options.metadata || (options.metadata->is_object() && metadata.size() <= kMaxMetadataBytes);
    return Run<LeaderboardEntry>(
        "addScore", leaderboardId,
        [this, leaderboardId, score, metadata, metadataOk](LeaderboardEntry& out) -> std::optional<ServiceError> {
            // Refuses infinities as well as NaN, which could not be ranked against other scores or
            // written as a JSON number.
            if (!std::isfinite(score)) return BoardError(LeaderboardErrorCode::InvalidArgument, "The score is not a number.");
            if (!metadataOk) return BoardError(LeaderboardErrorCode::InvalidArgument, "The metadata is not a small object.");
            // The player id is read at delivery, so the score goes to whoever is signed in then,
            // and the time stored is that of delivery, not of the request.
            const auto row = Store().Submit(leaderboardId, CloudAuth::Instance().PlayerId(), score, metadata,
                                            Clock::UtcNow().Ticks());
            if (!row) return BoardError(LeaderboardErrorCode::Unknown, "The score was not stored.");
            out = EntryFrom(*row);
            return std::nullopt;
        });
}

Task<LeaderboardScoresPage> CloudLeaderboard::GetScoresAsync(const std::string& leaderboardId,
                                                             const GetScoresOptions& options) {
    return Run<LeaderboardScoresPage>(
        "getScores", leaderboardId, [this, leaderboardId, options](LeaderboardScoresPage& out) -> std::optional<ServiceError> {
            // The bounds are inclusive: a limit of 1 or of kMaxLimit is accepted, 0 is not.
            if (options.offset < 0 || options.limit < 1 || options.limit > kMaxLimit) {
                return BoardError(LeaderboardErrorCode::InvalidArgument, "The offset or limit is out of range.");
            }
            out.offset = options.offset;
            out.limit = options.limit;
            // The total covers the whole board, not this page, so a caller can tell whether more
            // pages follow.
            out.total = Store().Count(leaderboardId);
            for (const auto& row : Store().Page(leaderboardId, options.offset, options.limit)) out.results.push_back(EntryFrom(row));
            return std::nullopt;
        });
}

Task<LeaderboardEntry> CloudLeaderboard::GetPlayerScoreAsync(const std::string& leaderboardId) {
    return Run<LeaderboardEntry>("getPlayerScore", leaderboardId,
                                 [this, leaderboardId](LeaderboardEntry& out) -> std::optional<ServiceError> {
                                     const auto row = Store().Entry(leaderboardId, CloudAuth::Instance().PlayerId());
                                     // A player without a score gets an error and not an empty
                                     // entry, so a rank of 0 in a result is a real rank.
                                     if (!row) return BoardError(LeaderboardErrorCode::EntryNotFound, "The player has no score.");
                                     out = EntryFrom(*row);
                                     return std::nullopt;
                                 });
}

Task<std::vector<LeaderboardEntry>> CloudLeaderboard::GetPlayerRangeAsync(const std::string& leaderboardId,
                                                                          int rangeLimit) {
    return Run<std::vector<LeaderboardEntry>>(
        "getPlayerRange", leaderboardId,
        [this, leaderboardId, rangeLimit](std::vector<LeaderboardEntry>& out) -> std::optional<ServiceError> {
            // A range of 0 is valid and asks for the player's own row alone.
            if (rangeLimit < 0 || rangeLimit > kMaxLimit) {
                return BoardError(LeaderboardErrorCode::InvalidArgument, "The range limit is out of range.");
            }
            const auto own = Store().Entry(leaderboardId, CloudAuth::Instance().PlayerId());
            if (!own) return BoardError(LeaderboardErrorCode::EntryNotFound, "The player has no score.");
            // The rank serves as a row offset, so it counts from zero. Rank 10 with a range of 5
            // starts at 5 and asks for 11 rows, ranks 5 to 15. Rank 2 with the same range is
            // clamped to start at 0 and asks for 2 - 0 + 5 + 1 = 8 rows: two above, the player and
            // five below. Without the clamp the offset would be -3.
            const int first = std::max(0, own->rank - rangeLimit);
            for (const auto& row : Store().Page(leaderboardId, first, own->rank - first + rangeLimit + 1)) {
                out.push_back(EntryFrom(row));
            }
            return std::nullopt;
        });
}

}  // namespace engine::services
