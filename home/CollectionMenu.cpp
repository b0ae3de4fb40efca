/*
 * Fills a recycling grid with the owned knives and lets a tile equip its knife. ShowMenu takes the
 * living shop and sizes the grid, whose callback then dresses each tile it asks for through Setup
 * and SetBgImage. A tap equips through the shop, raises the update event for the enabled tiles,
 * passes the change to the wave and closes the screen. ShowMenu has to run first, since
 * collections() stays empty until the shop is stored.
 */
#include "home/CollectionMenu.h"

#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "core/utils/Utils.h"
#include "gameplay/wave/GamePlayManager.h"
#include "home/KnifeDataScriptable.h"
#include "home/ShopEventHandler.h"
#include "home/ShopMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingGridView.h"

namespace {

constexpr float kDropSeconds = 0.6f;

// An index outside the list gives null instead of reading past its end, so a category with no
// configured background is no error.
std::shared_ptr<engine::Sprite> At(const std::vector<std::shared_ptr<engine::Sprite>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// ---- tile ----

void CollectionItem::Awake() {
    // The tile moves the image's parent, not the image itself. Without a parent the reference
    // stays empty and UpdateBtn leaves the position alone.
    if (knifeImage && knifeImage->transform()->parent())
        _knifeParent = engine::Ref<engine::RectTransform>(knifeImage->transform()->parent()->gameObject()->rectTransform());
}

void CollectionItem::Start() {
    engine::Ref<CollectionItem> self(this);
    Utils::OnButtonPressed(equipBtn.get(), [self] {
        if (self) self->BtnClick();
    });
}

void CollectionItem::OnEnable() { ShopEventHandler::OnUpdateItemCollection.Add(this, &CollectionItem::UpdateBtn); }
void CollectionItem::OnDisable() { ShopEventHandler::OnUpdateItemCollection.Remove(this); }

void CollectionItem::Setup(int, const std::string& categoryId, const KnifeItem& item) {
    _categoryId = categoryId;
    _item = item;
    _set = true;
    // Setup may come before the parent is resolved; finding it here lets the UpdateBtn below place
    // the knife at once.
    if (!_knifeParent) Awake();
    if (knifeImage) knifeImage->set_sprite(item.sprite);
    UpdateBtn();
}

void CollectionItem::SetBgImage(const std::shared_ptr<engine::Sprite>& bgSprite,
                                const std::shared_ptr<engine::Sprite>& selected) {
    if (bg) bg->set_sprite(bgSprite);
    if (bgSelected) bgSelected->set_sprite(selected);
}

// Worked out from the selected knife on each call rather than remembered, so the answer stays
// right after another tile equips its own.
bool CollectionItem::IsEquipped() const {
    return GameManager::SelectedKnife() == KnifeDataScriptable::KnifeName(_categoryId, _item.knifeId);
}

void CollectionItem::UpdateBtn() {
    // The update event can reach a tile that has no knife yet; it has nothing to compare and is
    // left as it is.
    if (!_set) return;
    const bool equipped = IsEquipped();
    if (bgSelected) bgSelected->gameObject()->SetActive(equipped);
    if (bg) bg->gameObject()->SetActive(!equipped);
    if (_knifeParent) _knifeParent->set_anchoredPosition(equipped ? _selectedPos : _ogPosition);
}

void CollectionItem::BtnClick() {
    if (!_set) return;
    // The equip precedes both refreshes because IsEquipped reads the selected knife anew each
    // time.
    if (ShopMenu* shop = ShopMenu::Instance()) shop->EquipKnife(_categoryId, _item.knifeId);
    UpdateBtn();
    if (_knifeParent) {
        _knifeParent->set_anchoredPosition(_ogPosition);
        engine::DOAnchorPos(_knifeParent.get(), _selectedPos, kDropSeconds).SetEase(engine::Ease::Linear);
    }
    // Reaches every enabled tile, so the one that was equipped before can give up its highlight.
    ShopEventHandler::InvokeOnUpdateItemCollection();
    if (GamePlayManager* wave = GamePlayManager::Instance()) wave->SwitchKnife();
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
}

// ---- screen ----

void CollectionMenu::Start() {
    OnButtonPressed(closeBtn.get(), [] {
        if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
    });
}

const std::vector<KnifeCollection>& CollectionMenu::collections() const {
    // A static empty list, since the method returns a reference and needs something that outlives
    // the call when no shop lives.
    static const std::vector<KnifeCollection> none;
    return _collections ? _collections->knifeCollections : none;
}

void CollectionMenu::ShowMenu() {
    _collections = engine::Ref<ShopMenu>(ShopMenu::Instance());
    if (_collections) _collections->EnsureReady();
    const int count = static_cast<int>(collections().size());
    // Init hands over the callback once; later showings only pass the new count and redraw,
    // because knives may have been unlocked in between.
    if (grid && !grid->initialized()) {
        engine::Ref<CollectionMenu> self(this);
        grid->Init(count, [self](engine::RecyclingGridView& view, int index, int row, int column) {
            return self ? self->OnGetItemByRowColumn(view, index, row, column) : nullptr;
        });
    } else if (grid) {
        grid->SetCount(count);
        grid->RefreshShownItems();
    }
    const std::string selected = GameManager::SelectedKnife();
    // Stays -1 when the selected knife is not among those listed, and MoveToIndex is still called
    // with it.
    int index = -1;
    for (int i = 0; i < count; ++i) {
        const KnifeCollection& entry = collections()[static_cast<size_t>(i)];
        if (KnifeDataScriptable::KnifeName(entry.category, entry.knife.knifeId) == selected) {
            index = i;
            break;
        }
    }
    engine::Log::Infof("Selected index: {}", index);
    if (grid) grid->MoveToIndex(index);
}

engine::GameObject* CollectionMenu::OnGetItemByRowColumn(engine::RecyclingGridView& view, int index, int, int) {
    if (index < 0 || index >= static_cast<int>(collections().size())) return nullptr;
    // Copied: the tile keeps its knife while the list may be rebuilt by a later unlock.
    const KnifeCollection entry = collections()[static_cast<size_t>(index)];
    engine::GameObject* tile = view.NewItem("CollectionItem");
    if (!tile) return nullptr;
    if (auto* item = tile->GetComponent<CollectionItem>()) {
        item->Setup(index, entry.category, entry.knife);
        // The background follows the knife's category, not its place in the grid, so tiles of one
        // category look alike.
        item->SetBgImage(At(bgSprites, entry.categoryIndex), At(bgSelectedSprites, entry.categoryIndex));
    }
    return tile;
}
