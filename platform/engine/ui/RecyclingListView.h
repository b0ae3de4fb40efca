#pragma once
// A recycling list: `count` items in a column (vertical) or a row (horizontal), built by
// index on demand. The builder takes an item with NewItem(templateName), fills it and
// returns it (or null for no item). Item sizes along the list come from each built item's
// rect, or from fixedItemSize when set. Items not built yet count as defaultItemSize, or,
// when that is 0, as the first item built.
#include <functional>
#include <vector>

#include "platform/engine/ui/RecyclingView.h"

namespace engine {

class RecyclingListView : public RecyclingView {
public:
    enum class Orientation { Vertical, Horizontal };
    using ItemBuilder = std::function<GameObject*(RecyclingListView& list, int index)>;

    explicit RecyclingListView(Orientation orientation = Orientation::Vertical)
        : RecyclingView(orientation == Orientation::Vertical ? 1 : 0) {}

    float spacing = 0;
    float paddingStart = 0;  // before the first item (top or left)
    float paddingEnd = 0;
    float defaultItemSize = 0;
    float fixedItemSize = 0;     // > 0: every item has this size
    bool stretchItems = false;   // items fill the content across the list

    Orientation orientation() const { return axis() == 1 ? Orientation::Vertical : Orientation::Horizontal; }

    // Sets the count and builder, then shows the first items.
    void Init(int count, ItemBuilder builder);
    // A new count; resetPosition moves back to the first item. Shown items are rebuilt.
    void SetCount(int count, bool resetPosition = true);
    // Moves so that item `index` starts `offset` units after the view's start edge (clamped
    // to the scroll range; the index is clamped into the list, an empty list is ignored).
    void MoveToIndex(int index, float offset = 0, bool animated = false);

    // Item geometry along the list, content units from the content's start.
    float ItemStart(int index) const;
    float ItemSize(int index) const;
    // The item under a point at `offset` along the content (nearest one in gaps), -1 if empty.
    int IndexAtOffset(float offset) const;
    void SetItemSize(int index, float size);

protected:
    void UpdateShown() override;
    GameObject* CallBuilder(int index) override;
    // Sizes along the axis and across; virtual so the pager can make items view-sized.
    virtual float ForcedItemSize() const { return fixedItemSize; }

private:
    void EnsureStarts() const;
    void Place(GameObject* item, int index);
    float Measure(GameObject* item) const;

    ItemBuilder builder_;
    float UnbuiltSize() const;
    bool UnbuiltSizeIsGuess() const;
    void Measured(int index, float size);

    std::vector<float> sizes_;
    std::vector<bool> measured_;
    float firstBuiltSize_ = 0;
    mutable std::vector<float> starts_;  // starts_[i] = start of item i; starts_[count] = end
    mutable bool startsDirty_ = true;
};

}  // namespace engine
