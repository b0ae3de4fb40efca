/*
 * Drives recycled lists, grids and pagers through scrolling, dragging and count changes, and
 * checks which items exist, where the content sits and how many objects were created for it. A
 * view is made on the fixture's canvas, given its templates, then started with Init, whose builder
 * is asked for an item by index and takes it from the view with NewItem. Plain jumps are checked
 * at once, while drags, glides and queued taps need Step to run frames first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ui/DragForwarder.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/SnapPager.h"
#include "tests/engine/ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

// The lambda copies name and size, so the prefab can be instantiated after the arguments are gone,
// and a run of it builds a separate object.
Prefab RowPrefab(const std::string& name, Vector2 size) {
    return Prefab(name, [name, size] {
        GameObject* go = GameObject::CreateUI(name);
        go->rectTransform()->set_sizeDelta(size);
        go->AddComponent<Image>();
        return go;
    });
}

template <typename View>
View* MakeView(RectTransform* parent, Vector2 size, bool horizontal) {
    return ScrollRect::CreateView("View", parent, size, horizontal)->gameObject()->template AddComponent<View>();
}

// Looks at direct children and their own active flag, so a recycled row parked under the content
// but switched off is not counted.
int ActiveChildren(const RectTransform* content) {
    int n = 0;
    for (Transform* t : content->children()) n += t->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

float TopOf(GameObject* go) {
    Vector3 c[4];
    go->rectTransform()->GetWorldCorners(c);
    return c[1].y;
}

class ListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = MakeView<RecyclingListView>(canvas, {600, 1000}, false);
        list->SetTemplate("Row", RowPrefab("Row", {600, 100}));
        list->SetTemplate("Tall", RowPrefab("Tall", {600, 300}));
    }
    // The builder holds a pointer to the fixture, so it must not outlive the test. It sets the
    // name on every call because a reused row still carries the name of its previous index.
    RecyclingListView::ItemBuilder RowBuilder() {
        return [this](RecyclingListView& l, int index) {
            built.push_back(index);
            GameObject* row = l.NewItem("Row");
            row->set_name("Row " + std::to_string(index));
            return row;
        };
    }
    RecyclingListView* list = nullptr;
    std::vector<int> built;
};

// Walks down in jumps of 430, less than the 1000-unit view, so rows that stay and rows that are
// reused mix on every step.
TEST_F(ListTest, ThousandRowsKeepOnlyTheVisibleOnesAndReuseThem) {
    list->Init(1000, RowBuilder());
    Step();
    EXPECT_EQ(list->ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FLOAT_EQ(list->content()->size().y, 100000);

    int maxShown = 0;
    for (int k = 1; k <= 120; ++k) {
        list->set_scrollOffset(k * 430.0f);
        Step();
        maxShown = std::max(maxShown, list->shownItemCount());
        // Truncation gives the row at the view's top edge: at k = 1 the offset is 430, so row 4
        // leads, with 30 of its units hidden.
        int first = static_cast<int>(k * 430.0f / 100);
        ASSERT_EQ(list->ShownIndices().front(), first) << k;
        GameObject* row = list->GetShownItem(first);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name(), "Row " + std::to_string(first));
        EXPECT_EQ(row->GetComponent<ListViewItem>()->itemIndex(), first);
        // Row i sits at its place in the content: its top is i * 100 below the content top.
        EXPECT_NEAR(TopOf(row), TopOf(list->content()->gameObject()) - first * 100.0f, 0.01f);
    }
    // An uneven offset shows parts of two edge rows: 430 to 1430 touches rows 4 to 14, which is
    // eleven.
    EXPECT_LE(maxShown, 11);
    EXPECT_LE(list->createdItemCount(), 11);
    EXPECT_EQ(ActiveChildren(list->content()), list->shownItemCount());
    EXPECT_EQ(list->pooledItemCount() + list->shownItemCount(), list->createdItemCount());
}

TEST_F(ListTest, MoveToIndexClampsIntoTheListAndTheScrollRange) {
    list->Init(1000, RowBuilder());
    list->MoveToIndex(500);
    EXPECT_EQ(list->ShownIndices().front(), 500);
    // The second argument leaves that much space before the item: row 500 starts at 50000, so the
    // offset becomes 49750.
    list->MoveToIndex(500, 250);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 50000 - 250);
    // Two clamps apply. The index becomes 999, which starts at 99900, and the offset is then held
    // to content minus view, 100000 - 1000 = 99000.
    list->MoveToIndex(5000);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 99000);
    EXPECT_EQ(list->ShownIndices().back(), 999);
    list->MoveToIndex(-3);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);

    list->MoveToIndex(300, 0, true);
    Step(60);
    EXPECT_NEAR(list->scrollOffset(), 30000, 0.01f);
    EXPECT_FALSE(list->moving());

    list->SetCount(0);
    list->MoveToIndex(4);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(list->shownItemCount(), 0);
}

TEST_F(ListTest, SetCountAndRefreshRebuildTheShownRows) {
    list->Init(1000, RowBuilder());
    list->MoveToIndex(200);
    // Three rows make 300 units of content in a 1000-unit view, so nothing is left to scroll and
    // the old offset of 20000 has to fall to 0.
    list->SetCount(3);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(list->ShownIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list->content()->size().y, 300);
    EXPECT_EQ(ActiveChildren(list->content()), 3);

    built.clear();
    list->RefreshShownItems();
    EXPECT_EQ(built, (std::vector<int>{0, 1, 2}));
    EXPECT_LE(list->createdItemCount(), 11);
}

TEST_F(ListTest, ItemsMayDifferInTemplateAndSize) {
    list->spacing = 10;
    list->Init(50, [](RecyclingListView& l, int index) {
        // Both returns need the same type for the lambda's return type to be deduced, hence the
        // cast.
        if (index == 4) return static_cast<GameObject*>(nullptr);  // no row for this index
        return l.NewItem(index % 2 ? "Tall" : "Row");
    });
    EXPECT_FLOAT_EQ(list->ItemStart(3), 100 + 300 + 100 + 3 * 10);
    // Item 3 ends at 830, so index 4 falls inside the view: the null comes from the builder, not
    // from being scrolled away.
    EXPECT_EQ(list->GetShownItem(4), nullptr);
    EXPECT_EQ(list->GetShownItem(3)->GetComponent<ListViewItem>()->templateName(), "Tall");

    // Recycled rows go back to their own template.
    list->MoveToIndex(40);
    for (int i : list->ShownIndices())
        EXPECT_EQ(list->GetShownItem(i)->GetComponent<ListViewItem>()->templateName(), i % 2 ? "Tall" : "Row");
    EXPECT_EQ(list->IndexAtOffset(list->ItemStart(41) + 5), 41);
}

TEST_F(ListTest, DraggingTheListScrollsAndRecycles) {
    list->Init(1000, RowBuilder());
    Drag(At({0, -300}), At({0, 300}), 10);
    Step(120);
    // The finger travelled 600 units, so going beyond that shows the list kept moving after
    // release.
    EXPECT_GT(list->scrollOffset(), 600);
    EXPECT_EQ(list->ShownIndices().front(), static_cast<int>(list->scrollOffset() / 100));
    EXPECT_LE(list->createdItemCount(), 12);
}

TEST_F(ListTest, RowsOutsideTheViewDoNotTakeTaps) {
    int headerClicks = 0;
    // A header button just above the list, where row 0 overhangs after a small scroll.
    MakeButton("Header", canvas, {0, 550}, {600, 100}, &headerClicks);
    list->transform()->SetAsLastSibling();  // the list draws above the header
    list->Init(1000, RowBuilder());
    // Row 0 now reaches 50 units above the view's top edge at y = 500, into the header's 500 to
    // 600, so a tap at 520 falls within both rectangles.
    list->set_scrollOffset(50);
    Step();
    ASSERT_NE(list->GetShownItem(0), nullptr);
    InputSystem::PushTap(At({0, 520}));  // over row 0's hidden part
    Step();
    EXPECT_EQ(headerClicks, 1);
}

// ---- grid ----

TEST_F(UiTest, GridShowsVisibleRowsOfCells) {
    auto* grid = MakeView<RecyclingGridView>(canvas, {600, 1000}, false);
    grid->SetTemplate("Cell", RowPrefab("Cell", {180, 180}));
    grid->columns = 3;
    grid->cellSize = {200, 200};
    grid->spacing = {0, 50};
    std::set<std::pair<int, int>> cells;
    grid->Init(100, [&](RecyclingGridView& g, int index, int row, int column) {
        cells.insert({row, column});
        EXPECT_EQ(index, row * 3 + column);
        return g.NewItem("Cell");
    });
    // Rows of 250: rows 0..3 start inside the 1000-unit view.
    EXPECT_EQ(grid->shownItemCount(), 12);
    EXPECT_EQ(grid->RowCount(), 34);
    // Gaps lie between rows, so 34 rows have 33 of them: 6800 + 1650 = 8450.
    EXPECT_FLOAT_EQ(grid->content()->size().y, 34 * 200 + 33 * 50);
    EXPECT_TRUE(cells.count({3, 2}));
    ListViewItem* info = grid->GetShownItem(5)->GetComponent<ListViewItem>();
    EXPECT_EQ(info->row(), 1);
    EXPECT_EQ(info->column(), 2);

    // The grid scrolls to a whole row, so the first shown cell is 16 * 3 = 48, not 50.
    grid->MoveToIndex(50);  // row 16
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 16 * 250);
    EXPECT_EQ(grid->ShownIndices().front(), 48);
    grid->MoveToIndex(1000);
    EXPECT_FLOAT_EQ(grid->scrollOffset(), grid->maxScrollOffset());
    EXPECT_LE(grid->createdItemCount(), 15);
}

// ---- pager ----

struct EndDragCase {
    float vx, x;
    int expected;
};

TEST(SnapPagerRule, EndOfDragTable) {
    const int i = 3;
    // A vx of 50 already counts as a fling, while 49.9 does not. Positive vx steps back to page 2
    // unless x is negative, and negative vx steps on to page 4 unless x is positive; the
    // contradicting cases stay on 3.
    const EndDragCase cases[] = {
        {0, 0, 3},       {49.9f, 10, 3}, {-49.9f, -10, 3}, {49.9f, 0, 3},  // slower than a fling: i
        {50, 10, 2},     {50, 0, 2},     {50, -10, 3},                     // vx > 0
        {-50, 10, 3},    {-50, 0, 4},    {-50, -10, 4},                    // vx < 0
        {900, 0.0004f, 2}, {-900, -0.0004f, 4},                            // float noise counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapPager::EndDragTarget(i, c.vx, c.x), c.expected) << "vx " << c.vx << " x " << c.x;
}

class PagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pager = MakeView<SnapPager>(canvas, {1000, 800}, true);
        // The template is far smaller than the view, so a page that fills the view must have been
        // resized by the pager.
        pager->SetTemplate("Page", RowPrefab("Page", {10, 10}));
        pager->snapVelocityThreshold = 99999;
        // Listeners are attached before Init, so the report of the first page is recorded as well.
        pager->onEndDrag.AddListener([this](int t) { endTargets.push_back(t); });
        pager->onNearestChanged.AddListener([this](int n) { nearest.push_back(n); });
        pager->Init(7, [](RecyclingListView& l, int index) { return l.NewItem("Page"); });
        Step();
    }
    SnapPager* pager = nullptr;
    std::vector<int> endTargets, nearest;
};

TEST_F(PagerTest, PagesFillTheView) {
    EXPECT_EQ(pager->ShownIndices(), (std::vector<int>{0}));
    EXPECT_EQ(pager->GetShownItem(0)->rectTransform()->size(), Vector2(1000, 800));
    EXPECT_FLOAT_EQ(pager->PageLeftInView(0), 0);
    EXPECT_EQ(nearest, (std::vector<int>{0}));
}

TEST_F(PagerTest, QuickSwipeGoesToTheNextPage) {
    Drag(At({300, 0}), At({0, 0}), 5);  // fast, leftwards
    // The drag covers 300 of 1000 units, so page 0 is still the nearest; the speed makes the
    // target 1.
    ASSERT_EQ(endTargets, (std::vector<int>{1}));
    Step(60);
    EXPECT_FLOAT_EQ(pager->scrollOffset(), 1000);
    EXPECT_EQ(pager->NearestIndex(), 1);
    EXPECT_EQ(nearest.back(), 1);
    EXPECT_EQ(pager->velocity(), Vector2());
}

TEST_F(PagerTest, SlowDragSettlesOnTheNearestPage) {
    pager->MoveToIndex(2);
    // The last argument keeps the pointer down. Holding for 60 frames lets the drag speed die
    // away, so the release is judged by position: 300 of 1000 units leaves page 2 nearest.
    Drag(At({300, 0}), At({0, 0}), 5, false);  // 300 left, then hold still
    Step(60);
    InputSystem::PushPointerUp(At({0, 0}));
    Step();
    ASSERT_EQ(endTargets, (std::vector<int>{2}));
    Step(60);
    EXPECT_FLOAT_EQ(pager->scrollOffset(), 2000);
}

TEST_F(PagerTest, FlingPastTheFirstPageIsClamped) {
    Drag(At({0, 0}), At({300, 0}), 5);  // rightwards on page 0: target -1
    // The clamp comes before the event, so the listener is not told -1.
    ASSERT_EQ(endTargets, (std::vector<int>{0}));
    Step(90);
    EXPECT_FLOAT_EQ(pager->scrollOffset(), 0);
}

TEST_F(PagerTest, SnapTargetGlidesThere) {
    pager->SetSnapTarget(5);
    Step(90);
    EXPECT_FLOAT_EQ(pager->scrollOffset(), 5000);
    EXPECT_EQ(pager->NearestIndex(), 5);
    pager->SetSnapTarget(12);
    EXPECT_EQ(pager->snapTarget(), 6);
}

// ---- drag forwarding ----

TEST_F(UiTest, DragForwarderHandsSidewaysDragsToThePager) {
    auto* pager = MakeView<SnapPager>(canvas, {1000, 800}, true);
    pager->snapVelocityThreshold = 99999;
    // A page holds a vertically scrolling grid that covers it, so a sideways drag starts on the
    // grid and has to be handed up to the pager.
    pager->SetTemplate("Page", Prefab("Page", [] {
        GameObject* page = GameObject::CreateUI("Page");
        RectTransform* gridRt = GameObject::CreateUI("Grid", page->transform())->rectTransform();
        gridRt->Stretch();
        gridRt->gameObject()->AddComponent<Image>();
        auto* scroll = gridRt->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->set_content(GameObject::CreateUI("Content", gridRt)->rectTransform());
        auto* grid = gridRt->gameObject()->AddComponent<RecyclingGridView>();
        grid->SetTemplate("Cell", RowPrefab("Cell", {200, 200}));
        grid->columns = 4;
        grid->cellSize = {250, 250};
        gridRt->gameObject()->AddComponent<DragForwarder>();
        return page;
    }));
    pager->Init(3, [](RecyclingListView& l, int index) {
        GameObject* page = l.NewItem("Page");
        // Pages can be reused, so the grid is looked up and started again on every build.
        auto* grid = page->transform()->Find("Grid")->gameObject()->GetComponent<RecyclingGridView>();
        grid->Init(40, [](RecyclingGridView& g, int, int, int) { return g.NewItem("Cell"); });
        return page;
    });
    Step();
    auto* grid = pager->GetShownItem(0)->transform()->Find("Grid")->gameObject()->GetComponent<RecyclingGridView>();
    int forwardedEnds = 0;
    grid->GetComponent<DragForwarder>()->onEndDrag.AddListener([&] { ++forwardedEnds; });
    std::vector<int> pagerEnds;
    pager->onEndDrag.AddListener([&](int t) { pagerEnds.push_back(t); });

    // Mostly sideways: the pager moves, the grid does not.
    Drag(At({300, 0}), At({0, 40}), 5);
    EXPECT_EQ(forwardedEnds, 1);
    EXPECT_EQ(pagerEnds, (std::vector<int>{1}));
    // Checked before the pager settles, because page 0 may be recycled once it is out of view.
    EXPECT_FLOAT_EQ(grid->scrollOffset(), 0);
    Step(60);
    EXPECT_FLOAT_EQ(pager->scrollOffset(), 1000);

    // Mostly vertical on the second page: its grid scrolls, the pager stays.
    auto* grid1 = pager->GetShownItem(1)->transform()->Find("Grid")->gameObject()->GetComponent<RecyclingGridView>();
    Drag(At({0, -300}), At({40, 200}), 5);
    Step(30);
    EXPECT_GT(grid1->scrollOffset(), 300);
    EXPECT_FLOAT_EQ(pager->scrollOffset(), 1000);
    EXPECT_EQ(pagerEnds.size(), 1u);
}

}  // namespace
