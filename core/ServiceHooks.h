#pragma once
// Entry points of the launch-time services that the start-up chain and the menu framework
// call. Their owners fill these slots when they start; an empty slot falls back to the plain
// behaviour noted beside it.
#include <functional>
#include <string>

struct ServiceHooks {
    // Launch work of the popup layer's first start, in this order. Empty: skipped.
    static inline std::function<void()> notificationInit;         // TimeBasedNotification::Init
    static inline std::function<void()> launchAnalytics;          // SessionCount, CurrentDayOfUser
    static inline std::function<void()> checkForUpdateAtLaunch;   // InAppUpdateManager

    static void Reset() {
        notificationInit = {};
        launchAnalytics = {};
        checkForUpdateAtLaunch = {};
    }
};
