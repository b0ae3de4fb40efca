#pragma once
// Children in cells of cellSize, filled along startAxis from startCorner; the column (or row)
// count is fixed by the constraint or follows the available width (height).
#include "platform/engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    size_t SettingsHash() const override;

    // Cell counts for the current rect and child count.
    void CellCounts(int& columns, int& rows) const;

private:
    void SetCellsAlongAxis(int axis);
    int count() const { return static_cast<int>(children_.size()); }
};

}  // namespace engine
