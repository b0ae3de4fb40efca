/*
 * Runs the menu of the first-days rewards: Start loads the records, stores an unlock time for
 * those that lack a usable one and then builds the cards. Taps come back through the static
 * RewardData::ClickItem event, which Start joins and OnDestroy leaves. A tap claims at once or
 * after a rewarded ad; both ways end in ClaimReward, which works on the day held in _data and
 * checks the claim mark and the deadline itself.
 */
#include "home/FirstDailyReward.h"

#include <string>

#include "CrossPromotion/CrossProUtils.h"
#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "home/AppleManager.h"
#include "home/DailyRewardItem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "services/notification/NotificationManager.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// A stored unlock time is kept when it reads and lies no further ahead than its day.
bool DeadlineUsable(const First3DayRewardData& record) {
    if (!engine::PlayerPrefs::HasKey(record.DayKey())) return false;
    if (!Timer::StoredFileTime(record.DayKey())) return false;
    // ScheduleDays stores a time exactly record.day days ahead, so more than that left means the
    // clock or the store has changed: day 3 with 5 days left is refused and starts again at 3
    // days.
    if (Timer::RemindingTimeSpan(record.DayKey()) > engine::TimeSpan::FromDays(record.day)) {
        engine::Log::Warningf("[FirstDays] \"{}\" lies more than {} days ahead; it is set again.", record.DayKey(),
                              record.day);
        return false;
    }
    return true;
}

}  // namespace

void FirstDailyReward::Start() {
    engine::Ref<FirstDailyReward> self(this);
    OnButtonPressed(backBtn.get(), [self] {
        if (self) self->BackBtn();
    });
    RewardData::ClickItem.Add(this, [self](int value, const First3DayRewardData& data, bool isAvailable) {
        if (self) self->ClickItem(value, data, isAvailable);
    });
    _rewardData = first_days::Load();
    ScheduleDays();
    Init();
}

void FirstDailyReward::OnEnable() { ShowMenu(); }

// A closed menu's ad offer is over: a late completion claims nothing.
void FirstDailyReward::OnDisable() { _offer.Cancel(); }

void FirstDailyReward::OnDestroy() { RewardData::ClickItem.Remove(this); }

void FirstDailyReward::ShowMenu() {
    if (claimPanel) claimPanel->SetActive(false);
}

void FirstDailyReward::ScheduleDays() {
    NotificationManager* notifications = NotificationManager::FindInstance();
    for (const First3DayRewardData& record : _rewardData) {
        // A usable deadline is left alone, so opening the menu again neither restarts the count
        // nor schedules a second notification.
        if (DeadlineUsable(record)) continue;
        // The notification takes a delay in seconds and the timer a point in time, both for the
        // same moment: day 2 gives 172800 seconds and now plus 2 days.
        if (notifications) notifications->Schedule3DayRewardNotification(record.day * kSecondsPerDay);
        Timer::SetNextTime(record.DayKey(), engine::Clock::Now() + engine::TimeSpan::FromDays(record.day));
    }
}

void FirstDailyReward::Init() {
    if (!content || !item) return;
    for (int i = 0; i < static_cast<int>(_rewardData.size()); ++i) {
        auto* card = engine::Instantiate<DailyRewardItem>(item, content.get());
        if (!card) continue;
        card->gameObject()->set_name("Card" + std::to_string(_rewardData[static_cast<std::size_t>(i)].day));
        card->Setup(_rewardData, i);
    }
}

void FirstDailyReward::DestroyObject() {
    Utils::DestroyObject(content.get());
}

void FirstDailyReward::UpdateItem() {
    ClaimReward();
    DestroyObject();
    Init();
}

void FirstDailyReward::RefreshCards() {
    if (!content) return;
    for (DailyRewardItem* card : content->gameObject()->GetComponentsInChildren<DailyRewardItem>(true)) card->UpdateItem();
}

void FirstDailyReward::BackBtn() {
    // Closes only while the popup layer reports this menu as its current one, so another popup
    // stays open.
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance(); popups && popups->Type() == MenuType::FirstDailyReward)
        popups->CloseMenu(true);
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
}

void FirstDailyReward::ClickItem(int value, const First3DayRewardData& data, bool isAvailable) {
    if (value != 0) return;
    _data = data;
    if (!isAvailable) {
        ClaimReward();
        return;
    }
    if (!Utils::CheckInternet(true)) return;
    // The ad ends later, when another tap may have replaced _data, so the callback carries its own
    // copy of the record and puts it back before claiming. It pays nothing once the menu is gone
    // or no longer shown.
    engine::Ref<FirstDailyReward> self(this);
    // The watched ad is what claims the card: it pays the day it was asked for.
    _offer.Request(
        [self, data] {
            if (!self || !self->IsShown()) return;
            self->_data = data;
            self->ClaimReward();
        },
        {}, AdTypeEnum::Rewarded, true);
}

void FirstDailyReward::ClaimReward() {
    if (!_data) return;
    const First3DayRewardData data = *_data;
    if (GameData::IsBool(data.ClaimedKey())) {
        if (Toast* toast = Toast::Instance()) toast->ShowMessage(WordIDs::RewardAlreadyClaimedID);
        return;
    }
    // A run-out timer alone is not enough: the day must also have a stored deadline, so a day that
    // was never scheduled pays nothing.
    if (!Timer::IsFreeAvailable(data.DayKey()) || !engine::PlayerPrefs::HasKey(data.DayKey())) return;
    // The mark is set before the cards refresh, and a second call for the same day stops at the
    // check above instead of paying again.
    GameData::SetBool(data.ClaimedKey(), true);
    AppleManager::AddApples(data.apple);
    engine::Log::Infof("[FirstDays] Day {} is claimed: {} apples.", data.day, data.apple);
    RefreshCards();
    if (!claimPanel) return;
    claimPanel->SetActive(true);
    engine::Ref<engine::GameObject> panel = claimPanel;
    Delay::Create(this).Wait(kClaimPanelSeconds, [panel] {
        if (panel) CrossProUtils::CheckMenuTweenUI(panel.get(), false);
    });
}
