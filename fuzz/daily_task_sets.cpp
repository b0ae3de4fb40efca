// The daily task sets: the resource text and the set stored from an earlier day.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "home/DailyTaskData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const DailyTaskData& set : DailyTaskData::ParseList(text)) (void)DailyTaskData::ParseOne(set.ToJson());
    } catch (const std::exception&) {
    }
    (void)DailyTaskData::ParseOne(text);
    return 0;
}
