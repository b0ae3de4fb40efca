#pragma once
// Entry points of the ad layer, remote configuration and analytics that the start-up chain and the menu framework call. Their owners fill these slots when
// they start; an empty slot falls back to the plain behaviour noted beside it.
#include <functional>
#include <string>

struct ServiceHooks {
    // Start-up step 3: FirebaseRemoteHelper::InitializeRemoteConfig. Empty: nothing, so the
    // stage number never reaches 3 and the 7-s bar loads the home scene.
    static inline std::function<void()> initializeRemoteConfig;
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
    // FirebaseEventHandler's screen event (screen name, class name). Empty: the analytics
    // stand-in's "screen_view" with the same log line.
    static inline std::function<void(const std::string&, const std::string&)> screenEvent;
    // The store menu's own close action (the back key on IAP). Empty: the top popup closes.
    static inline std::function<void()> closeStoreMenu;
    // The home screen refreshes its daily-reward dot. Empty: EventHandler::UpdateDot.
    static inline std::function<void()> refreshDailyRewardDot;
    // Parses the board levels into GameManager.circleData; false when the text does not
    // parse. Empty: the levels stay unset.
    static inline std::function<bool(const std::string&)> parseCircleLevels;

    static void Reset() {
        initializeRemoteConfig = {};
        initializeAdNetworks = {};
        showEntryInterstitial = {};
        showInterstitialAfterFirstTime = {};
        isAdTestMode = {};
        isBannerHidden = {};
        screenEvent = {};
        closeStoreMenu = {};
        refreshDailyRewardDot = {};
        parseCircleLevels = {};
    }
};
