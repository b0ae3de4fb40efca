#pragma once
// The challenge mode's art: a drawn scene behind each theme (desert, winter, forest, beach)
// with a darkened copy for the game-over screen, each theme's board look and its boss's.
#include <string>

namespace content {

// Sprite names by theme look ("desert", ...).
std::string ChallengeBackground(const std::string& look);
std::string ChallengeGameOverBackground(const std::string& look);
std::string ChallengeBoardLook(const std::string& look);
// The world size of a background sprite (units): it covers a 9:16 view of 19.2 units.
inline constexpr float kChallengeBgWidth = 10.8f;
inline constexpr float kChallengeBgHeight = 19.2f;

// Draws and registers the challenge sprites once.
void RegisterChallengeArt();

}  // namespace content
