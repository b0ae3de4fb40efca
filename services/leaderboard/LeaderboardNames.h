#pragma once
// The boards of the cloud leaderboard; the id sent to the service is the member's name.
// Only Wave is used.
enum class LeaderboardNames { TopLevel = 0, HighScore = 1, BossDefeat = 2, Wave = 3 };

const char* LeaderboardName(LeaderboardNames board);
