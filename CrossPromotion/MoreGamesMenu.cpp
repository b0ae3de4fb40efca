#include "CrossPromotion/MoreGamesMenu.h"

#include "CrossPromotion/GamelibManager.h"
#include "CrossPromotion/MoreGameEvent.h"
#include "CrossPromotion/MoreGamesScrollViewController.h"
#include "CrossPromotion/StoreLinks.h"
#include "CrossPromotion/SwipeRefresh.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/remote/RcScriptable.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Input.h"
#include "platform/engine/ui/ScrollRect.h"
#if __has_include("ads/AdsManager.h")
#include "ads/AdsManager.h"
#define TORVANE_HAS_ADS 1
#endif

void MoreGamesMenu::Start() {
    engine::Ref<MoreGamesMenu> self(this);
    if (backBtn) OnButtonPressed(backBtn.get(), [self] {
            if (self) self->Back();
        });
    if (playStore) OnButtonPressed(playStore.get(), [] { StoreLinks::OpenDeveloperPage(); });
    MoreGameEvent::OnItemClick.Add(this, &MoreGamesMenu::OnItemClick);
    if (scrollView) scrollView->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (self) self->OnScroll(p);
        });
}

void MoreGamesMenu::OnEnable() {
    LoadData();
    SetupUI();
    Utils::CheckInternet(true);
}

void MoreGamesMenu::OnDestroy() { MoreGameEvent::OnItemClick.Remove(this); }

void MoreGamesMenu::LoadData() {
    std::string remote;
    if (GameManager* manager = GameManager::FindInstance(); manager && manager->rcScriptable)
        remote = manager->rcScriptable->moreGamesDataNew;
    _moreGameData.reset();
    if (!remote.empty() && !isDebug) _moreGameData = MoreGameDataNew::Parse(remote, "remote configuration");
    if (_moreGameData) return;
    engine::Log::Info("More Game from local");
    if (std::optional<std::string> text = engine::Resources::LoadText(MoreGameDataNew::kResource))
        _moreGameData = MoreGameDataNew::Parse(*text, MoreGameDataNew::kResource);
}

void MoreGamesMenu::SetupUI() {
    _gameItem = _moreGameData ? _moreGameData->gameItems : std::vector<GameItem>{};
    if (controller) controller->SetData(_gameItem);
}

void MoreGamesMenu::Back() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
#ifdef TORVANE_HAS_ADS
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
#endif
}

void MoreGamesMenu::OnItemClick(const GameItem& item) {
    if (!Utils::CheckInternet(true)) return;
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::MoreGamesPlayOnlineBtnClick, "GameName", item.gameName);
    if (GamelibManager* launcher = GamelibManager::Instance())
        launcher->LoadGameActivity(item.gameUrl, item.gameName, item.logoUrl, false);
}

void MoreGamesMenu::OnScroll(engine::Vector2 position) {
    SwipeRefresh* spinner = SwipeRefresh::Instance();
    if (!spinner || !scrollView) return;
    if (position.y > kShowSpinnerAbove) {
        float top = 0;
        if (!scrollView->transform()->children().empty())
            top = scrollView->transform()->children().front()->localPosition().y;
        spinner->ShowLoading(top - kSpinnerBelowContent, true);
        spinner->UpdateRotation(kPullTurn);
    } else if (!_isRefreshing) {
        spinner->ShowLoading(false);
    }
}

void MoreGamesMenu::Update() {
    if (!engine::Input::GetMouseButtonUp(0) || !scrollView || _isRefreshing) return;
    if (scrollView->verticalNormalizedPosition() <= kRefreshAbove) return;
    SwipeRefresh* spinner = SwipeRefresh::Instance();
    if (!spinner) return;
    _isRefreshing = true;
    engine::Ref<MoreGamesMenu> self(this);
    spinner->StartRefresh([self] {
        if (!self) return;
        self->LoadData();
        self->SetupUI();
        self->_isRefreshing = false;
    });
}
