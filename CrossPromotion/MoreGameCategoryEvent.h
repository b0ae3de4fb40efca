#pragma once
// From the category screen's tiles to the screen: an app tile or a category tile, by index.
#include "core/containers/MulticastEvent.h"

class MoreGameCategoryEvent {
public:
    static inline MulticastEvent<int> OnItemClick;
    static inline MulticastEvent<int> OnCategoryItemClick;

    static void InvokeOnItemClick(int index) { OnItemClick.Raise(index); }
    static void InvokeOnCategoryItemClick(int index) { OnCategoryItemClick.Raise(index); }
};
