#pragma once
// The kind of a re-engagement notification: its member name is the notification's intent
// and its value the index of its text group in the table.
enum class NotificationType { Waves = 0, Challenge = 1, DailyTask = 2 };

inline constexpr int kNotificationTypeCount = 3;

inline const char* NotificationTypeName(NotificationType type) {
    switch (type) {
        case NotificationType::Waves: return "Waves";
        case NotificationType::Challenge: return "Challenge";
        case NotificationType::DailyTask: return "DailyTask";
    }
    return "Waves";
}
