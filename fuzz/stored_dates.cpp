// Dates and deadlines read back from the stored settings: the date formats and the timer
// deadlines kept as file times, whatever text a damaged or edited store holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameConstants.h"
#include "core/timing/Timer.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Use(std::make_shared<engine::MemorySettings>());
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);

    engine::DateTime out;
    if (engine::DateTime::TryParse(text, out) && !engine::DateTime::IsValid(out.Year(), out.Month(), out.Day())) {
        __builtin_trap();
    }
    engine::DateTime::TryParseExact(text, kStoredDateFormat, out);
    engine::DateTime::TryParseExact(text, "yyyy-MM-dd HH:mm:ss", out);

    engine::PlayerPrefs::SetString("DailyRewardTime", text);
    (void)Timer::StoredFileTime("DailyRewardTime");
    (void)Timer::NextTime("DailyRewardTime");
    (void)Timer::RemindingTimeSpan("DailyRewardTime");
    (void)Timer::IsFreeAvailable("DailyRewardTime");
    return 0;
}
