#include "ads/RewardedOffer.h"

#include "ads/AdsManager.h"
#include "core/ui/LoadingPanel.h"

bool RewardedOffer::Request(std::function<void()> reward, std::function<void()> loaded, AdTypeEnum slot, bool withToast) {
    if (pending_) return false;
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
            if (request.lock() && loaded) loaded();
        },
        [this, request, reward = std::move(reward)] {
            if (!request.lock()) return;
            pending_.reset();  // paid once
            if (reward) reward();
        });
    return true;
}
