/*
 * Schedules the three daily re-engagement notifications each time the app goes to the background.
 * Init loads the table and attaches one app-state listener, which calls CustomNotification with
 * the current time. The morning slot is handled first because it chooses the type of the day, and
 * the evening and night slots then share the other types. Stored occurrence strings keep repeated
 * trips to the background from scheduling the same slot twice.
 */
#include "services/notification/TimeBasedNotification.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"
#include "platform/services/AppState.h"
#include "services/notification/NotificationManager.h"

using engine::DateTime;
using engine::services::AppState;
using engine::services::AppStateNotifier;

namespace {

constexpr const char* kOccurrenceFormat = "yyyy-MM-dd HH:mm";

bool IsTestMode() {
    NotificationManager* manager = NotificationManager::FindInstance();
    return manager && manager->isTest;
}

// Fractions are cut off toward zero, so 59.9 seconds become 59.
int64_t WholeSecondsBetween(DateTime from, DateTime to) {
    return static_cast<int64_t>(std::trunc((to - from).TotalSeconds()));
}

}  // namespace

std::string TimeBasedNotification::RcNotificationData() { return engine::PlayerPrefs::GetString(kRcNotificationDataKey, ""); }
void TimeBasedNotification::set_RcNotificationData(const std::string& value) {
    engine::PlayerPrefs::SetString(kRcNotificationDataKey, value);
}

void TimeBasedNotification::Awake() { instance_ = engine::Ref<TimeBasedNotification>(this); }

void TimeBasedNotification::OnDestroy() {
    // The notifier is shared, so the listener has to be removed with the component. Setting the
    // handle to 0 marks it as detached, which is what Init tests.
    if (listener_) AppStateNotifier::Instance().AppStateChanged.RemoveListener(listener_);
    listener_ = 0;
    if (instance_.get() == this) instance_.reset();
}

// A remote table that fails to parse is logged and passed over for the built-in one. If that fails
// as well the result is nullopt, and no notifications are scheduled.
std::optional<NotificationConfig> TimeBasedNotification::LoadTable() {
    const std::string remote = RcNotificationData();
    if (!remote.empty()) {
        engine::Log::Info("RcNotificationData from rc");
        std::string problem;
        if (auto table = NotificationConfig::Parse(remote, &problem)) return table;
        engine::Log::Warning("[Notification] The remote table is not usable (" + problem.substr(0, 120) +
                             "); the built-in one is used.");
    }
    const auto builtIn = engine::Resources::LoadText(kBuiltInResource);
    // This reason stays when the resource cannot be loaded; if it loads but is refused, Parse
    // replaces it.
    std::string problem = "missing";
    if (builtIn) {
        if (auto table = NotificationConfig::Parse(*builtIn, &problem)) return table;
    }
    engine::Log::Error("[Notification] The built-in table is not usable (" + problem.substr(0, 120) + ").");
    return std::nullopt;
}

void TimeBasedNotification::Init() {
    _notificationData = LoadTable();
    // A second Init reloads the table but adds no second listener, which would run the scheduling
    // twice per background event.
    if (!_notificationData || !_notificationData->isEnabled || listener_) return;
    engine::Ref<TimeBasedNotification> self(this);
    listener_ = AppStateNotifier::Instance().AppStateChanged.AddListener([self](AppState state) {
        if (self && state == AppState::Background) self->CustomNotification(engine::Clock::Now());
    });
}

void TimeBasedNotification::CustomNotification(DateTime now) {
    if (!_notificationData) return;
    // The order matters: this call may set _sentNotificationType, which the next one leaves out of
    // its choice.
    SetMorningNotification(now);
    SetRemainingNotification(now);
}

// For a slot at 9:30 and a current time of 10:02, the result is 9:30 tomorrow, or 10:05 today in
// test mode. When the two times are equal the slot counts as due now, with a delay of 0.
DateTime TimeBasedNotification::NextOccurrence(int timeIndex, DateTime now) const {
    const NotificationConfig::TimeSlot& slot = _notificationData->timeSlot[static_cast<size_t>(timeIndex)];
    DateTime at = now.Date().AddHours(slot.hour).AddMinutes(slot.minute);
    const bool test = IsTestMode();
    // Stepped until it lies ahead, so a delay is never negative.
    while (now > at) at = test ? at.AddMinutes(5) : at.AddDays(1);
    return at;
}

// Returns true only when a new occurrence was scheduled, which SetMorningNotification uses to
// decide whether to move on to the next type.
bool TimeBasedNotification::ScheduleSlot(const Slot& slot, NotificationType type, DateTime now) {
    const DateTime at = NextOccurrence(slot.timeIndex, now);
    const std::string occurrence = at.ToString(kOccurrenceFormat);
    // The stored text names the exact occurrence. Leaving the app at 8:00 and again at 8:30 gives
    // the same 9:30 both times, so the second call stops here; once that time has passed, the next
    // day's text differs and the slot is scheduled again.
    if (engine::PlayerPrefs::GetString(slot.flagKey, "") == occurrence) return false;
    engine::PlayerPrefs::SetString(slot.flagKey, occurrence);
    const int64_t seconds = WholeSecondsBetween(now, at);
    static constexpr std::array<const char*, 3> kNames{"Morning", "Evening", "Night"};
    engine::Log::Info(std::string("Notification Seconds until ") + kNames[static_cast<size_t>(slot.timeIndex)] + " = " +
                      std::to_string(seconds));
    _intent = NotificationTypeName(type);
    // The enum value doubles as the group index, so the order of the groups in the table must
    // follow NotificationType.
    SendNotification(slot.timeIndex, static_cast<int>(type), seconds, _intent, slot.id);
    return true;
}

void TimeBasedNotification::SetMorningNotification(DateTime now) {
    int current = GameData::GetInt(kCurrentTypeKey, 0);
    // The value is cast to an enum and used as an index below, so a stored number outside 0 to 2
    // must not get through.
    if (current < 0 || current >= kNotificationTypeCount) {
        engine::Log::Warning("[Notification] The stored notification type " + std::to_string(current) +
                             " is out of range; it starts again at 0.");
        current = 0;
        GameData::SetInt(kCurrentTypeKey, 0);
    }
    const auto type = static_cast<NotificationType>(current);
    // When this morning is already scheduled, both the stored type and _sentNotificationType stay
    // as they are, so the rotation advances once per occurrence and not once per background event.
    if (!ScheduleSlot({0, IDMorning, kMorningKey}, type, now)) return;
    _sentNotificationType = type;
    // Wraps around after the last type: 0, 1, 2, then 0 again.
    GameData::SetInt(kCurrentTypeKey, (current + 1) % kNotificationTypeCount);
}

// At most one type is left out, so at least two remain for the two slots. If Challenge was sent in
// the morning, Waves and DailyTask are left.
void TimeBasedNotification::SetRemainingNotification(DateTime now) {
    std::vector<NotificationType> types;
    for (int t = 0; t < kNotificationTypeCount; ++t) {
        if (static_cast<NotificationType>(t) != _sentNotificationType) types.push_back(static_cast<NotificationType>(t));
    }
    std::array<Slot, 2> slots{Slot{1, IDEvening, kEveningKey}, Slot{2, IDNight, kNightKey}};
    // Shuffles the slots while the types keep their order, so which type falls in the evening and
    // which at night is random. The upper bound of Range is exclusive: the first pass picks 0 or
    // 1, the last can only pick 1.
    for (size_t i = 0; i < slots.size(); ++i) {
        const size_t j = static_cast<size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(slots.size())));
        std::swap(slots[i], slots[j]);
    }
    // A slot already scheduled for its occurrence is passed over; the other is still looked at.
    for (size_t k = 0; k < slots.size(); ++k) ScheduleSlot(slots[k], types[k], now);
}

void TimeBasedNotification::SendNotification(int timeIndex, int groupIndex, int64_t seconds, const std::string& intent,
                                             int id) {
    // None of these indices is checked here; NotificationConfig::Parse has already guaranteed
    // three slots, a group per type and at least one detail in each group.
    const auto& details =
        _notificationData->timeSlot[static_cast<size_t>(timeIndex)].group[static_cast<size_t>(groupIndex)].details;
    const auto& detail = details[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(details.size())))];
    if (NotificationManager* manager = NotificationManager::Instance())
        manager->ScheduleNotification(detail.title, detail.body, intent, id, seconds);
}
