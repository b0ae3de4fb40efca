// The timed reward chain's record, as the remote configuration may deliver it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "home/DailyRewardTimeBasedData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto chain = reward_chain::Parse(text, 5);
    if (!chain) return 0;
    // What the screen relies on: a reward for every cell, a bounded countdown and values.
    if (chain->reward.size() < 5 || chain->reward.size() > reward_chain::kMaxRewards) std::abort();
    if (chain->timerInMinutes < 1 || chain->timerInMinutes > reward_chain::kMaxTimerMinutes) std::abort();
    for (const RewardItemVal& r : chain->reward)
        if (r.value < 0 || r.value > reward_chain::kMaxApples) std::abort();
    return 0;
}
