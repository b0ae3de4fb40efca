#pragma once
// The reward chain's notices: every cell refreshes (UpdateItem), the home screen refreshes
// its badge (RemainingClaimItemInDailyRewardTimeBased). Listeners subscribe when enabled,
// keyed by themselves.
#include "core/containers/MulticastEvent.h"

class DailyRewardTimeBasedEvent {
public:
    static inline MulticastEvent<> UpdateItem;
    static inline MulticastEvent<> RemainingClaimItemInDailyRewardTimeBased;

    static void InvokeUpdateItem() { UpdateItem.Raise(); }
    static void InvokeRemainingClaimItemInDailyRewardTimeBased() { RemainingClaimItemInDailyRewardTimeBased.Raise(); }
};
