#pragma once
// From a catalogue tile's play button to the more-games screen.
#include "CrossPromotion/MoreGameDataNew.h"
#include "core/containers/MulticastEvent.h"

class MoreGameEvent {
public:
    static inline MulticastEvent<const GameItem&> OnItemClick;

    static void InvokeOnItemClick(const GameItem& item) { OnItemClick.Raise(item); }
};
