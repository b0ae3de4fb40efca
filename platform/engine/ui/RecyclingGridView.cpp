/*
 * Lays out equal cells in rows and builds the rows that meet the view plus cacheExtent. Init ends
 * in SetCount, which empties the view and scrolls; the scroll ends in UpdateShown, which works out
 * the row range, passes it to KeepRange and places the shown items. Positions come from arithmetic
 * on the index, so nothing is measured.
 */
#include "platform/engine/ui/RecyclingGridView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ScrollRect.h"

namespace engine {

void RecyclingGridView::Init(int count, ItemBuilder builder) {
    builder_ = std::move(builder);
    PrepareContent();
    MarkInitialized();
    SetCount(count, true);
}

void RecyclingGridView::SetCount(int count, bool resetPosition) {
    SetCountValue(std::max(0, count));
    RecycleAll();
    // Must come before ScrollTo, which clamps against the content length.
    SetContentLength(ContentLength());
    ScrollTo(resetPosition ? 0 : scrollOffset(), false);
}

int RecyclingGridView::ColumnCount() const {
    if (columns > 0) return columns;
    RectTransform* c = content();
    float width = c ? c->size().x - paddingLeft - paddingRight : 0;
    float stride = cellSize.x + spacing.x;
    if (stride <= 0) return 1;
    // The last column needs no spacing after it, so one spacing is added to the width: 620 with
    // cells of 200 and spacing 10 gives 630 / 210 = 3. The 0.001 absorbs float rounding, and the
    // minimum of 1 keeps divisions by the column count valid.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / stride)));
}

int RecyclingGridView::RowCount() const {
    int cols = ColumnCount();
    // Rounds up: 10 items in 3 columns take 4 rows.
    return (count() + cols - 1) / cols;
}

float RecyclingGridView::ContentLength() const {
    int rows = RowCount();
    float body = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    return paddingTop + body + paddingBottom;
}

void RecyclingGridView::MoveToIndex(int index, float, float offsetY, bool animated) {
    if (count() == 0 || !initialized()) return;
    index = std::clamp(index, 0, count() - 1);
    ScrollTo(RowStart(index / ColumnCount()) - offsetY, animated);
}

GameObject* RecyclingGridView::CallBuilder(int index) {
    if (!builder_) return nullptr;
    int cols = ColumnCount();
    return builder_(*this, index, index / cols, index % cols);
}

void RecyclingGridView::CellOf(int index, int& row, int& column) const {
    int cols = ColumnCount();
    row = index / cols;
    column = index % cols;
}

void RecyclingGridView::Place(GameObject* item, int index) {
    RectTransform* rt = item->rectTransform();
    RectTransform* c = content();
    if (!rt || !c) return;
    int cols = ColumnCount();
    int row = index / cols, col = index % cols;
    float left = paddingLeft;
    if (centerColumns) {
        float used = cols * cellSize.x + (cols - 1) * spacing.x;
        float room = c->size().x - paddingLeft - paddingRight;
        left += std::max(0.0f, (room - used) * 0.5f);
    }
    Vector2 pivot = rt->pivot();
    // Rows run down from the top-left anchor, hence the negative y; the pivot terms move from the
    // cell's corner to the item's pivot.
    Vector2 pos{left + col * (cellSize.x + spacing.x) + cellSize.x * pivot.x,
                -(RowStart(row) + cellSize.y * (1 - pivot.y))};
    if (rt->anchorMin() != Vector2{0, 1} || rt->anchorMax() != Vector2{0, 1}) rt->SetAnchors({0, 1}, {0, 1});
    if (pos != rt->anchoredPosition()) rt->set_anchoredPosition(pos);
}

void RecyclingGridView::UpdateShown() {
    if (!initialized() || !content()) return;
    SetContentLength(ContentLength());
    int rows = RowCount();
    int cols = ColumnCount();
    float stride = cellSize.y + spacing.y;
    float from = scrollOffset() - cacheExtent - paddingTop;
    float to = scrollOffset() + viewLength() + cacheExtent - paddingTop;
    int firstRow = 0, lastRow = -1;
    if (rows > 0 && stride > 0) {
        // With cells of 200 and spacing 10, from = 205 is in the gap after row 0 and gives row 1;
        // to = 420 gives row 1 as the last, since row 2 only starts there.
        firstRow = std::clamp(static_cast<int>(std::floor((from + spacing.y) / stride)), 0, rows - 1);
        lastRow = std::clamp(static_cast<int>(std::ceil(to / stride)) - 1, firstRow, rows - 1);
    }
    int first = firstRow * cols;
    // The last row may be partly filled. With no rows this is -1, and KeepRange(0, -1) recycles
    // everything and builds nothing.
    int last = std::min(count() - 1, (lastRow + 1) * cols - 1);
    KeepRange(first, last);
    for (auto& [index, ref] : shown())
        if (GameObject* go = ref.get()) Place(go, index);
}

}  // namespace engine
