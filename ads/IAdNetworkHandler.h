#pragma once
// What passes between the ad policy and each network adapter: requests to an adapter, ad
// events back to the policy, and start-up results back to the policy.
#include <functional>
#include <string>

#include "ads/AdEnums.h"

using AdAction = std::function<void()>;

class IAdNetworkHandler {
public:
    virtual ~IAdNetworkHandler() = default;

    // The network may be asked for ads.
    virtual bool IsInitialized() = 0;
    virtual void Initialize() = 0;
    virtual bool IsInterstitialReady(AdTypeEnum adTypeEnum) = 0;
    // Starts loading the slot unless it is loading or ready.
    virtual void LoadInterstitialAd(AdTypeEnum adTypeEnum) = 0;
    // Shows the slot if ready, else starts a load; adShowComplete runs when the shown ad closes.
    virtual void ShowInterstitialAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) = 0;
    virtual void LoadAndShowBannerAd(AdTypeEnum adTypeEnum) = 0;
    virtual void HideBannerAd(AdTypeEnum adTypeEnum) = 0;
    virtual void ShowBannerAd(AdTypeEnum adTypeEnum) = 0;
    virtual bool IsRewardedReady(AdTypeEnum adTypeEnum) = 0;
    virtual void LoadRewardedAd(AdTypeEnum adTypeEnum) = 0;
    // Shows the slot if ready, else starts a load; adShowComplete runs only when the reward was earned.
    virtual void ShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) = 0;
    // Loads the slot now and shows it as soon as it has loaded.
    virtual void LoadAndShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adLoaded, AdAction adLoadFailed,
                                       AdAction adShowComplete) = 0;
    virtual void LoadAppOpened(AdTypeEnum adTypeEnum) = 0;
    virtual void ShowAppOpenAd(AdTypeEnum adTypeEnum) = 0;
    virtual void DestroyBannerAd() = 0;
};

// Ad events; result is a human-readable text the policy only logs.
class IAdNetworkCallBackHandler {
public:
    virtual ~IAdNetworkCallBackHandler() = default;
    virtual void OnAdLoaded(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) = 0;
    virtual void OnAdLoadFailed(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) = 0;
    virtual void OnAdShowStart(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) = 0;
    virtual void OnAdShow(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) = 0;
    virtual void OnAdShowComplete(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) = 0;
    virtual void OnAdShowFailed(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) = 0;
    virtual void OnAdClose(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) = 0;
};

class IAdNetworkInitializeHandler {
public:
    virtual ~IAdNetworkInitializeHandler() = default;
    virtual void OnInitializeComplete(AdNetwork adNetwork, const std::string& result) = 0;
    virtual void OnInitializeFailed(AdNetwork adNetwork, const std::string& result) = 0;
};
