/*
 * Runs one rewarded request at a time, identified by a shared token that the callbacks hold
 * weakly. Once pending_ lets go of it, a late answer finds nothing and does nothing. The token's
 * value is 0 until the ad has loaded and 1 afterwards.
 */
#include "ads/RewardedOffer.h"

#include "ads/AdsManager.h"
#include "core/ui/LoadingPanel.h"

bool RewardedOffer::Request(std::function<void()> reward, std::function<void()> loaded, AdTypeEnum slot, bool withToast) {
    if (pending()) return false;
    AdsManager* ads = AdsManager::FindInstance();
    if (!ads) return false;
    pending_ = std::make_shared<char>(0);
    std::weak_ptr<char> request = pending_;
    // The overlay's time-out is the failure path: the request ends there.
    if (LoadingPanel* panel = LoadingPanel::Instance()) {
        panel->StartLoading(withToast, [this, request] {
            if (request.lock() && request.lock() == pending_) pending_.reset();
        });
    }
    ads->LoadAndShowRewardAd(
        slot,
        [request, loaded = std::move(loaded)] {
            const std::shared_ptr<char> live = request.lock();
            if (!live) return;
            *live = 1;
            if (loaded) loaded();
        },
        [this, request, reward = std::move(reward)] {
            if (!request.lock()) return;
            // Released before the reward runs, so a reward that calls Request again isn't turned
            // away as still pending.
            pending_.reset();  // paid once
            if (reward) reward();
        });
    return true;
}

// True when the ad loaded but no reward has come, and neither an ad nor the overlay is up.
bool RewardedOffer::Abandoned() const {
    if (!pending_ || *pending_ != 1) return false;
    const AdsManager* ads = AdsManager::FindInstance();
    const LoadingPanel* panel = LoadingPanel::Instance();
    return !(ads && ads->isAdShowing()) && !(panel && panel->isActive());
}
