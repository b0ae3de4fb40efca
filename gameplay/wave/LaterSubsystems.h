#pragma once
// Find-only accessors of the subsystems the wave's end and its screen report to that are not built yet
// (leaderboard, daily tasks, sharing). None is found today, so their calls are skipped.
class LeaderBoardManager;
class DailyTaskMenu;
class ShareManager;

namespace later {

inline LeaderBoardManager* LeaderBoard() { return nullptr; }
inline DailyTaskMenu* DailyTasks() { return nullptr; }
inline ShareManager* Share() { return nullptr; }

}  // namespace later
