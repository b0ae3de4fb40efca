#pragma once
// The only entry to advertising for the rest of the game. It owns one adapter per network,
// keeps a primary and a secondary network, decides when an interstitial, banner, rewarded or
// app-open ad may show, falls back from the primary to its backfill slot and to the
// secondary network, restarts loads after each ad and honours the ad-free time.
//
// Kept across scenes; every call, event and delay runs on the main thread, and every delay
// is hosted here in scaled game time. A network without an adapter (not started yet, or not
// built) counts as not initialized, so requests made before start-up step 4 do nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdEnums.h"
#include "ads/AdsPlacements.h"
#include "ads/AdsRcDataScriptable.h"
#include "ads/IAdNetworkHandler.h"
#include "core/Singleton.h"
#include "platform/engine/DateTime.h"

namespace engine::services {
enum class AppState;
}

class AdsManager : public Singleton<AdsManager>, public IAdNetworkCallBackHandler, public IAdNetworkInitializeHandler {
public:
    static constexpr float kInitialInterstitialShowTime = 20.0f;
    static constexpr float kAppOpenDelay = 0.3f;
    static constexpr float kRewardedShowDelay = 2.0f;
    static constexpr float kSecondNetworkDelay = 8.0f;

    AdsPlacements admobAds;
    AdsPlacements appLovinAds;
    bool testMode = false;  // the game-wide test switch other subsystems read
    bool isLog = true;
    bool bannerAdEnabled = true;
    bool interstitialAdEnabled = true;
    bool appOpenAdAdEnabled = true;
    bool isBannerAdShow = false;
    // No banner space is needed; read by the banner placeholder and the canvas layout.
    bool isTempHideBanner = true;
    bool isShowEntryInterstitial = false;
    bool isCompleteEntryInterstitial = false;
    bool isCompleteSplashEntryInterstitial = false;
    bool isReadyToShowInterstitial = true;
    float interstitialShowTime = kInitialInterstitialShowTime;
    float totalTime = 0;
    // Shared with remote configuration, which overwrites it at start-up.
    std::shared_ptr<AdsRcDataScriptable> adsRcDataScriptable = std::make_shared<AdsRcDataScriptable>();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Start-up step 4, once: builds the adapters (unit ids are copied now) and starts them.
    void InitializeAdNetworkHandler();
    // Remote configuration, after a non-empty remote network order was stored.
    void SetAdData();

    void LoadInterstitialAd();
    // Returns at once and may show nothing; onComplete runs only when a shown ad closes.
    void ShowInterstitialAd(AdTypeEnum adType, AdAction onComplete = {});
    void ShowInterstitialAfterFirstTime();
    void ShowEntryBtnInterstitialAd();
    void ShowInterstitialAdWithBreak(AdAction onComplete = {});

    void LoadRewardedAd(AdTypeEnum adTypeEnum);
    // The reward belongs in adShowComplete, which runs only when the network reports the
    // reward earned. A failure is never reported: the caller's waiting overlay times out.
    void LoadAndShowRewardAd(AdTypeEnum adTypeEnum, AdAction adLoaded, AdAction adShowComplete);
    void ShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adShowComplete);

    void DestroyBanner();
    void ShowBannerAd();
    void HideBanner();
    void OpenAdInspector();

    void OnNativeAdLoaded(const std::string& result);
    void OnAdFailedToLoad(const std::string& result);
    void OnNativeAdClosed(const std::string& result);
    void OnNativeAdOpening(const std::string& result);

    // IAdNetworkCallBackHandler
    void OnAdLoaded(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) override;
    void OnAdLoadFailed(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) override;
    void OnAdShowStart(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) override;
    void OnAdShow(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) override;
    void OnAdShowComplete(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) override;
    void OnAdShowFailed(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) override;
    void OnAdClose(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) override;
    // IAdNetworkInitializeHandler
    void OnInitializeComplete(AdNetwork adNetwork, const std::string& result) override;
    void OnInitializeFailed(AdNetwork adNetwork, const std::string& result) override;

    // Ad-free time: the deadline "RemoveAdTime" moves to the later of now and the current
    // deadline, plus duration, and the banner goes (also with no ad layer, the deadline moves).
    static void GrantAdFreeTime(engine::TimeSpan duration);
    // The time left of the ad-free time as the countdowns show it: "MM:SS", or "H:MM:SS"
    // with hours when there are any; "00:00" when none is left.
    static std::string AdFreeCountdown(engine::TimeSpan left);

    // The found instance's banner-space flag; true (no banner) when there is no ad layer.
    static bool BannerHidden();
    // The found instance's test switch; off when there is no ad layer.
    static bool TestMode();

    const InterstitialConfig& GetInterstitialConfig() const { return _interstitialConfig; }
    const BannerConfig& GetBannerConfig() const { return _bannerConfig; }
    AdNetwork currentAdNetwork() const { return _currentAdNetwork; }
    AdNetwork secondAdNetwork() const { return _secondAdNetwork; }
    bool isAdShowing() const { return _isAdShowing; }
    bool isShowingAppOpenAd() const { return _isShowingAppOpenAd; }
    // The adapter of a network, or none.
    IAdNetworkHandler* Handler(AdNetwork network) const;
    // Tests: puts an adapter in place of the built one (InitializeAdNetworkHandler keeps it).
    void SetHandler(AdNetwork network, std::unique_ptr<IAdNetworkHandler> handler);

private:
    AdRcData& AdsRcData() const { return adsRcDataScriptable->rcData; }
    const ::InterstitialData& InterstitialData() const { return adsRcDataScriptable->rcData.interstitialData; }
    const ::RewardedData& RewardedData() const { return adsRcDataScriptable->rcData.rewardedData; }

    // The adapter when it exists and is initialized; else none (and the log line when asked).
    IAdNetworkHandler* Ready(AdNetwork network, bool logWhenNot);
    bool InterstitialGatesPass() const;
    void ReadNetworkOrder();
    void LoadInterstitialOn(AdNetwork network);
    void LoadRewardedOn(AdNetwork network, AdTypeEnum slot);
    void LoadSecondNetworkAd();
    void LoadAndShowBanner(AdNetwork network);
    void ChangeNetwork();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void OnAppStateChanged(engine::services::AppState state);
    void After(float seconds, AdAction action);
    void LogEvent(const char* what, AdNetwork network, AdTypeEnum adType, const std::string& result) const;
    static void StopWaitingOverlay();
    static void UpdateCanvas();

    std::map<AdNetwork, std::unique_ptr<IAdNetworkHandler>> _adNetworkHandlers;
    std::vector<AdNetwork> _adNetworks{AdNetwork::AdMob, AdNetwork::AppLovin};
    AdNetwork _currentAdNetwork = AdNetwork::AdMob;
    AdNetwork _secondAdNetwork = AdNetwork::AppLovin;
    AdNetwork _currentBannerAdNetwork = AdNetwork::None;
    bool _isAdShowing = false;
    bool _isShowingAppOpenAd = false;
    bool _networksStarted = false;
    // The rewarded slot a screen is waiting for; its load ends the waiting overlay.
    AdTypeEnum _pendingRewardedSlot = AdTypeEnum::None;
    BannerConfig _bannerConfig{1, true, true};
    InterstitialConfig _interstitialConfig{5, 1};
    int _sceneLoadedListener = 0;
    int _appStateListener = 0;
};
