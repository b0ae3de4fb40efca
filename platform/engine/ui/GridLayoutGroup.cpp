/*
 * Arranges children in a grid of equal cells and reports the space that grid needs. The vertical
 * input reads the rect's current width when the column count is free, so the width has to be set
 * before it runs. SetCellsAlongAxis likewise needs axis 0 first, which sets the sizes, and then
 * axis 1, which asks CellCounts for the grid and places the cells.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/ui/LayoutHash.h"

namespace engine {

size_t GridLayoutGroup::SettingsHash() const {
    LayoutHash h;
    h.Add(static_cast<uint64_t>(LayoutGroup::SettingsHash())).Add(cellSize.x).Add(cellSize.y).Add(spacing.x).Add(spacing.y);
    h.Add(static_cast<int>(startCorner)).Add(static_cast<int>(startAxis)).Add(static_cast<int>(constraint)).Add(constraintCount);
    return h.value();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, so 7 children in 3 rows need 3 columns; the 0.001 keeps a quotient a hair
        // above a whole number from adding one.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count() / static_cast<float>(n) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a square: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count()))));
    }
    float pad = PaddingOf(0);
    // One spacing is taken off because n columns have n - 1 gaps: 3 cells of 100 with spacing 10
    // need 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count() / static_cast<float>(n) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        float width = rectTransform()->size().x;
        // One spacing is added since the last column needs no gap: width 320 without padding,
        // cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        int columns = std::max(1, static_cast<int>(std::floor((width - PaddingOf(0) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count() / static_cast<float>(columns)));
    }
    float space = PaddingOf(1) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
    Vector2 size = rectTransform()->size();
    int n = std::max(1, constraintCount);
    columns = rows = 1;
    auto fit = [](float available, float cell, float gap) {
        // Cells that take no room all fit, and the division is avoided; SetCellsAlongAxis later
        // limits the count to the children there are.
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        columns = n;
        if (count() > columns) rows = count() / columns + (count() % columns > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = n;
        if (count() > rows) columns = count() / rows + (count() % rows > 0 ? 1 : 0);
    } else {
        columns = fit(size.x - PaddingOf(0), cellSize.x, spacing.x);
        rows = fit(size.y - PaddingOf(1), cellSize.y, spacing.y);
    }
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // Sizes go on the horizontal pass, positions (which need both counts) on the vertical one.
    if (axis == 0) {
        for (RectTransform* child : children_) {
            SetChildAlongAxis(child, 0, 0, cellSize.x);
            SetChildAlongAxis(child, 1, 0, cellSize.y);
        }
        return;
    }
    // With no children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (children_.empty()) return;
    int columns, rows;
    CellCounts(columns, rows);
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // Counts only the cells in use, so 3 children in a 5-column grid are aligned as a block 3
        // wide.
        actualX = std::clamp(columns, 1, count());
        actualY = std::clamp(rows, 1, static_cast<int>(std::ceil(count() / static_cast<float>(perMainAxis))));
    } else {
        perMainAxis = rows;
        actualY = std::clamp(rows, 1, count());
        actualX = std::clamp(columns, 1, static_cast<int>(std::ceil(count() / static_cast<float>(perMainAxis))));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count(); ++i) {
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used cells: filling along rows of 3 columns, child index 5 moves from
        // column 2 to column 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children_[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(children_[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine
