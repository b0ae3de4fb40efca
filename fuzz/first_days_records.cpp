// The first-days reward's records, as its text resource may hold them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "home/First3DayRewardData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto records = first_days::Parse(text)) {
        for (const First3DayRewardData& r : *records) (void)r.SpriteName().size();
    }
    return 0;
}
