/*
 * Keeps the channel flag, the topics and the scheduled notifications in memory. Scheduling works
 * only once the channel has been created, and entries stay in the list until they are replaced or
 * canceled; nothing here removes them when they fall due.
 */
#include "platform/services/plugins/NotificationPlugin.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

NotificationPlugin& NotificationPlugin::Instance() { return Services::Get().Ensure<NotificationPlugin>(); }

void NotificationPlugin::CreateNotificationChannel() {
    channel_ = true;
    Log::Info("[Notification] channel created");
}

void NotificationPlugin::SubscribeTopic(const std::string& topic) {
    if (std::find(topics_.begin(), topics_.end(), topic) == topics_.end()) topics_.push_back(topic);
    Log::Infof("[Notification] subscribed to topic {}", topic);
}

bool NotificationPlugin::ScheduleNotification(const std::string& title, const std::string& message,
                                              const std::string& intent, int id, int64_t delayMillis) {
    if (!channel_) {
        Log::Warningf("[Notification] no channel yet; notification {} dropped", id);
        return false;
    }
    // A negative delay counts as zero for the due time, so -5000 is due now, while delayMillis
    // keeps the -5000 it was given.
    ScheduledNotification n{id, title, message, intent, delayMillis,
                            Clock::UtcNow().AddMilliseconds(static_cast<double>(std::max<int64_t>(0, delayMillis)))};
    if (id >= 0) {
        std::erase_if(scheduled_, [id](const ScheduledNotification& s) { return s.id == id; });
    }
    scheduled_.push_back(std::move(n));
    Log::Infof("[Notification] scheduled id {} in {} ms with intent {}", id, delayMillis, intent);
    return true;
}

// Removes every entry with the id, so Cancel(-1) drops all notifications scheduled under -1.
bool NotificationPlugin::Cancel(int id) {
    const size_t removed = std::erase_if(scheduled_, [id](const ScheduledNotification& s) { return s.id == id; });
    return removed > 0;
}

// Returns the first match. The pointer refers into the vector, so do not keep it across a call
// that schedules or cancels.
const ScheduledNotification* NotificationPlugin::Find(int id) const {
    for (const auto& n : scheduled_) {
        if (n.id == id) return &n;
    }
    return nullptr;
}

}  // namespace engine::services
