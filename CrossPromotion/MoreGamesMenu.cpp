/*
 * Shows the web-game catalogue and starts the game that is tapped. Each enable runs LoadData and
 * then SetupUI, which hands the parsed games to the grid controller; a pull-to-refresh repeats the
 * same two steps in the same order. A rewarded-ad unlock runs beside this and is tracked by
 * _pendingUnlock and _unlockSerial, so that late answers can be told from current ones.
 */
#include "CrossPromotion/MoreGamesMenu.h"

#include "CrossPromotion/GamelibManager.h"
#include "CrossPromotion/MoreGameEvent.h"
#include "CrossPromotion/MoreGamesScrollViewController.h"
#include "CrossPromotion/StoreLinks.h"
#include "CrossPromotion/SwipeRefresh.h"
#include "ads/AdsManager.h"
#include "CrossPromotion/MoreGameItemNew.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/remote/RcScriptable.h"
#include "core/ui/LoadingPanel.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"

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

// Forgetting the pending unlock makes the current() test in RequestAdUnlock fail, which is how a
// reward that comes after closing is dropped.
void MoreGamesMenu::OnDisable() { _pendingUnlock.reset(); }

void MoreGamesMenu::RequestAdUnlock(const std::string& gameId) {
    if (_pendingUnlock || gameId.empty()) return;
    AdsManager* ads = AdsManager::FindInstance();
    if (!ads) return;
    _pendingUnlock = gameId;
    const int serial = ++_unlockSerial;
    engine::Ref<MoreGamesMenu> self(this);
    // An answer counts while its own request is still the pending one. If request 1 times out and
    // request 2 starts, the serial is 2, so a late reward of request 1 fails the comparison even
    // though an unlock is pending again.
    auto current = [self, serial] { return self && self->_unlockSerial == serial && self->_pendingUnlock; };
    if (LoadingPanel* panel = LoadingPanel::Instance()) panel->StartLoading(false, [self, current] {
            if (current()) self->_pendingUnlock.reset();
        });
    ads->LoadAndShowRewardAd(AdTypeEnum::Rewarded, {}, [self, current, gameId] {
        if (!current()) return;
        self->_pendingUnlock.reset();
        // The unlock is stored before the grid is refreshed, so tiles set up again by the refresh
        // can read the new state.
        GameData::SetBool(MoreGameItemNew::UnlockKey(gameId), true);
        if (self->controller && self->controller->grid) self->controller->grid->RefreshShownItems();
    });
}

void MoreGamesMenu::OnDestroy() { MoreGameEvent::OnItemClick.Remove(this); }

void MoreGamesMenu::LoadData() {
    std::string remote;
    if (GameManager* manager = GameManager::FindInstance(); manager && manager->rcScriptable)
        remote = manager->rcScriptable->moreGamesDataNew;
    // The old data is dropped first, so a failed load cannot leave it on screen. Remote text is
    // tried when it is present and isDebug is off; if it is missing or does not parse, the bundled
    // resource is used. If that fails too, the data stays empty and SetupUI shows an empty grid.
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
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
}

void MoreGamesMenu::OnItemClick(const GameItem& item) {
    // Without a connection the tap ends here, before it is counted or a game is started.
    if (!Utils::CheckInternet(true)) return;
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::MoreGamesPlayOnlineBtnClick, "GameName", item.gameName);
    if (GamelibManager* launcher = GamelibManager::Instance())
        launcher->LoadGameActivity(item.gameUrl, item.gameName, item.logoUrl, false);
}

void MoreGamesMenu::OnScroll(engine::Vector2) {
    if (SwipeRefresh* spinner = Spinner()) spinner->FollowPull(scrollView.get(), kSpinnerBelowContent, _isRefreshing);
}

void MoreGamesMenu::Update() {
    SwipeRefresh* spinner = Spinner();
    if (_isRefreshing || !spinner) return;
    engine::Ref<MoreGamesMenu> self(this);
    // Here a release must be above 1.03, while the spinner already shows above 1.01, so letting go
    // at 1.02 does not reload. The flag stays set until the callback has loaded and shown the
    // data.
    _isRefreshing = spinner->ReleasePull(scrollView.get(), kRefreshAbove, [self] {
        if (!self) return;
        self->LoadData();
        self->SetupUI();
        self->_isRefreshing = false;
    });
}

SwipeRefresh* MoreGamesMenu::Spinner() const { return refresh ? refresh.get() : SwipeRefresh::Instance(); }
