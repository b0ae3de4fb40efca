// The remote apple list of the apple shop: any text gives a list of at most 64 rows, every
// amount a whole number from 0 to the cap, and a row index outside it gives no amount.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "home/AppleShopData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto amounts = AppleShopData::Parse(text);
    if (amounts.size() > AppleShopData::kMaxRows) __builtin_trap();
    for (const auto& amount : amounts) {
        if (amount && (*amount < 0 || *amount > AppleShopData::kMaxAmount)) __builtin_trap();
    }
    if (AppleShopData::At(amounts, static_cast<int>(amounts.size()))) __builtin_trap();
    return 0;
}
