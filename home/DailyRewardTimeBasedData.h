#pragma once
// The timed free-reward chain's data: the countdown length and the cells' rewards. The remote
// text is used when it is not empty and validates, else the built-in resource.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RewardItemVal {
    std::string type;  // "removeAd": ad-free minutes; anything else: apples
    int value = 0;

    bool IsRemoveAd() const;
};

struct DailyRewardTimeBasedData {
    int timerInMinutes = 0;
    std::vector<RewardItemVal> reward;
};

namespace reward_chain {

inline constexpr const char* kResource = "DailyRewardTimeBasedData";
inline constexpr const char* kRemoveAdType = "removeAd";
inline constexpr int kMaxTimerMinutes = 7 * 24 * 60;
inline constexpr int kMaxApples = 1000000;
inline constexpr int kMaxAdFreeMinutes = 7 * 24 * 60;
inline constexpr std::size_t kMaxRewards = 64;
inline constexpr std::size_t kMaxTypeBytes = 32;

// The chain of text, or none (with the reason in error) when the text is malformed, the
// countdown is not 1 minute to a week, the reward list is missing, longer than kMaxRewards or
// shorter than the cells, or a reward is negative or over its cap.
std::optional<DailyRewardTimeBasedData> Parse(std::string_view text, std::size_t cells, std::string* error = nullptr);
// The remote text when it is not empty and validates, else the built-in resource (logged);
// none only when neither validates.
std::optional<DailyRewardTimeBasedData> Load(std::string_view remote, std::size_t cells);

}  // namespace reward_chain
