#pragma once
// What the wave mode asks of the ad layer and daily tasks. Their owners fill these slots
// when they start; an empty slot falls back to the behaviour noted beside it (the game is
// then played as if offline: no ads).
#include <functional>

struct WaveHooks {
    // AdsManager::ShowInterstitialAd(Interstitial) at a run start after enough restarts.
    // Empty: a log line.
    static inline std::function<void()> showRestartInterstitial;
    // AdsManager::LoadRewardedAd(Rewarded) at a run start. Empty: nothing.
    static inline std::function<void()> preloadRewardedAd;
    // DailyTaskMenu::UpdateTask(LevelComplete). Empty: nothing.
    static inline std::function<void()> levelCompleteTask;
    // DailyTaskMenu::StartDailyTask (the test wave command's unlock). Empty: nothing.
    static inline std::function<void()> startDailyTask;

    static void Reset() {
        showRestartInterstitial = {};
        preloadRewardedAd = {};
        levelCompleteTask = {};
        startDailyTask = {};
    }
};
