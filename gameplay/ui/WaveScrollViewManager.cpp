/*
 * Feeds the wave map's recycling list with cells and scrolls it near the current wave whenever the
 * map is shown.
 */
#include "gameplay/ui/WaveScrollViewManager.h"

#include "core/GameData.h"
#include "gameplay/ui/WaveListItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RecyclingListView.h"

void WaveScrollViewManager::Start() {
    if (!list) return;
    engine::Ref<WaveScrollViewManager> self(this);
    list->Init(totalDataCount, [self](engine::RecyclingListView& view, int index) -> engine::GameObject* {
        return self ? self->OnGetItemByIndex(view, index) : nullptr;
    });
    // OnEnable can run before Start, when the list is not yet initialised; this flag holds back
    // its jump until then.
    started_ = true;
    JumpToCurrent();
}

void WaveScrollViewManager::OnEnable() {
    if (started_) JumpToCurrent();
}

void WaveScrollViewManager::JumpToCurrent() {
    const int wave = GameData::Wave();
    // Indexes are one below wave numbers: wave 10 jumps to index 8, which is wave 9. Waves 1 and 2
    // go to the top.
    if (list) list->MoveToIndex(wave > 2 ? wave - 2 : 0);
}

engine::GameObject* WaveScrollViewManager::OnGetItemByIndex(engine::RecyclingListView& view, int index) {
    if (index < 0 || index >= totalDataCount) return nullptr;
    engine::GameObject* go = view.NewItem(kItemTemplate);
    WaveListItem* item = go ? go->GetComponent<WaveListItem>() : nullptr;
    if (item) item->SetItemData(index);
    return go;
}
