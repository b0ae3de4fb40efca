/*
 * Fills a scrolling grid with the shop cells of one category. LoadData records the category and
 * its item count, then either sets the grid up with a cell callback or, once it is initialised,
 * resizes and redraws it. The grid asks for cells through OnGetItemByRowColumn, which reads the
 * recorded category, so LoadData must store both values before it touches the grid.
 */
#include "home/ShopScrollViewManager.h"

#include "home/KnifeDataScriptable.h"
#include "home/ShopItem.h"
#include "home/ShopMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RecyclingGridView.h"

const char* ShopScrollViewManager::TemplateOf(int categoryIndex) {
    switch (categoryIndex) {
        case 0:
        case 1:
        case 2: return "ShopItemApple";
        case 3: return "ShopItemWatchAd";
        case 4: return "ShopItemBoss";
        case 5: return "ShopItemChallenge";
        default: return "ShopItemArrow";
    }
}

void ShopScrollViewManager::LoadData(int categoryIndex) {
    _categoryIndex = categoryIndex;
    ShopMenu* shop = ShopMenu::Instance();
    const KnifeCategory* category = shop ? shop->Category(categoryIndex) : nullptr;
    _totalCount = category ? static_cast<int>(category->items.size()) : 0;
    if (!grid) return;
    // The callback is installed on the first load and serves later categories too, because it
    // reads _categoryIndex when called instead of capturing it.
    if (!grid->initialized()) {
        engine::Ref<ShopScrollViewManager> self(this);
        grid->Init(_totalCount, [self](engine::RecyclingGridView& view, int index, int row, int column) {
            return self ? self->OnGetItemByRowColumn(view, index, row, column) : nullptr;
        });
        return;
    }
    grid->SetCount(_totalCount);
    grid->RefreshShownItems();
}

engine::GameObject* ShopScrollViewManager::OnGetItemByRowColumn(engine::RecyclingGridView& view, int index, int, int) {
    if (index < 0 || index >= _totalCount) return nullptr;
    ShopMenu* shop = ShopMenu::Instance();
    const KnifeCategory* category = shop ? shop->Category(_categoryIndex) : nullptr;
    // The category is looked up afresh here, so the index is checked against its present size as
    // well as the count LoadData stored.
    if (!category || index >= static_cast<int>(category->items.size())) return nullptr;
    engine::GameObject* cell = view.NewItem(TemplateOf(_categoryIndex));
    if (!cell) return nullptr;
    if (auto* item = cell->GetComponent<ShopItem>())
        item->Setup(index, shop->CategoryId(_categoryIndex), category->items[static_cast<size_t>(index)]);
    return cell;
}

void ShopScrollViewManager::SetSelectedItem(int index) {
    if (grid) grid->MoveToIndex(index);
}
