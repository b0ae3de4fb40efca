#pragma once
// The only bridge to the notification plug-in: creates its channel, subscribes to the push
// topics, schedules the notifications other screens ask for, asks for the notification
// permission and turns the launch intent's extras into GameManager flags that the home
// screen opens screens from. Plug-in calls are made only on Android.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr const char* FullClassName = "com.halden.nativeplugins.notification.Notification";
    static constexpr const char* ClaimAppleIntent = "ClaimAppleIntent";
    static constexpr const char* Claim3dayRewardIntent = "Claim3dayRewardIntent";
    static constexpr const char* ClaimDailyRewardIntent = "ClaimDailyRewardIntent";
    static constexpr int kPermissionApiLevel = 33;

    struct NotificationBase {
        std::string title;
        std::string message;
    };

    // Set on the component in the scene: the test topic, the test gift and 5-minute steps.
    bool isTest = false;

    void Start() override;

    void ScheduleNotification(const std::string& title, const std::string& message, const std::string& intent, int id,
                              int64_t timeInSecond);
    void ScheduleDailyRewardNotification(int64_t seconds);
    void Schedule3DayRewardNotification(int64_t seconds);
    void ScheduleGiftNotification(int64_t seconds);
    void SubscribeTopic(const std::string& topic);
    void RequestPermission();
    // Reads the launch intent; tag only marks the log lines.
    void NotificationIntent(const std::string& tag);
    bool IsTest() const { return isTest; }

    const std::vector<NotificationBase>& dailyRewardNotifications() const { return _dailyRewardNotifications; }

private:
    std::vector<NotificationBase> _dailyRewardNotifications;
    int _sdkVersion = 0;
};
