#pragma once
// Entry points of remote configuration, analytics and the launch-time services
// that the start-up chain and the menu framework call. Their owners fill these slots when
// they start; an empty slot falls back to the plain behaviour noted beside it.
#include <functional>
#include <string>

struct ServiceHooks {
    // Start-up step 3: FirebaseRemoteHelper::InitializeRemoteConfig. Empty: nothing, so the
    // stage number never reaches 3 and the 7-s bar loads the home scene.
    static inline std::function<void()> initializeRemoteConfig;
    // FirebaseEventHandler's screen event (screen name, class name). Empty: the analytics
    // stand-in's "screen_view" with the same log line.
    static inline std::function<void(const std::string&, const std::string&)> screenEvent;
    // The store menu's own close action (the back key on IAP). Empty: the top popup closes.
    static inline std::function<void()> closeStoreMenu;
    // The home screen refreshes its daily-reward dot. Empty: EventHandler::UpdateDot.
    static inline std::function<void()> refreshDailyRewardDot;
    // Launch work of the popup layer's first start, in this order. Empty: skipped.
    static inline std::function<void()> notificationInit;         // TimeBasedNotification::Init
    static inline std::function<void()> launchAnalytics;          // SessionCount, CurrentDayOfUser
    static inline std::function<void()> checkForUpdateAtLaunch;   // InAppUpdateManager
    // Parses the board levels into GameManager.circleData; false when the text does not
    // parse. Empty: the levels stay unset.
    static inline std::function<bool(const std::string&)> parseCircleLevels;

    static void Reset() {
        initializeRemoteConfig = {};
        screenEvent = {};
        closeStoreMenu = {};
        refreshDailyRewardDot = {};
        notificationInit = {};
        launchAnalytics = {};
        checkForUpdateAtLaunch = {};
        parseCircleLevels = {};
    }
};
