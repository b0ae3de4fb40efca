#pragma once
// The reward days of the first-days reward, read from the built-in text resource
// "First3DayReward": a list of records, one per day, in rising day order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct First3DayRewardData {
    int day = 0;            // also the days after the first start at which the card unlocks
    std::string category;   // the knife's category id ("Daggers", "Knives", "Special")
    std::string knifeName;  // the knife shown
    std::string imageName;  // its picture: sprite "knife/<category>/<imageName>"
    int apple = 0;          // apples paid
    int life = 0;           // lives shown on the card

    std::string DayKey() const { return "Day " + std::to_string(day); }
    std::string ClaimedKey() const { return "DailyRewardItem " + std::to_string(day); }
    std::string SpriteName() const { return "knife/" + category + "/" + imageName; }
};

namespace first_days {

inline constexpr const char* kResource = "First3DayReward";
inline constexpr std::size_t kMaxRecords = 30;
inline constexpr int kMaxDay = 365;
inline constexpr int kMaxApples = 1000000;
inline constexpr int kMaxLives = 100;
inline constexpr std::size_t kMaxTextBytes = 64;

// The records of text, or none (with the reason in error) when the text is malformed, holds
// no record or more than kMaxRecords, a day outside 1..kMaxDay or not above the previous
// one, apples or lives out of range, or a text longer than kMaxTextBytes.
std::optional<std::vector<First3DayRewardData>> Parse(std::string_view text, std::string* error = nullptr);
// The built-in records; empty (logged) when the resource is missing or refused.
std::vector<First3DayRewardData> Load();

}  // namespace first_days
