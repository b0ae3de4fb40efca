#pragma once
// The AdMob adapter: gathers consent before the SDK starts, caches loaded interstitial and
// rewarded ads per unit id, holds one app-open ad and one bottom banner, reports every ad
// event to the policy and sends the ad analytics events. Made once by the ad layer and kept
// for the process.
//
// "Initialized" means the SDK has started. A start that failed for a passing reason (the
// consent update or the SDK start-up failed) is tried again at the next readiness check
// while the network is reachable; a player who dismissed the form is not asked again
// before the next launch. A rewarded ad pays (its completion runs) only when the SDK
// reported the reward during that show.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsPlacements.h"
#include "ads/GdprScript.h"
#include "ads/IAdNetworkHandler.h"

namespace engine::services {
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace engine::services

class AdMobNetworkHandler : public IAdNetworkHandler {
public:
    AdMobNetworkHandler(const AdsPlacements& placements, IAdNetworkCallBackHandler* callBack,
                        IAdNetworkInitializeHandler* initializeHandler);

    bool IsInitialized() override;
    void Initialize() override;
    bool IsInterstitialReady(AdTypeEnum adTypeEnum) override;
    void LoadInterstitialAd(AdTypeEnum adTypeEnum) override;
    void ShowInterstitialAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) override;
    void LoadAndShowBannerAd(AdTypeEnum adTypeEnum) override;
    void HideBannerAd(AdTypeEnum adTypeEnum) override;
    void ShowBannerAd(AdTypeEnum adTypeEnum) override;
    bool IsRewardedReady(AdTypeEnum adTypeEnum) override;
    void LoadRewardedAd(AdTypeEnum adTypeEnum) override;
    void ShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) override;
    void LoadAndShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adLoaded, AdAction adLoadFailed,
                               AdAction adShowComplete) override;
    void LoadAppOpened(AdTypeEnum adTypeEnum) override;
    void ShowAppOpenAd(AdTypeEnum adTypeEnum) override;
    void DestroyBannerAd() override;

    bool isBannerLoading() const { return _isBannerLoading; }
    bool hasAppOpenAd() const { return static_cast<bool>(_appOpen); }

private:
    std::optional<std::string> UnitOf(AdTypeEnum slot, const char* errorPrefix) const;
    void StartSdk();
    void OnConsentGathered(const std::optional<std::string>& error);
    void ApplyConsentMetadata();
    void ShowRewarded(AdTypeEnum slot, AdAction done);
    void RequestRewarded(AdTypeEnum slot, const std::string& unit, AdAction loaded, AdAction failed, AdAction done,
                         bool showWhenLoaded);
    void DropRewarded(const std::string& unit);
    void DropInterstitial(const std::string& unit);
    void DropAppOpen();

    std::map<AdTypeEnum, std::string> _adsIds;
    std::shared_ptr<engine::services::AppOpenAd> _appOpen;
    std::shared_ptr<engine::services::BannerView> _bannerView;
    IAdNetworkCallBackHandler* _callBack;
    IAdNetworkInitializeHandler* _initializeHandler;
    AdTypeEnum _adType = AdTypeEnum::None;
    bool _isBannerLoading = false;
    bool _isAppOpenLoading = false;
    std::map<std::string, std::shared_ptr<engine::services::InterstitialAd>> _interstitialAds;
    std::map<std::string, bool> _interstitialAdLoading;
    std::map<std::string, std::shared_ptr<engine::services::RewardedAd>> _rewardAds;
    std::map<std::string, bool> _rewardAdLoading;
    bool _firstInit = false;
    bool _isInitializing = false;
    bool _retryStart = false;
    GdprScript _gdprScript;
    // SDK answers that arrive after this adapter is gone are dropped.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};
