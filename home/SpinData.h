#pragma once
// The wheel's sector sets: remote text when it validates, else the built-in resource.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SpinRewardType : int { Apple = 0, Knife = 1 };

struct SpinItem {
    SpinRewardType type = SpinRewardType::Apple;
    std::string rewardTxt;
    int rewardValue = 0;
    int probability = 0;
};

// One set of sectors, in slot order.
struct SpinData {
    std::vector<SpinItem> spinItem;
};

namespace spin {

inline constexpr const char* kResource = "SpinData";
inline constexpr int kMaxSets = 64;
inline constexpr int kMaxValue = 1000000;
inline constexpr int kMaxWeight = 1000000;
inline constexpr std::size_t kMaxTextBytes = 32;

// The sets of text, or none (with the reason in error) when the text is malformed, has no
// set, a set with more sectors than the wheel's slots or none, a type out of range, a
// negative or huge value or weight, or weights adding up to 1 or less.
std::optional<std::vector<SpinData>> Parse(std::string_view text, int slots, std::string* error = nullptr);
// The remote text when it is not empty and validates, else the built-in resource (logged);
// empty only when neither validates.
std::vector<SpinData> Load(std::string_view remote, int slots);

// Slot i of n sits at 360 / n * i degrees, rounded to the nearest whole degree (halves to even).
int SlotAngle(int index, int slots);
// The first slot whose running weight reaches r (slot 0 when none does).
int ChooseSlot(const std::vector<int>& weights, int r);
// r is drawn from 1 up to, not including, the weight sum: the last slot comes up one time
// fewer than its weight says, as the wheel always did.
int DrawSlot(const std::vector<int>& weights);

}  // namespace spin
