#pragma once
// Values that several parts of the game and its content must agree on, kept together.
#include <array>

// Build indices of the game's scenes.
namespace GameScene {
enum Index : int { Startup = 0, Home = 1, Wave = 2, Challenge = 3, Fruit = 4, Count };
}  // namespace GameScene

// The start-up chain's steps, raised in this order through EventHandler::CallFunctions.
// Loading::Value holds the last one reached.
namespace StartupStep {
enum Index : int { InitFirebase = 1, FirebaseEvent = 2, InitRemoteConfig = 3, InitAds = 4, AdLoaded = 5, StartWithAd = 6 };
}  // namespace StartupStep

// The board-level difficulties, easiest first, as the level table and the start-wave record
// name them.
namespace Difficulty {
enum Index : int { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3, Count };
}  // namespace Difficulty
inline constexpr std::array<const char*, Difficulty::Count> kDifficultyNames{"easy", "medium", "hard", "veryHard"};

// A wave is this many stages; the last one is the boss.
inline constexpr int kStagesPerWave = 5;

// The board-level table: the text resource it ships as, and the remote copy in the data folder.
inline constexpr const char* kCircleLevelsResource = "CircleLevels";
inline constexpr const char* kCircleLevelsFile = "circle_levels.json";

// How the stored calendar days (first play, first open) are written.
inline constexpr const char* kStoredDateFormat = "yyyy-MM-dd";
