#pragma once
// Entry points of the home screen and the launch-time services that the start-up chain and
// the menu framework call. Their owners fill these slots when they start; an empty slot
// falls back to the plain behaviour noted beside it.
#include <functional>
#include <string>

struct ServiceHooks {
    // The store menu's own close action (the back key on IAP). Empty: the top popup closes.
    static inline std::function<void()> closeStoreMenu;
    // The home screen refreshes its daily-reward dot. Empty: EventHandler::UpdateDot.
    static inline std::function<void()> refreshDailyRewardDot;
    // Launch work of the popup layer's first start, in this order. Empty: skipped.
    static inline std::function<void()> notificationInit;         // TimeBasedNotification::Init
    static inline std::function<void()> launchAnalytics;          // SessionCount, CurrentDayOfUser
    static inline std::function<void()> checkForUpdateAtLaunch;   // InAppUpdateManager

    static void Reset() {
        closeStoreMenu = {};
        refreshDailyRewardDot = {};
        notificationInit = {};
        launchAnalytics = {};
        checkForUpdateAtLaunch = {};
    }
};
