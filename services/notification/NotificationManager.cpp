/*
 * Passes notifications to the plug-in and reads back what a tapped one left in the launch intent.
 * Start prepares the texts, the SDK level and the channel before anything is scheduled, then
 * subscribes to topics and reads the intent once. The reward methods differ only in text, intent
 * and id and meet in ScheduleNotification, which does nothing off Android. The intent names
 * connect both directions: a name given when scheduling is looked for among the extras in
 * NotificationIntent.
 */
#include "services/notification/NotificationManager.h"

#include "core/analytics/FirebaseEventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/utils/Utils.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/services/android/AndroidBuild.h"
#include "platform/services/android/LaunchIntent.h"
#include "platform/services/android/Permissions.h"
#include "platform/services/plugins/NotificationPlugin.h"
#include "services/notification/NotificationConfig.h"
#include "services/notification/NotificationType.h"

using engine::services::LaunchIntent;
using engine::services::NotificationPlugin;
using engine::services::Permissions;

void NotificationManager::Start() {
    // An instance that is removing itself must not create the channel or subscribe a second time.
    if (removingSelf()) return;
    _dailyRewardNotifications = {
        {"🗡️Shiny blade, shinier rewards🎁", "😄Come & Snatch your glowing daily reward💎🎁"},
        {"‼️Sharp & Ready‼️", "🔪Slice into your daily gift before it disappears!🎁"},
        {"🎯Aim. 🔪Strike. 🏆Win", "🎁Get daily rewards for every win❗"},
    };
    if (engine::Device::IsAndroid()) {
        // Off Android _sdkVersion keeps its 0, which also makes RequestPermission return at once.
        _sdkVersion = engine::services::AndroidBuild::SdkVersion();
        NotificationPlugin::Instance().CreateNotificationChannel();
    }
    SubscribeTopic("ALL");
    SubscribeTopic("ALL_1_0_32");
    if (isTest) {
        SubscribeTopic("Test_Topic");
        // Test builds schedule a gift ten seconds ahead, which exercises the path from here to the
        // plug-in without waiting for a real reward.
        ScheduleGiftNotification(10);
    }
    NotificationIntent("a");
}

// The delay is relative, in seconds from the call, and is converted to the plug-in's own time type
// here.
void NotificationManager::ScheduleNotification(const std::string& title, const std::string& message,
                                               const std::string& intent, int id, int64_t timeInSecond) {
    if (!engine::Device::IsAndroid()) return;
    NotificationPlugin::Instance().ScheduleNotification(title, message, intent, id,
                                                        NotificationUtils::Utils::Seconds(timeInSecond));
}

void NotificationManager::ScheduleDailyRewardNotification(int64_t seconds) {
    const auto text = Utils::GetRandomItem(_dailyRewardNotifications);
    // With no text to pick, nothing is scheduled.
    if (!text) return;
    // NotificationIntent checks for this same intent name and sets showDailyReward when it finds
    // it.
    ScheduleNotification(text->title, text->message, ClaimDailyRewardIntent, -1, seconds);
}

void NotificationManager::Schedule3DayRewardNotification(int64_t seconds) {
    ScheduleNotification("Your free reward is Ready😍", "Claim it NOW🎁", Claim3dayRewardIntent, -1, seconds);
}

void NotificationManager::ScheduleGiftNotification(int64_t seconds) {
    ScheduleNotification("Your reward is awaiting!👀", "Claim now and play🎮", ClaimAppleIntent, 10, seconds);
}

void NotificationManager::SubscribeTopic(const std::string& topic) {
    if (!engine::Device::IsAndroid()) return;
    NotificationPlugin::Instance().SubscribeTopic(topic);
}

void NotificationManager::RequestPermission() {
    // Android asks for this permission at run time only from API level 33 on. Before Start has run
    // the level is still 0, so an early call does nothing.
    if (_sdkVersion < kPermissionApiLevel) return;
    Permissions& permissions = Permissions::Instance();
    if (permissions.HasUserAuthorizedPermission(Permissions::PostNotifications)) return;
    engine::Log::Info("Notification permission is not granted.");
    // The analytics handler is looked up when the answer arrives, not when the question is asked;
    // without one the event is dropped.
    auto send = [](AnalyticsEvent event) {
        if (FirebaseEventHandler* analytics = FirebaseEventHandler::FindInstance()) analytics->FirebaseAnalyticEvent(event);
    };
    engine::services::PermissionCallbacks answers;
    answers.granted = [send](const std::string&) { send(AnalyticsEvent::Notification_Granted); };
    answers.denied = [send](const std::string&) { send(AnalyticsEvent::Notification_Denied); };
    // Copies the denied callback, so it must come after that one is assigned. Both kinds of
    // refusal send the same event.
    answers.deniedAndDontAskAgain = answers.denied;
    permissions.RequestUserPermission(Permissions::PostNotifications, std::move(answers));
}

void NotificationManager::NotificationIntent(const std::string& tag) {
    if (!engine::Device::IsAndroid()) return;
    const LaunchIntent& intent = LaunchIntent::Instance();
    if (!intent.HasExtras()) return;
    // An absent extra and an empty one are treated alike: no record is parsed and no warning is
    // logged.
    const std::string gameData = intent.GetStringExtra("gameData").value_or("");
    if (!gameData.empty()) {
        // The record is only logged. Whether or not it parses, the flags below are still set from
        // the other extras.
        if (const auto data = NotificationData::Parse(gameData)) {
            for (const std::string* field : {&data->message, &data->title, &data->bigUrl, &data->smallUrl})
                engine::Log::Info("gameData-" + *field + "  --" + tag);
        } else {
            engine::Log::Warning("[Notification] The launch extra gameData is not a notification record; it is ignored.");
        }
    }
    // A tapped notification only opens screens; nothing is granted from an intent.
    GameManager* manager = GameManager::Instance();
    // Without a GameManager there is nowhere to keep the flags, so the extras are left unread.
    if (!manager) return;
    // Flags are only raised here, never lowered, so a launch without the extra leaves an earlier
    // value in place.
    if (intent.HasExtra(ClaimDailyRewardIntent)) manager->showDailyReward = true;
    // The daily task also has to be unlocked, so a tap cannot lead to a screen the player has not
    // reached yet.
    if (intent.HasExtra(NotificationTypeName(NotificationType::DailyTask)) && GameData::DailyTaskUnlock())
        manager->isTaskUnlock = true;
}
