#pragma once
// Sprites of the online-service screens: "avatar/0".."avatar/7", "emoji/0".."emoji/4" and
// the leaderboard rows ("leaderboard/row", "leaderboard/row_own", "leaderboard/score",
// "leaderboard/score_own"). Registered once.
namespace content::art {

inline constexpr int kAvatarCount = 8;
void RegisterServiceArt();

}  // namespace content::art
