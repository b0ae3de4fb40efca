/*
 * Each cell turns a category, an index and a knife into what the player sees and what a tap does.
 * Setup stores the three and ends in UpdateBtn, which repaints from saved state; BtnClick equips
 * an owned knife and hands a locked one to the subclass's OnLockedTap. Cells do not call each
 * other: equipping a knife or earning an ad raises OnUpdateItemShop, and the enabled cells repaint
 * themselves. Ownership is looked up by index while equipping goes by knife name, so Setup must be
 * given the item that sits at that index of that category.
 */
#include "home/ShopItem.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/localization/Language.h"
#include "core/utils/Utils.h"
#include "home/DailyTaskMenu.h"
#include "home/KnifeDataScriptable.h"
#include "home/ShopEventHandler.h"
#include "home/ShopMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

std::string Progress(int done, int count) { return std::to_string(done) + "/" + std::to_string(count); }

const char* kInfoColour = "<color=#59EE00>";

}  // namespace

void ShopItem::Awake() { FindKnifeParent(); }

// Equipping moves the picture's parent, not the picture itself. Awake and Setup both ask for it,
// and once found it is kept.
void ShopItem::FindKnifeParent() {
    if (_knifeParent || !knifeImage) return;
    if (engine::Transform* parent = knifeImage->transform()->parent())
        _knifeParent = engine::Ref<engine::RectTransform>(parent->gameObject()->rectTransform());
}

void ShopItem::Start() {
    engine::Ref<ShopItem> self(this);
    Utils::OnButtonPressed(button.get(), [self] {
        if (self) self->BtnClick();
    });
}

void ShopItem::OnEnable() { ShopEventHandler::OnUpdateItemShop.Add(this, &ShopItem::UpdateBtn); }
void ShopItem::OnDisable() { ShopEventHandler::OnUpdateItemShop.Remove(this); }

void ShopItem::Setup(int i, const std::string& categoryId, const KnifeItem& item) {
    _index = i;
    _categoryId = categoryId;
    _item = item;
    FindKnifeParent();
    if (knifeImage) knifeImage->set_sprite(item.sprite);
    UpdateBtn();
}

bool ShopItem::KnifeUnlock() const { return ShopMenu::GetKnifeUnlock(_categoryId, _index); }
// Passes false, so no collection notice goes out from here; the caller raises it when its other
// steps are done.
void ShopItem::set_KnifeUnlock(bool value) { ShopMenu::SetKnifeUnlock(_categoryId, _index, value, false); }

bool ShopItem::IsEquipped() const {
    return GameManager::SelectedKnife() == KnifeDataScriptable::KnifeName(_categoryId, _item.knifeId);
}

// An index of -1 means Setup has not run yet, so there is nothing to paint. AfterUpdate comes
// last, which lets a subclass adjust what was set here.
void ShopItem::UpdateBtn() {
    if (_index < 0) return;
    const bool owned = KnifeUnlock();
    if (equipText) equipText->gameObject()->SetActive(owned);
    if (text) {
        text->gameObject()->SetActive(!owned);
        if (!owned) text->set_text(ProgressText());
    }
    const bool equipped = IsEquipped();
    if (bgSelected) bgSelected->SetActive(equipped);
    if (bg) bg->SetActive(!equipped);
    if (_knifeParent) _knifeParent->set_anchoredPosition(equipped ? _selectedPos : _ogPosition);
    AfterUpdate();
}

void ShopItem::BtnClick() {
    if (_index < 0) return;
    if (KnifeUnlock()) {
        Equip();
        return;
    }
    OnLockedTap();
}

void ShopItem::Equip() {
    if (ShopMenu* shop = ShopMenu::Instance()) shop->EquipKnife(_categoryId, _item.knifeId);
    GameManager::set_SelectedKnifeIndex(_index);
    UpdateBtn();
    if (_knifeParent) {
        _knifeParent->set_anchoredPosition({_ogPosition.x, _ogPosition.y});
        engine::DOAnchorPos(_knifeParent.get(), _selectedPos, kDropSeconds).SetEase(engine::Ease::Linear);
    }
    // The cell of the knife equipped before finds that it no longer matches the selection and
    // drops its highlight.
    ShopEventHandler::InvokeOnUpdateItemShop();
}

// ---- apple ----

std::string ShopItemApple::ProgressText() { return std::to_string(_item.condition.count); }

// Having exactly the price is enough: with a price of 50, 49 apples are refused and 50 leave 0.
// Buying does not equip; the next tap does, because the knife is owned by then.
void ShopItemApple::OnLockedTap() {
    const int price = _item.condition.count;
    if (GameManager::Apple() < price) {
        if (GameManager* manager = GameManager::Instance()) manager->NotEnoughCoin();
        return;
    }
    GameManager::set_Apple(GameManager::Apple() - price);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::KnifeBuy, "KnifeBuy",
                                         KnifeDataScriptable::KnifeName(_categoryId, _item.knifeId));
    set_KnifeUnlock(true);
    DailyTaskMenu::Update(TaskIds::UnlockKnife);
    ShopEventHandler::InvokeOnUpdateCollection();
    UpdateBtn();
}

// ---- watch ad ----

std::string ShopItemWatchAd::ProgressText() {
    const std::string key = ShopMenu::WatchAdKey(_categoryId, _index);
    const int count = _item.condition.count;
    // The key counts down the ads still to watch and starts at the full count. With a count of 3
    // and 2 stored, the cell shows "1/3".
    if (!engine::PlayerPrefs::HasKey(key)) GameData::SetInt(key, count);
    return Progress(count - GameData::GetInt(key, count), count);
}

void ShopItemWatchAd::OnLockedTap() {
    if (!Utils::CheckInternet(true)) return;
    if (ShopMenu* shop = ShopMenu::Instance()) shop->RequestWatchAd(_categoryId, _index, _item.condition.count);
}

// Static, and told the knife by its arguments, because the cell that was tapped may show another
// knife by the time the ad ends.
void ShopItemWatchAd::OnAdWatched(const std::string& categoryId, int index, int count) {
    const std::string key = ShopMenu::WatchAdKey(categoryId, index);
    const int left = GameData::GetInt(key, count);
    // The ad just watched is the last one when 1 is left. A count of 3 goes to 2, then 1, and the
    // third ad unlocks the knife.
    if (left <= 1) {
        ShopMenu::SetKnifeUnlock(categoryId, index, true, true);
    } else {
        GameData::SetInt(key, left - 1);
    }
    ShopEventHandler::InvokeOnUpdateItemShop();
}

// ---- boss and challenge ----

void ShopItemInfo::Start() {
    ShopItem::Start();
    engine::Ref<ShopItemInfo> self(this);
    Utils::OnButtonPressed(infoBtn.get(), [self] {
        if (self) self->ToggleInfo();
    });
}

void ShopItemInfo::ToggleInfo() {
    if (!infoObj) return;
    const bool show = !infoObj->activeSelf();
    infoObj->SetActive(show);
    if (knifeImage) knifeImage->gameObject()->SetActive(!show);
}

// Every repaint closes the info panel and brings the picture back, so a recycled cell does not
// keep the panel its former knife had open.
void ShopItemInfo::AfterUpdate() {
    if (!KnifeUnlock() && infoText) infoText->set_text(InfoText());
    if (infoObj) infoObj->SetActive(false);
    if (knifeImage) knifeImage->gameObject()->SetActive(true);
}

std::string ShopItemBoss::ProgressText() {
    return Progress(GameData::GetInt(_item.condition.refId, 0), _item.condition.count);
}

std::string ShopItemBoss::InfoText() { return std::string(kInfoColour) + _item.condition.refName + "</color>"; }

// The stored value is a level that starts at 1, so the levels completed are one fewer: level 4 of
// 10 shows "3/10".
std::string ShopItemChallenge::ProgressText() {
    return Progress(GameData::GetInt(_item.condition.refId, 1) - 1, _item.condition.count);
}

std::string ShopItemChallenge::InfoText() {
    return Language::GetText(WordIDs::CompleteID) + "\n" + kInfoColour + _item.condition.refName + "</color>";
}
