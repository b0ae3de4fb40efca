#pragma once
// The bottom banner of the Google-style SDK. LoadAd answers on a later frame with
// OnBannerAdLoaded (then impression and paid) or OnBannerAdLoadFailed; after each answer the
// banner loads again every "refresh" seconds (default 60; 0 stops it), repeating the loaded
// event. A loaded banner is visible unless hidden; the presenter's banner strip follows it.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/Delivery.h"
#include "platform/services/admob/AdTypes.h"

namespace engine::services {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static constexpr double kDefaultRefresh = 60.0;
    static constexpr float kDensity = 3.0f;  // reference pixels per density-independent pixel

    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    float GetHeightInPixels() const { return static_cast<float>(size_.height) * kDensity; }
    const ResponseInfo& GetResponseInfo() const { return response_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    AdPosition Position() const { return position_; }

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void StartLoad();
    void ScheduleRefresh();
    void UpdateStrip() const;
    std::string Owner() const { return "AdMob:" + adUnitId_; }

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    ResponseInfo response_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    int generation_ = 0;
    Delivery delivery_;
};

}  // namespace engine::services
