#pragma once
// The remote list of apples paid by the apple-shop rows ("torvane_apple_data"): a JSON
// array, row n paying element n. It comes from outside, so it is read with care.
#include <optional>
#include <string_view>
#include <vector>

namespace AppleShopData {

// Above this a row's amount is refused.
inline constexpr int kMaxAmount = 100000;
// A longer text, or a list with more elements, is refused as a whole.
inline constexpr size_t kMaxTextLength = 4096;
inline constexpr size_t kMaxRows = 64;

// The amount of each row: a whole number from 0 to kMaxAmount, none for an element that is
// not one. A text that is not a JSON array, or is over the caps, gives the in-app default
// list (logged).
std::vector<std::optional<int>> Parse(std::string_view text);
// Element index of amounts; none when the list is shorter.
std::optional<int> At(const std::vector<std::optional<int>>& amounts, int index);

}  // namespace AppleShopData
