#pragma once
// The shipped challenge data: the four challenges' level records with their board look
// ("ChallengeLevels"), and the four challenge bosses ("ChallengeBosses"). Both are read
// once; a record that does not read is left out with a log line, so a broken entry never
// reaches a board.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonRead.h"
#include "gameplay/challenge/Challenge.h"

namespace challenge_data {

inline constexpr int kChallengeCount = 4;
// Records of an ordinary board serve its three stages; a boss record serves one.
inline constexpr int kOrdinaryStages = 3;
inline constexpr int kBossStages = 1;
// Bounds on what one record may ask for.
inline constexpr int kMaxRecords = 64;
inline constexpr int kMaxEntries = 8;
inline constexpr int kMaxAngles = 12;

// A challenge's set of boards: the sprite they wear and the level records.
struct BoardSet {
    std::string name;
    std::string look;
    std::vector<Challenge> records;
};

struct BossRecord {
    std::string bossId;
    std::string bossName;
    std::string look;
    Challenge board;
};

// Reads one record; throws with the reason when it is not one that serves `stages` stages.
Challenge ReadRecord(const JsonRead::Json& j, int stages);

std::vector<BoardSet> ReadBoardSets(std::string_view text);
std::vector<BossRecord> ReadBosses(std::string_view text);

// The shipped data, read on first use (empty when the asset is missing, logged).
const std::vector<BoardSet>& BoardSets();
const std::vector<BossRecord>& Bosses();

}  // namespace challenge_data
