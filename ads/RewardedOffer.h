#pragma once
// One rewarded request of one offer (a reward button and its screen). Request shows the
// waiting overlay and asks the ad layer; the reward runs at most once, and only while the
// request is still pending: a completion that arrives after the offer was cancelled (the
// screen closed or the player refused), after the overlay timed out, or after it already
// paid, pays nothing. A new request while one is pending is refused, unless its ad already
// closed without a reward (the waiting overlay was stopped when the ad showed, so no time-out
// would ever end it). The owner keeps the offer as a member; destroying it cancels.
#include <functional>
#include <memory>

#include "ads/AdEnums.h"

class RewardedOffer {
public:
    RewardedOffer() = default;
    ~RewardedOffer() { Cancel(); }
    RewardedOffer(const RewardedOffer&) = delete;
    RewardedOffer& operator=(const RewardedOffer&) = delete;

    // False (nothing asked) when a request is pending or there is no ad layer.
    // loaded runs when the ad is about to show (the reward itself belongs in reward).
    // withToast: the overlay's time-out also shows its "try again later" toast.
    bool Request(std::function<void()> reward, std::function<void()> loaded = {},
                 AdTypeEnum slot = AdTypeEnum::Rewarded, bool withToast = false);
    void Cancel() { pending_.reset(); }
    bool pending() const { return pending_ && !Abandoned(); }

private:
    // The ad was handed to the network, and neither it nor the waiting overlay is on screen.
    bool Abandoned() const;

    std::shared_ptr<char> pending_;  // 1 once the ad was handed to the network
};
