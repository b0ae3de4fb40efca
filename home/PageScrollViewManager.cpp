/*
 * Feeds the shop's pager with category pages and decides where a drag ends. LoadData sets the
 * pager up on its first call and only renews the page count later; the pager gets its pages from
 * OnGetItemByIndex. While the component is enabled, one listener turns the nearest page into the
 * selected category and another picks the snap target after a drag. To open on the equipped knife,
 * SetScrolledSelectedPos must be called before that knife's page is built.
 */
#include "home/PageScrollViewManager.h"

#include "core/GameManager.h"
#include "home/ShopMenu.h"
#include "home/ShopScrollViewManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/SnapPager.h"

void PageScrollViewManager::OnEnable() {
    if (!listView) return;
    engine::Ref<PageScrollViewManager> self(this);
    // The returned handles are kept, because OnDisable needs them to remove exactly these two
    // listeners.
    _nearestListener = listView->onNearestChanged.AddListener([self](int nearest) {
        if (self) self->OnSnapNearestChanged(nearest);
    });
    _endDragListener = listView->onEndDrag.AddListener([self](int) {
        if (self) self->OnEndDrag();
    });
}

void PageScrollViewManager::OnDisable() {
    if (!listView) return;
    listView->onNearestChanged.RemoveListener(_nearestListener);
    listView->onEndDrag.RemoveListener(_endDragListener);
}

void PageScrollViewManager::LoadData() {
    if (!listView) return;
    if (!listView->initialized()) {
        listView->snapVelocityThreshold = kSnapThreshold;
        // The end of a drag is decided here, for the pager's own drags and the forwarded ones.
        listView->applyEndDragRule = false;
        engine::Ref<PageScrollViewManager> self(this);
        listView->Init(PageCount, [self](engine::RecyclingListView& list, int page) {
            return self ? self->OnGetItemByIndex(list, page) : nullptr;
        });
        return;
    }
    // Setting the count rebuilds the shown pages; a second rebuild would reset the grid
    // that was just scrolled to the equipped knife.
    listView->SetCount(PageCount);
}

void PageScrollViewManager::SetCategory(int category) {
    if (listView) listView->SetSnapTarget(category);
}

engine::GameObject* PageScrollViewManager::OnGetItemByIndex(engine::RecyclingListView& list, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= PageCount) return nullptr;
    engine::GameObject* page = list.NewItem("Page");
    if (!page) return nullptr;
    auto* grid = page->GetComponentInChildren<ShopScrollViewManager>();
    if (!grid) return page;
    grid->LoadData(pageIndex);
    // The flag is spent by the first build of the equipped knife's page, so building that page
    // again does not scroll to the knife a second time.
    if (pageIndex == GameManager::SelectedKnifeCategory() && _isScrolledSelectedPos) {
        _isScrolledSelectedPos = false;
        grid->SetSelectedItem(GameManager::SelectedKnifeIndex());
    }
    return page;
}

void PageScrollViewManager::OnSnapNearestChanged(int) {
    if (!listView) return;
    const int i = listView->NearestIndex();
    if (i < 0 || i >= PageCount) return;
    engine::Log::Infof("curNearestItemIndex: {}", i);
    GameManager::set_SelectedCategory(i);
    if (ShopMenu* shop = ShopMenu::Instance()) shop->UpdateCategoryTxt();
}

void PageScrollViewManager::OnEndDrag() {
    if (!listView) return;
    const int i = listView->NearestIndex();
    // With no nearest page, or one that is not shown, there is nothing to measure the fling
    // against, so the snap data is cleared instead.
    if (i < 0 || !listView->GetShownItem(i)) {
        listView->ClearSnapData();
        return;
    }
    listView->SetSnapTarget(engine::SnapPager::EndDragTarget(i, listView->velocity().x, listView->PageLeftInView(i)));
}
