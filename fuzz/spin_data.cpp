// The wheel's sector sets, as the remote configuration may deliver them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "home/SpinData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto sets = spin::Parse(text, 8)) {
        for (const SpinData& set : *sets) {
            // The weights are copied in item order, so a slot index would match its sector; a new
            // vector per set keeps sets from mixing.
            std::vector<int> weights;
            for (const SpinItem& item : set.spinItem) weights.push_back(item.probability);
            // The second argument stays 1, so only the weights vary between inputs.
            spin::ChooseSlot(weights, 1);
        }
    }
    return 0;
}
