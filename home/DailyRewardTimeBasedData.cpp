/*
 * Turns the chain's JSON text into a checked record and chooses between two sources. Each failed
 * check throws, so one bad field refuses the whole text and no half-filled record gets out; Parse
 * turns the exception into an empty result with a reason. Load tries the remote text first and the
 * built-in resource second, and logs why a source was refused.
 */
#include "home/DailyRewardTimeBasedData.h"

#include <stdexcept>

#include "core/JsonRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

bool RewardItemVal::IsRemoveAd() const { return type == reward_chain::kRemoveAdType; }

namespace reward_chain {

namespace {

using JsonRead::Json;

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument(what);
}

RewardItemVal ReadReward(const Json& j) {
    JsonRead::Object(j, "reward");
    RewardItemVal item;
    JsonRead::Field(j, "type", item.type);
    Require(item.type.size() <= kMaxTypeBytes, "a reward type longer than " + std::to_string(kMaxTypeBytes) + " bytes");
    JsonRead::Field(j, "value", item.value);
    // The cap depends on the type, so the type is read first. Ad-free time ends at 7 * 24 * 60 =
    // 10080 minutes: a value of 10081 is refused for "removeAd" but passes as apples.
    const int cap = item.IsRemoveAd() ? kMaxAdFreeMinutes : kMaxApples;
    Require(item.value >= 0 && item.value <= cap,
            "a reward of " + std::to_string(item.value) + " out of 0.." + std::to_string(cap));
    return item;
}

}  // namespace

std::optional<DailyRewardTimeBasedData> Parse(std::string_view text, std::size_t cells, std::string* error) {
    try {
        const Json doc = JsonRead::Document(text);
        JsonRead::Object(doc, "chain");
        DailyRewardTimeBasedData data;
        JsonRead::Field(doc, "timerInMinutes", data.timerInMinutes);
        Require(data.timerInMinutes >= 1 && data.timerInMinutes <= kMaxTimerMinutes,
                "a countdown of " + std::to_string(data.timerInMinutes) + " minutes");
        auto it = doc.find("reward");
        Require(it != doc.end() && it->is_array(), "no reward list");
        // Both size checks come before the loop, so no reward of an overlong list is read.
        Require(it->size() <= kMaxRewards, "more than " + std::to_string(kMaxRewards) + " rewards");
        // With 6 cells, 5 rewards are refused and 8 pass.
        Require(it->size() >= cells,
                std::to_string(it->size()) + " rewards for " + std::to_string(cells) + " cells");
        for (const Json& e : *it) data.reward.push_back(ReadReward(e));
        return data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<DailyRewardTimeBasedData> Load(std::string_view remote, std::size_t cells) {
    std::string error;
    if (!remote.empty()) {
        if (auto data = Parse(remote, cells, &error)) return data;
        engine::Log::Warningf("[RewardChain] Remote chain data refused ({}); the built-in data is used.", error);
    }
    const std::optional<std::string> shipped = engine::Resources::LoadText(kResource);
    if (shipped) {
        if (auto data = Parse(*shipped, cells, &error)) return data;
    } else {
        // Replaces the reason that a refused remote text may have left in error, so the warning
        // below names the resource's own problem.
        error = "missing";
    }
    engine::Log::Warningf("[RewardChain] Built-in chain data unusable ({}).", error);
    return std::nullopt;
}

}  // namespace reward_chain
