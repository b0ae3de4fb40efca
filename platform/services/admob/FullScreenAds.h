#pragma once
// Interstitial, rewarded and app-open ads of the Google-style SDK. Load answers on a later
// frame with the ad or the error; a loaded ad is shown once through the full-screen
// presenter, and its events (set the handlers before Show) arrive on later frames:
// opened, impression, paid; for a rewarded ad the reward when its countdown ends; closed
// when it ends. A rewarded ad closed before the countdown ends reports no reward.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/Delivery.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/admob/AdTypes.h"
#include "platform/services/admob/MobileAds.h"

namespace engine::services {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    // False once shown or destroyed.
    bool CanShowAd() const { return !used_ && !destroyed_; }
    void Destroy();
    const std::string& AdUnitId() const { return adUnitId_; }
    const ResponseInfo& GetResponseInfo() const { return response_; }

protected:
    FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo response)
        : format_(format), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}
    void ShowWith(std::function<void(const Reward&)> onReward);

private:
    void Begin(std::function<void(const Reward&)> onReward);
    void Fail(AdErrorCode code, std::string message);

    AdFormat format_;
    std::string adUnitId_;
    ResponseInfo response_;
    bool used_ = false;
    bool destroyed_ = false;
    Delivery delivery_;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void Show() { ShowWith(nullptr); }

private:
    using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // onUserEarnedReward runs when the reward is earned, before the ad closes.
    void Show(std::function<void(const Reward&)> onUserEarnedReward) { ShowWith(std::move(onUserEarnedReward)); }

private:
    using FullScreenAd::FullScreenAd;
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void Show() { ShowWith(nullptr); }

private:
    using FullScreenAd::FullScreenAd;
};

}  // namespace engine::services
