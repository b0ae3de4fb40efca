#pragma once
// One page of the knife shop: a scrolling grid of the cells of one category.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class RecyclingGridView;
}  // namespace engine

class ShopScrollViewManager : public engine::Behaviour {
public:
    engine::Ref<engine::RecyclingGridView> grid;

    // The cell template of a category index (apple cells for 0 to 2).
    static const char* TemplateOf(int categoryIndex);

    void LoadData(int categoryIndex);
    engine::GameObject* OnGetItemByRowColumn(engine::RecyclingGridView& view, int index, int row, int column);
    void SetSelectedItem(int index);

    int categoryIndex() const { return _categoryIndex; }
    int totalCount() const { return _totalCount; }

private:
    int _categoryIndex = 0;
    int _totalCount = 0;
};
