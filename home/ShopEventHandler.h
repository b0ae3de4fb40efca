#pragma once
// The knife shop's notices: the owned list changed, a shop cell equipped a knife, a
// collection tile equipped a knife. Listeners subscribe when enabled, keyed by themselves.
#include "core/containers/MulticastEvent.h"

class ShopEventHandler {
public:
    static inline MulticastEvent<> OnUpdateCollection;
    static inline MulticastEvent<> OnUpdateItemShop;
    static inline MulticastEvent<> OnUpdateItemCollection;

    static void InvokeOnUpdateCollection() { OnUpdateCollection.Raise(); }
    static void InvokeOnUpdateItemShop() { OnUpdateItemShop.Raise(); }
    static void InvokeOnUpdateItemCollection() { OnUpdateItemCollection.Raise(); }
};
