/*
 * Turns the remote text into one optional amount per row. Text refused as a whole yields the
 * built-in list, while a single bad element costs just its own row.
 */
#include "home/AppleShopData.h"

#include <cmath>
#include <string>

#include "core/JsonRead.h"
#include "core/remote/FirebaseRemoteHelper.h"
#include "platform/engine/Log.h"

namespace AppleShopData {

namespace {

std::optional<int> Amount(const JsonRead::Json& value) {
    // The value is read as a double so that fractions and huge numbers can be tested before the
    // cast to int. 12 and 12.0 pass; 12.5, -1, 100001 and the string "12" give none.
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > kMaxAmount) return std::nullopt;
    return static_cast<int>(d);
}

std::vector<std::optional<int>> Defaults() {
    const std::vector<int>& shipped = FirebaseRemoteHelper::InAppAppleAmounts();
    return {shipped.begin(), shipped.end()};
}

}  // namespace

std::vector<std::optional<int>> Parse(std::string_view text) {
    // The length is checked before parsing, which bounds the work an oversized text can cause.
    if (text.size() > kMaxTextLength) {
        engine::Log::Warningf("[AppleShop] The apple list is {} characters long; the built-in amounts are used.",
                              text.size());
        return Defaults();
    }
    // Exceptions are turned off: malformed text gives a discarded value, which fails the array
    // test below.
    const JsonRead::Json list = JsonRead::Json::parse(text, nullptr, false);
    if (!list.is_array() || list.size() > kMaxRows) {
        engine::Log::Warning("[AppleShop] The apple list is not a JSON array of at most 64 amounts; the built-in "
                             "amounts are used.");
        return Defaults();
    }
    std::vector<std::optional<int>> amounts;
    amounts.reserve(list.size());
    // A bad element still takes its place, so later rows keep their index: [10, "x", 30] gives 10,
    // none, 30.
    for (const auto& value : list) amounts.push_back(Amount(value));
    return amounts;
}

std::optional<int> At(const std::vector<std::optional<int>>& amounts, int index) {
    if (index < 0 || index >= static_cast<int>(amounts.size())) return std::nullopt;
    return amounts[static_cast<size_t>(index)];
}

}  // namespace AppleShopData
