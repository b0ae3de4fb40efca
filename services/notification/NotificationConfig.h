#pragma once
// The re-engagement table: three time slots (morning, evening, night), each with a text
// group per NotificationType and candidate texts per group. Parse validates the whole table
// and refuses one that the scheduler could not use (missing slots or groups, an empty group,
// a time that is not H:MM, oversized input), so the caller can fall back to the built-in one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct NotificationConfig {
    struct Detail {
        std::string title;
        std::string body;
    };
    struct Group {
        std::string id;
        std::vector<Detail> details;
    };
    struct TimeSlot {
        std::string time;
        int hour = 0;
        int minute = 0;
        std::vector<Group> group;
    };

    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kMaxListLength = 50;
    static constexpr int kSlotCount = 3;

    bool isEnabled = false;
    std::vector<TimeSlot> timeSlot;

    // nullopt, with the reason in problem, when the text is not a usable table.
    static std::optional<NotificationConfig> Parse(std::string_view text, std::string* problem = nullptr);
    // "9:30" -> 9, 30; false for anything but hour 0-23 and minute 0-59 in decimal digits.
    static bool ParseTime(std::string_view text, int& hour, int& minute);
};

// The payload a push may carry in the launch extra "gameData".
struct NotificationData {
    std::string title;
    std::string message;
    std::string smallUrl;
    std::string bigUrl;

    // nullopt when the text is not such a record (fields that are absent stay empty).
    static std::optional<NotificationData> Parse(std::string_view text);
};
