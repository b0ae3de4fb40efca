#pragma once
// The four challenges. Everywhere else a challenge is named by its number, the value + 1.
enum class ChallengeType { Ch_Desert_Storm = 0, Ch_Freezy_Winter = 1, Ch_Dense_Forest = 2, Ch_Summer_Beach = 3 };

inline constexpr int kChallengeCount = 4;

inline constexpr int ChallengeNumber(ChallengeType type) { return static_cast<int>(type) + 1; }
