#pragma once
// Difficulty of a board list: the wave data is sorted by it and names its boards after it.
#include <string_view>

enum class CircleType : int {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    VeryHard = 3,
};

// "Easy", "Medium", "Hard", "VeryHard"; empty outside the list.
constexpr std::string_view CircleTypeName(CircleType type) {
    switch (type) {
        case CircleType::Easy: return "Easy";
        case CircleType::Medium: return "Medium";
        case CircleType::Hard: return "Hard";
        case CircleType::VeryHard: return "VeryHard";
    }
    return {};
}
