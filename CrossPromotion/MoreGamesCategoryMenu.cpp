/*
 * Builds the app tiles from _moreGameCategoryData and turns a tap on one into an action. Start
 * subscribes to the click events and makes the first build; later OnEnable calls rebuild through
 * SetupUI. A tap comes back as an index into the card list the tiles were made from, so cards and
 * tiles must be renewed together. OnScroll and Update drive the pull-to-refresh, whose completion
 * runs SetupUI again.
 */
#include "CrossPromotion/MoreGamesCategoryMenu.h"

#include "CrossPromotion/CrossProUtils.h"
#include "CrossPromotion/ItemCategory.h"
#include "CrossPromotion/MoreGameCategoryEvent.h"
#include "CrossPromotion/MoreGames.h"
#include "CrossPromotion/PlayAndInstallMenu.h"
#include "CrossPromotion/StoreLinks.h"
#include "CrossPromotion/SwipeRefresh.h"
#include "core/utils/Utils.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/services/url/UrlOpener.h"

void MoreGamesCategoryMenu::Start() {
    if (backBtn) Utils::OnButtonPressed(backBtn.get(), [] {
            MoreGames* views = MoreGames::Instance();
            if (!views) return;
            views->currentMenu = engine::Ref<engine::GameObject>(views->GetCurrentMenu());
            CrossProUtils::CheckMenuTweenUI(views->currentMenu.get(), false);
        });
    if (playStore) Utils::OnButtonPressed(playStore.get(), [] { StoreLinks::OpenDeveloperPage(); });
    MoreGameCategoryEvent::OnItemClick.Add(this, &MoreGamesCategoryMenu::OnItemClick);
    MoreGameCategoryEvent::OnCategoryItemClick.Add(this, &MoreGamesCategoryMenu::OnCategoryItemClick);
    SetupUI();
    if (bgImage) CrossProUtils::SetGradient(bgImage->gameObject(), _moreGameCategoryData.bgColor);
    engine::Ref<MoreGamesCategoryMenu> self(this);
    if (scrollView) scrollView->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (self) self->OnScroll(p);
        });
    // Set after the first build, so an OnEnable that comes before Start does not build the tiles a
    // first time for nothing.
    _started = true;
}

void MoreGamesCategoryMenu::OnEnable() {
    if (_started) SetupUI();
}

void MoreGamesCategoryMenu::OnDestroy() {
    // The events live outside this object and were given its pointer, so both subscriptions must
    // end with it.
    MoreGameCategoryEvent::OnItemClick.Remove(this);
    MoreGameCategoryEvent::OnCategoryItemClick.Remove(this);
}

void MoreGamesCategoryMenu::Fill(engine::Transform* parent, const std::vector<ItemCategoryCard>& cards,
                                 bool isCategory) {
    if (!parent) return;
    for (engine::Transform* child : parent->children()) engine::Destroy(child->gameObject());
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].packageName == engine::Device::AppIdentifier()) continue;
        auto* tile = engine::Instantiate<ItemCategory>(moreGameCategoryItem, parent);
        if (!tile) continue;
        // The tile gets the card's place in the full list, counting the skipped card of this app,
        // because OnItemClick uses the same numbering. With cards A, this app, C, the tile of C
        // gets 2 and _itemCards[2] is C.
        tile->SetupItem(static_cast<int>(i), _moreGameCategoryData, isCategory);
        if (!isCategory) _moreGameCategoryItems.emplace_back(tile);
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(parent)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void MoreGamesCategoryMenu::SetupUI() {
    if (scrollView) scrollView->set_verticalNormalizedPosition(1);
    if (scrollViewCategory) scrollViewCategory->set_horizontalNormalizedPosition(0);
    _itemCards = _moreGameCategoryData.itemCards;
    // Fill appends to this list while it destroys the old tiles, so without the clear it would
    // keep entries for tiles that are gone.
    _moreGameCategoryItems.clear();
    Fill(itemContent.get(), _itemCards, false);
    Fill(itemCategoryContent.get(), _itemCategoryCards, true);
    // Nothing fills the category strip yet; an empty strip is not shown.
    if (scrollViewCategory) scrollViewCategory->gameObject()->SetActive(!_itemCategoryCards.empty());
}

void MoreGamesCategoryMenu::OnItemClick(int index) {
    if (index >= 0 && index < static_cast<int>(_itemCards.size())) OnClick(_itemCards[static_cast<size_t>(index)]);
}

void MoreGamesCategoryMenu::OnCategoryItemClick(int index) {
    if (index >= 0 && index < static_cast<int>(_itemCategoryCards.size()))
        OnClick(_itemCategoryCards[static_cast<size_t>(index)]);
}

void MoreGamesCategoryMenu::OnClick(const ItemCategoryCard& card) {
    // The order matters: a card without a package has nothing to look up or install, so it goes to
    // its web address before the installed check. A card with a package is launched if installed,
    // and otherwise offered in the dialog.
    if (card.packageName.empty()) {
        engine::services::UrlOpener::Instance().Open(card.webUrl);
        return;
    }
    if (CrossProUtils::IsAppInstalled(card.packageName)) {
        CrossProUtils::LaunchApp(card.packageName);
        engine::Log::Info("is install" + card.packageName);
        return;
    }
    if (MoreGames* views = MoreGames::Instance()) {
        views->ShowPlayAndInstallMenu(true);
        if (views->playAndInstallMenu) views->playAndInstallMenu->SetData(card);
    }
    engine::Log::Info("is not install" + card.packageName);
}

void MoreGamesCategoryMenu::OnScroll(engine::Vector2) {
    if (SwipeRefresh* spinner = Spinner()) spinner->FollowPull(scrollView.get(), kSpinnerBelowContent, _isRefreshing);
}

void MoreGamesCategoryMenu::Update() {
    SwipeRefresh* spinner = Spinner();
    if (_isRefreshing || !spinner) return;
    engine::Ref<MoreGamesCategoryMenu> self(this);
    // The release limit is higher than the one that shows the spinner. A pull to 1.03 passes
    // kShowAbove (1.01) and shows it, but letting go there starts nothing; a release at 1.07
    // passes 1.06 and refreshes. The flag then blocks a second refresh until the callback clears
    // it.
    _isRefreshing = spinner->ReleasePull(scrollView.get(), kRefreshAbove, [self] {
        if (!self) return;
        self->SetupUI();
        self->_isRefreshing = false;
    });
}

SwipeRefresh* MoreGamesCategoryMenu::Spinner() const { return refresh ? refresh.get() : SwipeRefresh::Instance(); }
