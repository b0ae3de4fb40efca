#pragma once
// The AppLovin MAX adapter. The SDK's ad events are global per ad kind and carry the unit
// id; each event is booked to the slot of that unit (the slot of the last request of that
// kind only breaks a tie between slots sharing one unit). Serves banners, interstitials and
// rewarded ads; app-open requests do nothing. A rewarded completion runs once, on the SDK's
// reward report. It counts as initialized only once the player's consent state allows ad
// requests. Made once by the ad layer and kept for the process.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsPlacements.h"
#include "ads/IAdNetworkHandler.h"

namespace engine::services {
class MaxSdk;
}

class AppLovinAdsNetworkHandler : public IAdNetworkHandler {
public:
    static constexpr const char* kUserIdKey = "AppLovinUserId";

    AppLovinAdsNetworkHandler(const AdsPlacements& placements, IAdNetworkCallBackHandler* callBack,
                              IAdNetworkInitializeHandler* initializeHandler);
    ~AppLovinAdsNetworkHandler() override;
    AppLovinAdsNetworkHandler(const AppLovinAdsNetworkHandler&) = delete;
    AppLovinAdsNetworkHandler& operator=(const AppLovinAdsNetworkHandler&) = delete;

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

    // The id this installation is known by to the SDK: made once and stored.
    static std::string InstallationUserId();

private:
    std::optional<std::string> UnitOf(AdTypeEnum slot) const;
    // The slot an event about `unit` belongs to.
    AdTypeEnum SlotOf(const std::string& unit, AdTypeEnum remembered) const;
    void Subscribe();
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void SubscribeBanner();
    void OnRewardedLoaded(const std::string& unit, const std::string& info);
    void OnRewardedLoadFailed(const std::string& unit, const std::string& error);

    std::map<AdTypeEnum, std::string> _adsIds;
    IAdNetworkCallBackHandler* _callBack;
    IAdNetworkInitializeHandler* _initializeHandler;
    AdAction _adLoaded;
    AdAction _adShowComplete;
    AdAction _adLoadFailed;
    AdAction _interstitialAdShowComplete;
    AdTypeEnum _rewardAdType = AdTypeEnum::Rewarded;
    AdTypeEnum _interstitialAdType = AdTypeEnum::Interstitial;
    AdTypeEnum _bannerAdType = AdTypeEnum::BannerAd;
    std::map<AdTypeEnum, std::string> _isLoadAndShowRewarded;
    bool _isBannerLoading = false;
    std::map<std::string, bool> _interstitialAdLoading;
    std::map<std::string, bool> _rewardAdLoading;
    bool _subscribed = false;
    engine::services::MaxSdk* _sdk = nullptr;  // the SDK subscribed to
    std::vector<std::function<void()>> _unsubscribe;  // run when this adapter goes
};
