#pragma once
// Entry points of the ad layer and the launch-time services that the
// start-up chain and the menu framework call. Their owners fill these slots when
// they start; an empty slot falls back to the plain behaviour noted beside it.
#include <functional>
#include <string>

struct ServiceHooks {
    // Start-up step 4: AdsManager::InitializeAdNetworkHandler. Empty: nothing.
    static inline std::function<void()> initializeAdNetworks;
    // The entry interstitial: AdsManager::ShowInterstitialAd(Interstitial) without completion.
    // Empty: a log line.
    static inline std::function<void()> showEntryInterstitial;
    // AdsManager::ShowInterstitialAfterFirstTime, after a popup closed by the back key. Empty: nothing.
    static inline std::function<void()> showInterstitialAfterFirstTime;
    // AdsManager::testMode. Empty: off.
    static inline std::function<bool()> isAdTestMode;
    // AdsManager.isTempHideBanner. Empty: hidden (no ad layer, no banner).
    static inline std::function<bool()> isBannerHidden;
    // Launch work of the popup layer's first start, in this order. Empty: skipped.
    static inline std::function<void()> notificationInit;         // TimeBasedNotification::Init
    static inline std::function<void()> launchAnalytics;          // SessionCount, CurrentDayOfUser
    static inline std::function<void()> checkForUpdateAtLaunch;   // InAppUpdateManager

    static void Reset() {
        initializeAdNetworks = {};
        showEntryInterstitial = {};
        showInterstitialAfterFirstTime = {};
        isAdTestMode = {};
        isBannerHidden = {};
        notificationInit = {};
        launchAnalytics = {};
        checkForUpdateAtLaunch = {};
    }
};
