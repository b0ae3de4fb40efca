#pragma once
// The knife shop's seven pages, one per category, in a horizontal pager that snaps. At the
// end of a drag (on the pager or forwarded from a page's grid) it picks the page to settle
// on: a slow release stays on the nearest page, a fling of 50 or more moves by its side.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class RecyclingListView;
class SnapPager;
}  // namespace engine

class PageScrollViewManager : public engine::Behaviour {
public:
    static constexpr int PageCount = 7;
    static constexpr float kSnapThreshold = 99999;

    engine::Ref<engine::SnapPager> listView;

    void OnEnable() override;
    void OnDisable() override;

    void LoadData();
    void SetCategory(int category);
    void SetScrolledSelectedPos() { _isScrolledSelectedPos = true; }
    engine::GameObject* OnGetItemByIndex(engine::RecyclingListView& list, int pageIndex);
    void OnSnapNearestChanged(int nearest);
    void OnEndDrag();

    bool isScrolledSelectedPos() const { return _isScrolledSelectedPos; }

private:
    bool _isScrolledSelectedPos = false;
    int _nearestListener = 0;
    int _endDragListener = 0;
};
