#pragma once
// The notification plug-in: a channel, push topics, and local notifications scheduled by id
// after a delay in milliseconds. Scheduling an id that is already scheduled replaces it;
// a negative id has no identity of its own, so each such notification stands alone.
// Nothing is scheduled before the channel exists. A delay in the past shows at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

namespace engine::services {

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string message;
    std::string intent;  // the extra the app is opened with when the player taps it
    int64_t delayMillis = 0;
    DateTime dueUtc;
};

class NotificationPlugin {
public:
    static NotificationPlugin& Instance();

    void CreateNotificationChannel();
    bool HasChannel() const { return channel_; }
    void SubscribeTopic(const std::string& topic);
    const std::vector<std::string>& Topics() const { return topics_; }

    // False when refused (no channel yet).
    bool ScheduleNotification(const std::string& title, const std::string& message, const std::string& intent, int id,
                              int64_t delayMillis);
    bool Cancel(int id);
    void CancelAll() { scheduled_.clear(); }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    const ScheduledNotification* Find(int id) const;

private:
    bool channel_ = false;
    std::vector<std::string> topics_;
    std::vector<ScheduledNotification> scheduled_;
};

}  // namespace engine::services
