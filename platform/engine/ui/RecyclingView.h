#pragma once
// Common part of the recycling list, grid and pager: a ScrollRect (on the same object) whose
// content holds only the items near the view. Items come from named templates through
// NewItem, called by the view's item builder; an item that leaves the view is deactivated
// and kept for the next NewItem of its template, and its OnDisable/OnEnable run each time.
//
// Items are identified by index; a builder that captures data at bind time should re-read
// it through the index when the item is tapped (the same object serves other indices later).
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {

class ScrollRect;

// Added to every item a recycling view creates.
class ListViewItem : public Behaviour {
public:
    int itemIndex() const { return index_; }
    int row() const { return row_; }
    int column() const { return column_; }
    const std::string& templateName() const { return template_; }

private:
    friend class RecyclingView;
    int index_ = -1;
    int row_ = 0;
    int column_ = 0;
    std::string template_;
};

class RecyclingView : public Behaviour {
public:
    ScrollRect* scrollRect() const;
    RectTransform* content() const;

    // A template for NewItem; names not set here are looked up in the Prefab registry.
    void SetTemplate(const std::string& name, Prefab prefab);
    // An item of the template, active under the content: a kept one when there is one.
    // Null when the template is unknown.
    GameObject* NewItem(const std::string& templateName);

    bool initialized() const { return initialized_; }
    int count() const { return count_; }
    // Builds every shown item again (the builder may pick other templates).
    void RefreshShownItems();
    void RefreshItem(int index);
    GameObject* GetShownItem(int index) const;
    std::vector<int> ShownIndices() const;
    int shownItemCount() const { return static_cast<int>(shown_.size()); }
    // Items made so far and items waiting for reuse (for tests and benchmarks).
    int createdItemCount() const { return created_; }
    int pooledItemCount() const;
    void StopMovement();
    bool moving() const { return animating_; }

    // Distance kept alive beyond each edge of the view, in content units.
    float cacheExtent = 0;
    // Seconds an animated move takes to settle, roughly.
    float moveSmoothTime = 0.12f;

    void LateUpdate() override;
    void OnDestroy() override;

    // Scroll position along the scrolling axis: content units from the content's start (top
    // or left) to the view's start.
    float scrollOffset() const;
    void set_scrollOffset(float offset);
    float viewLength() const;
    float maxScrollOffset() const { return std::max(0.0f, contentLength_ - viewLength()); }

protected:
    // axis: 0 scrolls horizontally, 1 vertically.
    explicit RecyclingView(int axis) : axis_(axis) {}
    int axis() const { return axis_; }

    // Makes the content start at the view's start edge and sets its length.
    void PrepareContent();
    void SetContentLength(float length);
    float contentLength() const { return contentLength_; }
    void SetCountValue(int count) { count_ = count; }
    void MarkInitialized();
    // Moves the view start to `offset` (clamped), at once or animated.
    void ScrollTo(float offset, bool animated);

    // Rebuilds the set of shown items for the current scroll position.
    virtual void UpdateShown() = 0;
    // Calls the derived builder for index; returns the item it gave (null for none).
    virtual GameObject* CallBuilder(int index) = 0;
    // Row and column of an index, recorded on its ListViewItem.
    virtual void CellOf(int index, int& row, int& column) const {
        row = index;
        column = 0;
    }

    // Shown items: builds the missing ones, recycles the ones outside [first, last].
    void KeepRange(int first, int last);
    GameObject* Build(int index);
    void Recycle(int index);
    void RecycleAll();
    ListViewItem* ItemInfo(GameObject* go) const;
    const std::map<int, Ref<GameObject>>& shown() const { return shown_; }

private:
    void Subscribe();
    void Pool(GameObject* go);
    Prefab TemplateFor(const std::string& name) const;

    int axis_;
    int count_ = 0;
    bool initialized_ = false;
    float contentLength_ = 0;
    std::map<int, Ref<GameObject>> shown_;
    std::unordered_map<std::string, Prefab> templates_;
    std::unordered_map<std::string, std::vector<Ref<GameObject>>> pool_;
    std::vector<Ref<GameObject>> taken_;  // handed out by NewItem during one build
    int created_ = 0;
    int listenerId_ = 0;
    Ref<ScrollRect> subscribed_;
    bool updating_ = false;
    bool animating_ = false;
    float animTarget_ = 0;
    float animVelocity_ = 0;
};

}  // namespace engine
