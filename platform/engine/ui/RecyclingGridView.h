#pragma once
// A recycling grid scrolling vertically: `count` cells in rows of `columns` (0: as many
// columns of cellSize as the width allows), built on demand by index, row and column.
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/ui/RecyclingView.h"

namespace engine {

class RecyclingGridView : public RecyclingView {
public:
    using ItemBuilder = std::function<GameObject*(RecyclingGridView& grid, int index, int row, int column)>;

    RecyclingGridView() : RecyclingView(1) {}

    int columns = 0;
    Vector2 cellSize{200, 200};
    Vector2 spacing{0, 0};
    float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
    bool centerColumns = true;  // the columns are centred in the width left by the padding

    void Init(int count, ItemBuilder builder);
    void SetCount(int count, bool resetPosition = true);
    // Moves the row of item `index` to the view's top, offsetY below it (clamped; an empty
    // grid is ignored, the index is clamped into the grid). offsetX is accepted for callers
    // that pass one; the grid does not scroll horizontally.
    void MoveToIndex(int index, float offsetX = 0, float offsetY = 0, bool animated = false);

    int ColumnCount() const;
    int RowCount() const;
    float RowStart(int row) const { return paddingTop + row * (cellSize.y + spacing.y); }

protected:
    void UpdateShown() override;
    GameObject* CallBuilder(int index) override;
    void CellOf(int index, int& row, int& column) const override;

private:
    void Place(GameObject* item, int index);
    float ContentLength() const;

    ItemBuilder builder_;
};

}  // namespace engine
