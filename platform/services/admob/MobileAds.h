#pragma once
// The Google-style ads SDK: start-up with adapter statuses, mediation metadata and the log of
// ad requests. The ad kinds are in FullScreenAds.h and BannerView.h.
//
// Script "admob": {"initialize": {..., "adapters": [{"name", "state": "Ready"|"NotReady"}]},
//   "load", "show" (defaults for every unit), "units": {"<unit id>": {"load": {...},
//   "show": {...}, "fill": false, "mediation": "bidding"|"waterfall", "adapters": [...],
//   "paid": {"valueMicros", "currency", "precision"} or {"outcome": "never"},
//   "reward": {"type", "amount"}, "refresh": seconds}}}
// Loads answer after about half a second; offline they fail with a network error.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Delivery.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/admob/AdTypes.h"

namespace engine::services {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

const char* AdFormatName(AdFormat format);

struct AdRequestRecord {
    std::string network;
    AdFormat format;
    std::string adUnitId;
};

class MobileAds {
public:
    static constexpr double kUsualLoadDelay = 0.5;

    static MobileAds& Instance();

    // done gets the adapter statuses, or nullopt when start-up failed.
    void Initialize(std::function<void(const std::optional<InitializationStatus>&)> done);
    bool IsInitialized() const { return initialized_; }
    void SetRaiseAdEventsOnMainThread(bool onMainThread) { raiseOnMainThread_ = onMainThread; }
    void SetMediationMetaData(const std::string& network, const std::string& key, bool value);
    std::optional<bool> MediationMetaData(const std::string& network, const std::string& key) const;

    const std::vector<AdRequestRecord>& Requests() const { return requests_; }

    // For the ad kinds: runs the scripted load of a unit and answers on a later frame with
    // the response information, or the error.
    using LoadAnswer = std::function<void(std::optional<LoadAdError> error, ResponseInfo response)>;
    void ScheduleLoad(AdFormat format, const std::string& adUnitId, LoadAnswer answer);
    static std::optional<AdValue> PaidValueFor(AdFormat format, const std::string& adUnitId);
    static Reward RewardFor(const std::string& adUnitId);

private:
    static ResponseInfo ResponseFor(const std::string& adUnitId);

    Delivery delivery_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool raiseOnMainThread_ = true;
    std::map<std::string, bool> metadata_;
    std::vector<AdRequestRecord> requests_;
    int responseCounter_ = 0;
};

}  // namespace engine::services
