#pragma once
// Entry points of the home screen that the start-up chain and the menu framework call. Their
// owners fill these slots when they start; an empty slot falls back to the plain behaviour
// noted beside it.
#include <functional>
#include <string>

struct ServiceHooks {
    // The store menu's own close action (the back key on IAP). Empty: the top popup closes.
    static inline std::function<void()> closeStoreMenu;
    // The home screen refreshes its daily-reward dot. Empty: EventHandler::UpdateDot.
    static inline std::function<void()> refreshDailyRewardDot;

    static void Reset() {
        closeStoreMenu = {};
        refreshDailyRewardDot = {};
    }
};
