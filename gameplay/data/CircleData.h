#pragma once
// The board-level table: rotation programmes and rim layouts in four difficulty lists. It
// ships as the text resource "CircleLevels" and may be replaced by a remote copy, so every
// record is checked: one that does not validate is dropped (logged), and a list left empty
// takes the built-in table's list of the same difficulty.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameConstants.h"

class CircleRotation {
public:
    float time = 0;      // seconds the step lasts
    int z = 0;           // degrees added to the board's angle; the sign sets the direction
    std::string curve;   // "Linear", "EaseIn", "EaseOut"; anything else eases in and out
};

class CircleLevel {
public:
    int totalKnifeCount = 0;
    std::vector<CircleRotation> rotations;
    std::vector<float> knives;  // degrees: 0 right, 90 bottom, clockwise
    std::vector<float> apples;
};

class CircleData {
public:
    static constexpr int kDifficultyCount = Difficulty::Count;
    // What one board can hold and play (the built-in table stays far below): a level or a
    // list beyond these does not validate, so a remote table carrying one is refused.
    static constexpr size_t kMaxStuckKnives = 24;
    static constexpr size_t kMaxApples = 16;
    static constexpr int kMaxKnivesToThrow = 40;
    static constexpr size_t kMaxRotationSteps = 32;
    static constexpr size_t kMaxLevelsPerList = 100;

    std::vector<CircleLevel> easy;
    std::vector<CircleLevel> medium;
    std::vector<CircleLevel> hard;
    std::vector<CircleLevel> veryHard;

    // The list of difficulty 0..3; any other value gives the easy list.
    const std::vector<CircleLevel>& List(int difficulty) const;
    std::vector<CircleLevel>& List(int difficulty);

    // Reads a table. None when the text is not a JSON object. Records that do not validate
    // are dropped with a log line; a list that ends up empty takes fallback's list.
    static std::optional<CircleData> Parse(std::string_view text, const CircleData* fallback = nullptr);
    // True when the text is a table whose every record validates and that holds a level:
    // the test a downloaded table must pass before it may replace the stored one.
    static bool Validate(std::string_view text);
    // The shipped table, parsed once per process (empty when the resource is unreadable).
    static std::shared_ptr<const CircleData> BuiltIn();
    // Parses text against the built-in table into GameManager::circleData; false when the
    // text is not a table (the caller then tries the built-in text).
    static bool LoadIntoGameManager(const std::string& text);
};
