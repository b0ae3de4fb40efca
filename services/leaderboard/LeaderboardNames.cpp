/*
 * Turns a board into its service id; a value outside the enum falls through the switch and gives
 * "Wave".
 */
#include "services/leaderboard/LeaderboardNames.h"

const char* LeaderboardName(LeaderboardNames board) {
    switch (board) {
        case LeaderboardNames::TopLevel: return "TopLevel";
        case LeaderboardNames::HighScore: return "HighScore";
        case LeaderboardNames::BossDefeat: return "BossDefeat";
        case LeaderboardNames::Wave: return "Wave";
    }
    return "Wave";
}
