/*
 * Feeds the recycling grid from a filtered copy of the games. SetData stores the copy before it
 * touches the grid, because the grid asks for tiles by index through Provide, which reads that
 * copy.
 */
#include "CrossPromotion/MoreGamesScrollViewController.h"

#include "CrossPromotion/MoreGameItemNew.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RecyclingGridView.h"

void MoreGamesScrollViewController::SetData(const std::vector<GameItem>& items) {
    _data.clear();
    for (const GameItem& item : items)
        if (item.packageName != engine::Device::AppIdentifier()) _data.push_back(item);
    if (!grid) return;
    const int count = static_cast<int>(_data.size());
    // The grid is initialised once, with a provider that reads _data at the time of each call.
    // Later lists therefore need just a new count and a redraw of the shown tiles, even when the
    // count is unchanged.
    if (grid->initialized()) {
        grid->SetCount(count, true);
        grid->RefreshShownItems();
        return;
    }
    engine::Ref<MoreGamesScrollViewController> self(this);
    grid->Init(count, [self](engine::RecyclingGridView&, int index, int, int) -> engine::GameObject* {
        return self ? self->Provide(index) : nullptr;
    });
}

engine::GameObject* MoreGamesScrollViewController::Provide(int index) {
    // An index outside the current list gets no tile.
    if (index < 0 || index >= static_cast<int>(_data.size())) return nullptr;
    engine::GameObject* tile = grid->NewItem(MoreGameItemNew::kTemplate);
    if (!tile) return nullptr;
    if (auto* item = tile->GetComponent<MoreGameItemNew>()) item->SetupItem(_data[static_cast<size_t>(index)]);
    return tile;
}
