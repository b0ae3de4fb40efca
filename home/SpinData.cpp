/*
 * Turns wheel data from JSON text into validated sector sets and does the arithmetic of a turn.
 * Load tries the remote text first and the built-in resource second, both through Parse. The
 * readers below Parse report bad data by throwing, and Parse turns that into an empty result with
 * a reason, so one bad sector refuses the whole text. DrawSlot picks a slot by weight and
 * SlotAngle says where that slot sits on the wheel.
 */
#include "home/SpinData.h"

#include <cmath>
#include <numeric>
#include <stdexcept>

#include "core/JsonRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace spin {

namespace {

using JsonRead::Json;

// Throws out of the nested readers; Parse catches it and hands the message to its caller.
void Require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument(what);
}

SpinItem ReadItem(const Json& j) {
    JsonRead::Object(j, "sector");
    SpinItem item;
    int type = 0;
    JsonRead::Field(j, "type", type);
    // The number is checked before the cast below, so that no SpinRewardType outside its two
    // values reaches code that indexes or branches on it.
    Require(type == 0 || type == 1, "sector type " + std::to_string(type) + " is neither apple (0) nor knife (1)");
    item.type = static_cast<SpinRewardType>(type);
    JsonRead::Field(j, "rewardTxt", item.rewardTxt);
    Require(item.rewardTxt.size() <= kMaxTextBytes, "sector text is longer than " + std::to_string(kMaxTextBytes) + " bytes");
    JsonRead::Field(j, "rewardValue", item.rewardValue);
    Require(item.rewardValue >= 0 && item.rewardValue <= kMaxValue, "sector value out of 0.." + std::to_string(kMaxValue));
    JsonRead::Field(j, "probability", item.probability);
    Require(item.probability >= 0 && item.probability <= kMaxWeight, "sector weight out of 0.." + std::to_string(kMaxWeight));
    return item;
}

SpinData ReadSet(const Json& j, int slots) {
    JsonRead::Object(j, "set");
    auto it = j.find("spinItem");
    Require(it != j.end() && it->is_array(), "a set without its spinItem list");
    // Fewer sectors than slots is accepted; none, or more than the wheel has, is refused.
    Require(!it->empty() && it->size() <= static_cast<std::size_t>(slots),
            "a set of " + std::to_string(it->size()) + " sectors for " + std::to_string(slots) + " slots");
    SpinData set;
    int sum = 0;
    for (const Json& e : *it) {
        set.spinItem.push_back(ReadItem(e));
        sum += set.spinItem.back().probability;  // each weight is capped, so this cannot overflow
    }
    // DrawSlot needs at least one number from 1 up to but not including the sum, so a sum of 1
    // would leave it nothing to draw.
    Require(sum > 1, "a set whose weights add up to " + std::to_string(sum));
    return set;
}

}  // namespace

std::optional<std::vector<SpinData>> Parse(std::string_view text, int slots, std::string* error) {
    try {
        const Json doc = JsonRead::Document(text);
        Require(doc.is_array() && !doc.empty(), "expected a list of sets");
        Require(doc.size() <= static_cast<std::size_t>(kMaxSets), "more than " + std::to_string(kMaxSets) + " sets");
        std::vector<SpinData> sets;
        for (const Json& j : doc) sets.push_back(ReadSet(j, slots));
        return sets;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::vector<SpinData> Load(std::string_view remote, int slots) {
    std::string error;
    if (!remote.empty()) {
        if (auto sets = Parse(remote, slots, &error)) return *sets;
        engine::Log::Warningf("[Spin] Remote wheel data refused ({}); the built-in data is used.", error);
    }
    const std::optional<std::string> shipped = engine::Resources::LoadText(kResource);
    if (shipped) {
        // A failure here overwrites the remote reason in error, which has been logged by then.
        if (auto sets = Parse(*shipped, slots, &error)) return *sets;
    } else {
        error = "missing";
    }
    engine::Log::Warningf("[Spin] Built-in wheel data unusable ({}).", error);
    return {};
}

int SlotAngle(int index, int slots) {
    if (slots <= 0) return 0;
    // With 7 slots, slot 1 is at 51.43 degrees and gives 51; with 16 slots, slot 1 is at 22.5 and
    // gives 22. A wheel without slots returns 0 before the division.
    return static_cast<int>(std::nearbyint(360.0 / slots * index));
}

int ChooseSlot(const std::vector<int>& weights, int r) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // For weights 20, 0, 30 the running sums are 20, 20, 50: r = 20 gives slot 0 and r = 21
        // gives slot 2. A slot of weight 0 is passed over for any r of 1 or more.
        if (sum >= r) return static_cast<int>(i);
    }
    return 0;
}

int DrawSlot(const std::vector<int>& weights) {
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    if (sum <= 1) return 0;
    // For weights 2 and 3, r is one of 1 to 4: 1 and 2 give slot 0, 3 and 4 give slot 1.
    return ChooseSlot(weights, engine::Random::Range(1, sum));
}

}  // namespace spin
