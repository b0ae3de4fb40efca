/*
 * Runs the reward calendar from a single stored deadline, the end of the cycle; the current day is
 * derived from the time left. DailyRewardTime is the centre: it replaces an unusable deadline,
 * publishes the day to the manager and raises the event for the cells, and opening, ticking and
 * missed-day claims all go through it. The cells do the claiming, while the menu forwards its
 * button and the ad's answer to them. GrantKnife and GrantApples give the prize at once and delay
 * only its display. In test mode an hour stands for a day.
 */
#include "home/DailyRewardMenu.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdsManager.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "home/AppleManager.h"
#include "home/MainMenu.h"
#include "home/RewardItem.h"
#include "home/ShopMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "services/notification/NotificationManager.h"

namespace {

engine::Ref<DailyRewardMenu> instance_;

engine::TimeSpan CycleLength(bool testMode) {
    return testMode ? engine::TimeSpan::FromHours(DailyRewardMenu::kCycleDays)
                    : engine::TimeSpan::FromDays(DailyRewardMenu::kCycleDays);
}

// A deadline is usable when it is stored, readable and no further ahead than one cycle and
// a day (a clock set back far, or a cycle begun in the other timer mode, would freeze the
// calendar on day 1; a clock set back a little only keeps today a while longer).
bool DeadlineUsable(bool testMode) {
    if (!Timer::StoredFileTime(DailyRewardMenu::DailyRewardTimeKey)) return false;
    const engine::TimeSpan left = Timer::RemindingTimeSpan(DailyRewardMenu::DailyRewardTimeKey);
    if (left.TotalSeconds() <= 0) return false;
    // For a seven-day cycle the limit is 8 days, or 8 hours in test mode, so a full normal
    // deadline read in test mode is rejected.
    const engine::TimeSpan slack = testMode ? engine::TimeSpan::FromHours(1) : engine::TimeSpan::FromDays(1);
    if (left > CycleLength(testMode) + slack) {
        engine::Log::Warning("[DailyReward] The stored cycle ends more than seven days ahead; a new cycle starts.");
        return false;
    }
    return true;
}

void StartCycle(bool testMode) {
    Timer::SetNextTime(DailyRewardMenu::DailyRewardTimeKey, engine::Clock::Now() + CycleLength(testMode));
    const int64_t step = testMode ? 3600 : 86400;
    if (NotificationManager* notifications = NotificationManager::FindInstance()) {
        // One reminder for each day of the cycle, counted in seconds from now: the first after
        // 86400, the second after 172800, or after 3600 and 7200 in test mode.
        for (int i = 1; i <= DailyRewardMenu::kCycleDays; ++i) notifications->ScheduleDailyRewardNotification(i * step);
    }
    // Clears the marks of every day, so claims from the last cycle do not carry over into this
    // one.
    for (int n = 1; n <= DailyRewardMenu::kCycleDays; ++n) GameData::SetInt(DailyRewardMenu::RewardDayKey(n), 0);
    engine::Log::Info("[DailyReward] A new seven-day cycle starts.");
}

void ShowKnifeDialog(const std::string& categoryId, const KnifeItem& item) {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return;
    // The knife is captured by value, so the callback does not depend on the caller's references
    // still being alive.
    popups->OpenMenu(MenuType::KnifeUnlock, [categoryId, item](Menu* menu) {
        if (auto* dialog = dynamic_cast<KnifeUnlockMenu*>(menu)) dialog->UpdateData(categoryId, item, {});
    });
}

// The popup layer hosts delayed presentations: it outlives the calendar, so a closed
// calendar still shows what was already granted.
void Present(float delay, std::function<void()> show) {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // Without a delay or a popup layer to host it, the presentation runs right here, before the
    // caller continues.
    if (delay <= 0 || !popups) {
        show();
        return;
    }
    Delay::Create(popups).Wait(delay, std::move(show));
}

}  // namespace

DailyRewardMenu* DailyRewardMenu::Instance() { return instance_.get(); }

// Counts the days backwards from the time left. In a seven-day cycle, 6.5 days left gives 6 whole
// units and 8 - 7 = day 1; half a day left gives 0 units and 8 - 1 = day 7. Exactly 7 days left
// would give 8, which the clamp holds at 7, so a fresh cycle also starts on day 1. An expired
// deadline reads as the last day.
int DailyRewardMenu::DayOfCycle(engine::TimeSpan left, bool testMode) {
    const double whole = testMode ? left.TotalHours() : left.TotalDays();
    // Capped before the cast, because converting a double too large for an int is undefined.
    const int unitsLeft = whole <= 0 ? 0 : static_cast<int>(std::min(whole, 1000.0));
    return kCycleDays + 1 - std::clamp(unitsLeft + 1, 1, kCycleDays);
}

int DailyRewardMenu::DailyRewardTime() {
    const bool testMode = AdsManager::TestMode();
    // Must come before the day is computed, since an expired or far-off deadline would yield a
    // wrong day.
    if (!DeadlineUsable(testMode)) StartCycle(testMode);
    const int day = DayOfCycle(Timer::RemindingTimeSpan(DailyRewardTimeKey), testMode);
    // Stored before the event is raised, so listeners that read the manager see the new day.
    if (GameManager* gm = GameManager::FindInstance()) gm->currentDay = day;
    UpdateRewardItem.Raise();
    return day;
}

// Unlocks the first locked knife the shop reports and returns whether there was one; false also
// when no shop lives. The unlock is written immediately, and delay holds back only the dialog.
bool DailyRewardMenu::GrantKnife(int category, bool recursive, float delay) {
    ShopMenu* shop = ShopMenu::Instance();
    if (!shop) return false;
    bool found = false;
    shop->GetFirstLockKnife(
        category,
        [&found, delay](int index, const std::string& categoryId, const KnifeItem& item) {
            found = true;
            ShopMenu::SetKnifeUnlock(categoryId, index, true, true);
            engine::Log::Infof("[DailyReward] The knife {}/{} is won.", categoryId, item.knifeId);
            Present(delay, [categoryId, item] { ShowKnifeDialog(categoryId, item); });
        },
        [] {}, recursive);
    return found;
}

void DailyRewardMenu::GrantApples(int amount, float delay) {
    // A negative amount counts as 0, so a grant cannot take apples away.
    const int add = std::max(amount, 0);
    AppleManager::AddApples(add);
    Present(delay, [add] {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(add);
    });
}

void DailyRewardMenu::Awake() {
    Menu::Awake();
    instance_ = engine::Ref<DailyRewardMenu>(this);
}

void DailyRewardMenu::OnDestroy() {
    // A newer menu may have registered itself in Awake already; destroying the older one must not
    // clear it.
    if (instance_.get() == this) instance_.reset();
}

void DailyRewardMenu::Start() {
    engine::Ref<DailyRewardMenu> self(this);
    OnButtonPressed(claimBtn.get(), [self] {
        if (self) self->ClaimBtn();
    });
    OnButtonPressed(backBtn.get(), [self] {
        if (self) self->BackBtn();
    });
    DailyRewardTime();
    if (MainMenu* home = MainMenu::Instance()) home->UpdateDailyRewardDot();
}

void DailyRewardMenu::OnEnable() { ShowMenu(); }

// A closed calendar's ad offer is over: a late completion claims nothing.
void DailyRewardMenu::OnDisable() { _offer.Cancel(); }

void DailyRewardMenu::ShowMenu() {
    UpdateSlider();
    DailyRewardTime();
    if (GameManager* gm = GameManager::FindInstance()) gm->showDailyReward = false;
    ShowTimeLeft();
}

void DailyRewardMenu::Update() {
    const engine::TimeSpan left = Timer::RemindingTimeSpan(DailyRewardTimeKey);
    // A day or the whole cycle that ends while the calendar is open refreshes it.
    GameManager* gm = GameManager::FindInstance();
    const bool dayChanged = gm && gm->currentDay != DayOfCycle(left, AdsManager::TestMode());
    // Refreshing only on a change keeps the cells' event from being raised every frame. Without a
    // manager there is no day to compare, and only the end of the cycle triggers it.
    if (left.TotalSeconds() <= 0 || dayChanged) DailyRewardTime();
    ShowTimeLeft();
}

void DailyRewardMenu::ShowTimeLeft() {
    const engine::TimeSpan left = Timer::RemindingTimeSpan(DailyRewardTimeKey);
    if (!timerTxt || left.TotalSeconds() < 0) return;
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d:%02d:%02d", left.Days(), left.Hours(), left.Minutes(), left.Seconds());
    timerTxt->set_text(text);
}

void DailyRewardMenu::UpdateSlider() {
    if (!rewardSlider) return;
    // The maximum is set before the value, so a value above the old maximum is not cut down to it.
    rewardSlider->set_maxValue(static_cast<float>(kMaxTotalDay));
    rewardSlider->set_value(static_cast<float>(std::clamp(GameData::TotalDay(), 0, kMaxTotalDay)));
}

void DailyRewardMenu::ClaimBtn() {
    // Today's cell has to be registered through SetCurrentItem first; without one the tap does
    // nothing.
    if (RewardItem* today = _rewardItem.get()) today->ClaimBtn();
}

void DailyRewardMenu::BackBtn() {
    // CloseMenu names no menu, so the type is checked first to avoid closing another popup. The
    // interstitial and the dot update follow in either case.
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance(); popups && popups->Type() == MenuType::DailyReward)
        popups->CloseMenu(true);
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
    if (MainMenu* home = MainMenu::Instance()) home->UpdateDailyRewardDot();
}

void DailyRewardMenu::SetCurrentItem(RewardItem* item) { _rewardItem = engine::Ref<RewardItem>(item); }

// Offers an ad for a missed day and returns the offer's answer to the request. The reward is
// claimed only if the calendar is still shown when the ad completes.
bool DailyRewardMenu::RequestMissedDay(int day) {
    engine::Ref<DailyRewardMenu> self(this);
    return _offer.Request([self, day] {
        if (self && self->IsShown()) self->ClaimMissedDay(day);
    });
}

void DailyRewardMenu::ClaimMissedDay(int day) {
    // The cycle may have rolled over while the ad played: only a day still missed is paid.
    DailyRewardTime();
    // Passing true includes inactive cells, so a hidden cell for that day is found as well.
    for (RewardItem* cell : gameObject()->GetComponentsInChildren<RewardItem>(true)) {
        if (cell->index != day) continue;
        if (cell->isMissed()) cell->ClaimBtn();
        // The search ends at the first cell of that day, even if it was no longer missed and
        // nothing was claimed.
        return;
    }
}
