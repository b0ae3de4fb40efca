// The re-engagement table (remote value or built-in text) and the "gameData" launch extra: a
// table that parses is complete enough for the scheduler to index every slot and group.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Log.h"
#include "services/notification/NotificationConfig.h"
#include "services/notification/NotificationType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    NotificationData::Parse(text);
    const auto table = NotificationConfig::Parse(text);
    if (!table) return 0;
    if (table->timeSlot.size() < NotificationConfig::kSlotCount) __builtin_trap();
    for (const auto& slot : table->timeSlot) {
        if (slot.hour < 0 || slot.hour > 23 || slot.minute < 0 || slot.minute > 59) __builtin_trap();
        if (slot.group.size() < kNotificationTypeCount) __builtin_trap();
        for (const auto& group : slot.group)
            if (group.details.empty()) __builtin_trap();
    }
    return 0;
}
