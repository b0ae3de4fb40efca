#pragma once
// Schedules up to three re-engagement notifications a day (morning, evening, night) each
// time the app goes to the background, with texts drawn from the re-engagement table: the
// remote one stored under "RcNotificationData" when it validates, else the built-in
// "NotificationData".
//
// A slot's stored flag holds the local date and time of the occurrence it was scheduled for,
// so a slot is scheduled once per occurrence even across days the app was not opened.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"
#include "services/notification/NotificationConfig.h"
#include "services/notification/NotificationType.h"

class TimeBasedNotification : public engine::Behaviour {
public:
    static constexpr int IDMorning = 1;
    static constexpr int IDEvening = 2;
    static constexpr int IDNight = 3;
    static constexpr const char* kRcNotificationDataKey = "RcNotificationData";
    static constexpr const char* kCurrentTypeKey = "CurrentNotificationType";
    static constexpr const char* kMorningKey = "IsMorningNotificationSend";
    static constexpr const char* kEveningKey = "IsEveningNotificationSend";
    static constexpr const char* kNightKey = "IsNightNotificationSend";
    static constexpr const char* kBuiltInResource = "NotificationData";

    static TimeBasedNotification* Instance() { return instance_.get(); }

    static std::string RcNotificationData();
    static void set_RcNotificationData(const std::string& value);

    void Awake() override;
    void OnDestroy() override;

    // Loads the table; when it is enabled, listens for the app going to the background.
    void Init();
    // The background step with the local time now (the app-state listener calls it).
    void CustomNotification(engine::DateTime now);

    const std::optional<NotificationConfig>& notificationData() const { return _notificationData; }

private:
    struct Slot {
        int timeIndex;
        int id;
        const char* flagKey;
    };
    void SetMorningNotification(engine::DateTime now);
    void SetRemainingNotification(engine::DateTime now);
    // The slot's next occurrence at or after now (today, else stepped forward).
    engine::DateTime NextOccurrence(int timeIndex, engine::DateTime now) const;
    // Schedules the slot unless it is already scheduled for that occurrence; false then.
    bool ScheduleSlot(const Slot& slot, NotificationType type, engine::DateTime now);
    void SendNotification(int timeIndex, int groupIndex, int64_t seconds, const std::string& intent, int id);
    static std::optional<NotificationConfig> LoadTable();

    static inline engine::Ref<TimeBasedNotification> instance_;
    std::optional<NotificationConfig> _notificationData;
    NotificationType _sentNotificationType = NotificationType::Waves;
    std::string _intent;
    int listener_ = 0;
};
