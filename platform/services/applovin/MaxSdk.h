#pragma once
// The AppLovin-style mediation SDK. Its ad events are global, one set per ad kind, each
// carrying the ad unit id; handlers hear them on later frames. Full-screen ads show through
// the presenter; a rewarded ad reports the reward when its countdown ends, before it is
// hidden. Banners are created per unit, load by themselves, refresh every "refresh" seconds
// (default 30) repeating the loaded event, and show only after ShowBanner.
//
// Script "max": {"initialize": {...}, "load", "show", "units": {"<unit id>": {"load", "show",
//   "fill": false, "network": "AppLovin", "revenue": 0.012, "precision": "estimated",
//   "reward": {"label", "amount"}, "refresh": seconds}}}
#include <map>
#include <string>
#include <vector>

#include "platform/services/Delivery.h"
#include "platform/services/ServiceEvent.h"
#include "platform/services/admob/MobileAds.h"

namespace engine::services {

struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // in dollars
    std::string revenuePrecision;
    std::string ToString() const;
};

enum class MaxErrorCode { Unspecified = -1, NoFill = 204, NoNetwork = -1009, AdNotReady = -24, AnotherAdShowing = -23 };

struct MaxErrorInfo {
    int code = static_cast<int>(MaxErrorCode::Unspecified);
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string ToString() const;
};

struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

struct MaxReward {
    std::string label = "Reward";
    int amount = 1;
};

enum class MaxBannerPosition { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight, Centered };

struct MaxFullScreenEvents {
    ServiceEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
    ServiceEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdDisplayedEvent;
    ServiceEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdClickedEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdHiddenEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
};

struct MaxRewardedEvents : MaxFullScreenEvents {
    ServiceEvent<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
};

struct MaxBannerEvents {
    ServiceEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
    ServiceEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdClickedEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdExpandedEvent;
    ServiceEvent<std::string, MaxAdInfo> OnAdCollapsedEvent;
};

class MaxSdk {
public:
    static constexpr double kUsualLoadDelay = 0.5;
    static constexpr double kDefaultBannerRefresh = 30.0;

    static MaxSdk& Instance();

    ServiceEvent<MaxSdkConfiguration> OnSdkInitializedEvent;
    MaxFullScreenEvents Interstitial;
    MaxRewardedEvents Rewarded;
    MaxBannerEvents Banner;

    void SetUserId(const std::string& userId);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);

    void CreateBanner(const std::string& adUnitId, MaxBannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    bool IsBannerShown(const std::string& adUnitId) const;

    const std::vector<AdRequestRecord>& Requests() const { return requests_; }

private:
    struct UnitState {
        bool loading = false;
        bool ready = false;
    };
    struct BannerUnit {
        bool loaded = false;
        bool shown = false;
        int generation = 0;
    };

    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    void LoadBanner(const std::string& adUnitId, int generation);
    void UpdateStrip(const std::string& adUnitId) const;
    MaxFullScreenEvents& EventsFor(AdFormat format) { return format == AdFormat::Rewarded ? Rewarded : Interstitial; }
    std::map<std::string, UnitState>& UnitsFor(AdFormat format) {
        return format == AdFormat::Rewarded ? rewardedUnits_ : interstitialUnits_;
    }
    static MaxAdInfo InfoFor(AdFormat format, const std::string& adUnitId);

    Delivery delivery_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::map<std::string, UnitState> interstitialUnits_;
    std::map<std::string, UnitState> rewardedUnits_;
    std::map<std::string, BannerUnit> banners_;
    std::vector<AdRequestRecord> requests_;
};

}  // namespace engine::services
