/*
 * Controls one tab of the bottom bar: its selection pose, its red-dot state and the screen it
 * opens. A tap or a SwitchTab event first broadcasts the selection, which updates the current tab
 * and pose in each enabled button, and then opens the content. Home lives on the scene's menus,
 * the other tabs on the popup layer. While the selected tab animates it holds a tab-change token
 * from the bar, and other taps are refused until that token is given back.
 */
#include "home/BottomBtn.h"

#include "ads/AdsManager.h"

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "gameplay/challenge/ChallengesMenu.h"
#include "home/BottomNavBar.h"
#include "home/DailyTaskMenu.h"
#include "home/ShopMenu.h"
#include "services/leaderboard/LeaderBoardMenu.h"
#include "core/timing/Delay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"

namespace {

const char* LabelOf(BtnType btn) {
    switch (btn) {
        case BtnType::Home: return "HomeButton";
        case BtnType::DailyTask: return "DailyTaskButton";
        case BtnType::Rank: return "RankButton";
        case BtnType::Shop: return "ShopButton";
        case BtnType::Challenge: return "ChallengeButton";
    }
    // Reached just for a value outside the enum, since the switch covers the named ones.
    return "HomeButton";
}

bool TabChanging() {
    const GameManager* manager = GameManager::FindInstance();
    return manager && manager->isTabChanging;
}

}  // namespace

void BottomBtn::Awake() { _bottomNavBar = engine::Ref<BottomNavBar>(GetComponentInParent<BottomNavBar>()); }

void BottomBtn::Start() {
    // Three tabs take their unlock level from the remote settings. Home and Shop keep the value
    // set on the button, as do all tabs when no settings are present.
    if (const GameManager* manager = GameManager::Instance(); manager && manager->rcScriptable) {
        const RcScriptable& rc = *manager->rcScriptable;
        if (btnType == BtnType::DailyTask) unlockAt = rc.dailyTaskUnlockLevel;
        if (btnType == BtnType::Rank) unlockAt = rc.leaderboardUnlockLevel;
        if (btnType == BtnType::Challenge) unlockAt = rc.challengeUnlockLevel;
    }
    if (MenuController* scene = MenuController::Instance())
        _main = engine::Ref<engine::Canvas>(scene->GetComponent<engine::Canvas>());
    engine::Ref<BottomBtn> self(this);
    Utils::OnButtonPressed(GetComponent<engine::Button>(), [self] {
        if (self) self->OnTap();
    });
}

void BottomBtn::OnEnable() {
    EventHandler::SelectedBtn.Add(this, &BottomBtn::OnSelectedBtn);
    EventHandler::SwitchTab.Add(this, &BottomBtn::SwitchTab);
    EventHandler::UpdateDot.Add(this, &BottomBtn::UpdateDot);
    // Sent after subscribing, because this button has to receive its own event to take the
    // selected pose.
    if (btnType == BtnType::Home) EventHandler::InvokeSelectedBtn(BtnType::Home);
    UpdateDot();
}

void BottomBtn::OnDisable() {
    EventHandler::SelectedBtn.Remove(this);
    EventHandler::SwitchTab.Remove(this);
    EventHandler::UpdateDot.Remove(this);
    KillPose();
}

void BottomBtn::KillPose() {
    // Killing the sequence normally runs its OnKill handler, which returns the token and zeroes
    // _tabChange. The check below covers a token whose sequence did not do so.
    if (btnTransform) engine::DOKill(btnTransform.get());
    // A selection cut short (another selection, the tab hidden, the scene left) must not
    // leave the other tabs refusing taps.
    if (_tabChange && _bottomNavBar) _bottomNavBar->EndTabChange(_tabChange);
    _tabChange = 0;
}

void BottomBtn::OnTap() {
    // _currentBtnType is this button's own copy of the selection, kept up to date by the
    // SelectedBtn event. Tapping the open tab, or tapping during a change, does nothing.
    if (btnType == _currentBtnType || TabChanging()) return;
    EventHandler::InvokeSelectedBtn(btnType);
    ButtonClick();
}

// The event reaches each enabled tab, so all but the one named ignore it. Unlike OnTap it does not
// wait for a running tab change.
void BottomBtn::SwitchTab(BtnType btn) {
    if (btn != btnType || btn == _currentBtnType) return;
    EventHandler::InvokeSelectedBtn(btn);
    ButtonClick();
}

// The level itself counts as unlocked: with unlockAt 5, wave 5 opens the tab and wave 4 does not.
bool BottomBtn::Unlocked() const { return GameData::Wave() >= unlockAt; }

void BottomBtn::SetSceneOrder(int order) {
    if (_main) _main->set_sortingOrder(order);
}

// Opening a tab closes the scene's menu and switches the popup layer to the wanted screen. False
// means there is no popup layer; by then the sorting order is changed and the scene menu has been
// told to close.
bool BottomBtn::ShowOnPopups(MenuType kind) {
    SetSceneOrder(kTabSortingOrder);
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return false;
    popups->SwitchMenu(kind);
    return true;
}

void BottomBtn::ButtonClick() {
    // Stays None for Home and Rank, which do their own opening, so the shared popup step below
    // skips them.
    MenuType content = MenuType::None;
    switch (btnType) {
        case BtnType::Home:
            SetSceneOrder(kHomeSortingOrder);
            if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->AppleSetActive(false);
            if (MenuController* scene = MenuController::Instance()) scene->SwitchMenu(MenuType::Main);
            if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
            break;
        case BtnType::DailyTask:
            content = MenuType::DailyTask;
            break;
        case BtnType::Rank:
            ShowLeaderBoard();
            break;
        case BtnType::Shop:
            content = MenuType::Shop;
            break;
        case BtnType::Challenge:
            content = MenuType::Challenges;
            break;
    }
    // A locked tab still opens. Its screen receives the unlocked state and the required level, and
    // decides what to show.
    if (content != MenuType::None && ShowOnPopups(content)) {
        // Instance is used without a check because ShowOnPopups returned true, which requires a
        // popup controller.
        Menu* screen = MenuControllerDdl::Instance()->GetMenu(content);
        // The casts pick the matching screen type; on a mismatch or a missing screen they give
        // null and the call is skipped.
        if (auto* tasks = dynamic_cast<DailyTaskMenu*>(screen)) tasks->ShowMenu(Unlocked(), unlockAt);
        if (auto* list = dynamic_cast<ChallengesMenu*>(screen)) list->ShowMenu(Unlocked(), unlockAt);
        if (ShopMenu* shop = ShopMenu::Instance(); shop && btnType == BtnType::Shop) shop->ShowShop();
    }
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::home_screen_button, AnalyticParameter::Actions,
                                         LabelOf(btnType));
}

void BottomBtn::ShowLeaderBoard() {
    if (!ShowOnPopups(MenuType::LeaderBoard)) return;
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (auto* rank = dynamic_cast<LeaderBoardMenu*>(popups->GetMenu(MenuType::LeaderBoard))) rank->ShowMenu(Unlocked(), unlockAt);
    // The entry ad is for players who can use the leaderboard; a locked tab shows its screen
    // without one.
    if (!Unlocked()) return;
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowEntryBtnInterstitialAd();
}

void BottomBtn::UpdateDot() {
    if (!dot) return;
    switch (btnType) {
        case BtnType::DailyTask: dot->SetActive(GameData::DailyTaskDot()); return;
        case BtnType::Rank: dot->SetActive(GameData::RankDot()); return;
        case BtnType::Challenge: dot->SetActive(GameData::ChallengeDot()); return;
        // Home and Shop have no stored dot state, so a dot placed on them is left as it is.
        default: return;
    }
}

void BottomBtn::OnSelectedBtn(BtnType btn) {
    // Stored before the transform check, so a button without a block to animate still knows which
    // tab is open.
    _currentBtnType = btn;
    if (!btnTransform) return;
    // Stops the previous pose and returns its token before a new one is taken. Done after
    // BeginTabChange, it would release the new change at once.
    KillPose();
    engine::RectTransform* block = btnTransform.get();
    if (btn != btnType) {
        // Unselected tabs slide to moveFrom and shrink to scale 1. The block is set as the
        // sequence's target so that DOKill in KillPose can find it.
        engine::Tweens()
            .CreateSequence()
            .Append(engine::DOAnchorPos(block, {block->anchoredPosition().x, moveFrom}, 0.15f))
            .Join(engine::DOScale(block, 1.0f, 0.15f).SetEase(engine::Ease::OutQuad))
            .SetTarget(static_cast<const engine::Object*>(block));
        return;
    }
    if (_bottomNavBar) _tabChange = _bottomNavBar->BeginTabChange();
    engine::Ref<BottomBtn> self(this);
    // The background moves one frame later. The tab or the bar may be gone by then, so both
    // references are tested again.
    Delay::Create(this).WaitFrames(1, [self] {
        if (self && self->_bottomNavBar) self->_bottomNavBar->MoveBg(self->gameObject()->rectTransform());
    });
    if (_bottomNavBar) _bottomNavBar->OnSelectedBtn(btn);
    // The tab ends at scale 1.6, well above the 1.0 of unselected ones, after a short squash and
    // stretch.
    PlaySquashStretch(block, 0.86f, 1.18f, 1.6f, 0.1f, 0.14f, 0.1f, engine::Ease::OutQuad, engine::Ease::OutBack,
                      engine::Ease::OutQuad);
}

void BottomBtn::PlaySquashStretch(engine::RectTransform* rect, float squashY, float stretchY, float settle, float t1,
                                  float t2, float t3, engine::Ease ease1, engine::Ease ease2, engine::Ease ease3) {
    if (!rect) return;
    const engine::Vector3 s = rect->localScale();
    // Width moves against height to suggest constant volume. From scale 1 with squashY 0.86, x
    // becomes 1 + 0.14 * 0.55 = 1.077; with stretchY 1.18, x becomes 1 - 0.18 * 0.35 = 0.937. Both
    // start from the scale at the time of the call, while settle is absolute, so the final size
    // does not depend on where an interrupted pose stopped.
    const engine::Vector3 squash{s.x * (1 + (1 - squashY) * 0.55f), s.y * squashY, 1};
    const engine::Vector3 stretch{s.x * (1 + (stretchY - 1) * -0.35f), s.y * stretchY, 1};
    engine::Ref<BottomBtn> self(this);
    // Returns the token and zeroes it, so a later KillPose does not end the same change twice. It
    // is attached to OnKill rather than to completion so that a sequence cut short also lets the
    // other tabs take taps again.
    auto finished = [self] {
        if (!self || !self->_tabChange) return;
        if (self->_bottomNavBar) self->_bottomNavBar->EndTabChange(self->_tabChange);
        self->_tabChange = 0;
    };
    // The move up to moveTo is joined to the stretch, so both begin once the squash is over; the
    // settle step is appended after them.
    engine::Tweens()
        .CreateSequence()
        .Append(engine::DOScale(rect, squash, t1).SetEase(ease1))
        .Append(engine::DOScale(rect, stretch, t2).SetEase(ease2))
        .Join(engine::DOAnchorPos(rect, {rect->anchoredPosition().x, moveTo}, 0.16f))
        .Append(engine::DOScale(rect, {settle, settle, 1}, t3).SetEase(ease3))
        .OnKill(finished)
        .SetTarget(static_cast<const engine::Object*>(rect));
}
