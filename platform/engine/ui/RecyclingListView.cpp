/*
 * Shows a run of items whose sizes may differ and are known only once built. Sizes live in sizes_,
 * starting as estimates; Measured replaces them and marks starts_ dirty, and EnsureStarts sums
 * them again on demand. UpdateShown picks a range from those starts, builds it, measures it and
 * repeats while sizes change, then places the items. Init and SetCount reach it through ScrollTo.
 */
#include "platform/engine/ui/RecyclingListView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

void RecyclingListView::Init(int count, ItemBuilder builder) {
    builder_ = std::move(builder);
    PrepareContent();
    MarkInitialized();
    SetCount(count, true);
}

void RecyclingListView::SetCount(int count, bool resetPosition) {
    count = std::max(0, count);
    SetCountValue(count);
    // All measured sizes are dropped, since an index may now stand for other data. firstBuiltSize_
    // is kept, so a size learned earlier serves as the estimate here.
    sizes_.assign(count, UnbuiltSize());
    measured_.assign(count, false);
    startsDirty_ = true;
    RecycleAll();
    EnsureStarts();
    // starts_ has one entry more than there are items, so back() is valid for an empty list too
    // and then equals paddingStart.
    SetContentLength(starts_.back() + paddingEnd);
    if (resetPosition) ScrollTo(0, false);
    else ScrollTo(scrollOffset(), false);
}

bool RecyclingListView::UnbuiltSizeIsGuess() const {
    return ForcedItemSize() <= 0 && defaultItemSize <= 0 && firstBuiltSize_ <= 0;
}

float RecyclingListView::UnbuiltSize() const {
    if (ForcedItemSize() > 0) return ForcedItemSize();
    if (defaultItemSize > 0) return defaultItemSize;
    // The 100 is a placeholder used until an item with a size above 0 has been measured.
    return firstBuiltSize_ > 0 ? firstBuiltSize_ : 100.0f;
}

void RecyclingListView::Measured(int index, float size) {
    if (!measured_[index] && defaultItemSize <= 0 && firstBuiltSize_ <= 0 && size > 0) {
        // The first item built stands in for the ones not built yet.
        firstBuiltSize_ = size;
        for (size_t i = 0; i < sizes_.size(); ++i)
            if (!measured_[i]) sizes_[i] = size;
        startsDirty_ = true;
    }
    // From here on a later first-size estimate no longer overwrites this entry.
    measured_[index] = true;
    if (sizes_[index] != size) {
        sizes_[index] = size;
        startsDirty_ = true;
    }
}

void RecyclingListView::EnsureStarts() const {
    // The size test also catches the first call, when starts_ is still empty.
    if (!startsDirty_ && starts_.size() == sizes_.size() + 1) return;
    starts_.resize(sizes_.size() + 1);
    float pos = paddingStart;
    for (size_t i = 0; i < sizes_.size(); ++i) {
        starts_[i] = pos;
        // Spacing goes between items, not after the last: sizes 100, 100, 100 with spacing 10 give
        // starts 0, 110, 220 and end 320.
        pos += sizes_[i] + (i + 1 < sizes_.size() ? spacing : 0);
    }
    starts_.back() = pos;
    startsDirty_ = false;
}

float RecyclingListView::ItemStart(int index) const {
    EnsureStarts();
    if (index < 0 || index >= count()) return 0;
    return starts_[index];
}

float RecyclingListView::ItemSize(int index) const {
    return index >= 0 && index < count() ? sizes_[index] : 0;
}

void RecyclingListView::SetItemSize(int index, float size) {
    if (index < 0 || index >= count() || size < 0) return;
    // Moves nothing by itself: the starts become dirty and the next UpdateShown lays the items
    // out. An item that is shown then is measured again, and that result replaces this size.
    Measured(index, size);
}

int RecyclingListView::IndexAtOffset(float offset) const {
    if (count() == 0) return -1;
    EnsureStarts();
    // The end entry is left out of the search. Offsets before the first item give 0, those past
    // the last start give the last item. With starts 0 and 110 and size 100, offset 103 stays with
    // item 0, while 107 is nearer to item 1.
    auto it = std::upper_bound(starts_.begin(), starts_.end() - 1, offset);
    int i = static_cast<int>(it - starts_.begin()) - 1;
    if (i < 0) return 0;
    if (i >= count() - 1) return count() - 1;
    // In the gap after item i: the nearer of i and i + 1.
    float end = starts_[i] + sizes_[i];
    if (offset > end && offset - end > starts_[i + 1] - offset) return i + 1;
    return i;
}

void RecyclingListView::MoveToIndex(int index, float offset, bool animated) {
    if (count() == 0 || !initialized()) return;
    index = std::clamp(index, 0, count() - 1);
    ScrollTo(ItemStart(index) - offset, animated);
}

GameObject* RecyclingListView::CallBuilder(int index) { return builder_ ? builder_(*this, index) : nullptr; }

float RecyclingListView::Measure(GameObject* item) const {
    if (ForcedItemSize() > 0) return ForcedItemSize();
    RectTransform* rt = item->rectTransform();
    if (!rt) return defaultItemSize;
    Vector2 size = rt->size();
    return axis() == 1 ? size.y : size.x;
}

void RecyclingListView::Place(GameObject* item, int index) {
    RectTransform* rt = item->rectTransform();
    if (!rt) return;
    auto at = [](Vector2& v, int a) -> float& { return a == 0 ? v.x : v.y; };
    int main = axis(), cross = 1 - axis();
    // Reads starts_ directly, so EnsureStarts must have run since the last size change;
    // UpdateShown sees to that.
    float start = starts_[index], size = sizes_[index];
    Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax(), pivot = rt->pivot();
    Vector2 pos = rt->anchoredPosition(), sizeDelta = rt->sizeDelta();
    // Vertical lists run down from the top edge, horizontal ones right from the left edge.
    bool fromTop = main == 1;
    at(aMin, main) = at(aMax, main) = fromTop ? 1.0f : 0.0f;
    // Converts the start edge to the pivot's position: start 110, size 100 and pivot.y 0.5 give y
    // = -160 in a vertical list.
    at(pos, main) = fromTop ? -start - size * (1 - pivot.y) : start + size * pivot.x;
    if (ForcedItemSize() > 0) at(sizeDelta, main) = size;
    if (stretchItems) {
        at(aMin, cross) = 0;
        at(aMax, cross) = 1;
        at(sizeDelta, cross) = 0;
        at(pos, cross) = 0;
    }
    if (aMin != rt->anchorMin() || aMax != rt->anchorMax()) rt->SetAnchors(aMin, aMax);
    if (sizeDelta != rt->sizeDelta()) rt->set_sizeDelta(sizeDelta);
    if (pos != rt->anchoredPosition()) rt->set_anchoredPosition(pos);
}

void RecyclingListView::UpdateShown() {
    if (!initialized() || !content()) return;
    // A fixed size (the pager's view width) may change with the screen.
    if (float forced = ForcedItemSize(); forced > 0 && !sizes_.empty() && sizes_.front() != forced) {
        // Items not built yet change too, so the starts and content length are right for the whole
        // list.
        sizes_.assign(sizes_.size(), forced);
        startsDirty_ = true;
    }
    // Without a default size, the first item is built alone to learn one.
    if (count() > 0 && UnbuiltSizeIsGuess()) {
        int first = std::max(0, IndexAtOffset(scrollOffset()));
        // Keeping a single item avoids filling the view on the strength of the placeholder size,
        // which could build far too many items.
        KeepRange(first, first);
        if (GameObject* go = GetShownItem(first)) Measured(first, Measure(go));
    }
    // Newly measured items can move the visible range; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        EnsureStarts();
        float from = scrollOffset() - cacheExtent;
        float to = scrollOffset() + viewLength() + cacheExtent;
        int first = count(), last = -1;
        if (count() > 0) {
            first = std::max(0, IndexAtOffset(from));
            // IndexAtOffset returns the nearest item, which may end before the range; such an item
            // is skipped unless it is the last.
            if (starts_[first] + sizes_[first] < from && first + 1 < count()) ++first;
            last = first;
            while (last + 1 < count() && starts_[last + 1] < to) ++last;
        }
        KeepRange(first, last);
        for (auto& [index, ref] : shown())
            if (GameObject* go = ref.get()) Measured(index, Measure(go));
        // Read before EnsureStarts, which clears the flag.
        bool changed = startsDirty_;
        EnsureStarts();
        SetContentLength(starts_.back() + paddingEnd);
        if (!changed) break;
    }
    // Placed after the rounds, when the starts are final for this update.
    for (auto& [index, ref] : shown())
        if (GameObject* go = ref.get()) Place(go, index);
}

}  // namespace engine
