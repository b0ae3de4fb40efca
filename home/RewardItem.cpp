/*
 * Shows one calendar day and carries out its claim. SetUp takes the current day from GameManager
 * and UpdateItem the claimed flag from GameData, and the look and the reaction to a tap follow
 * from these two. A claim writes the flag first, then refreshes the cell, the listeners and the
 * menu's slider, and only then hands out the reward through DailyRewardMenu.
 */
#include "home/RewardItem.h"

#include <algorithm>
#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/utils/Utils.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/ui/Toast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void RewardItem::Start() {
    engine::Ref<RewardItem> self(this);
    Utils::OnButtonPressed(button.get(), [self] {
        if (self) self->OnClick();
    });
}

void RewardItem::OnEnable() {
    DailyRewardMenu::UpdateRewardItem.Add(this, &RewardItem::SetUp);
    // The event reaches the cell only while it is enabled, so it catches up here on what changed
    // in between.
    SetUp();
}

void RewardItem::OnDisable() { DailyRewardMenu::UpdateRewardItem.Remove(this); }

void RewardItem::SetUp() {
    GameManager* gm = GameManager::FindInstance();
    // Without a manager the day is 0, so cells 1 to 7 all count as later days.
    _currentDay = gm ? gm->currentDay : 0;
    if (rewardText) rewardText->set_text(std::to_string(rewardAmount));
    if (isToday()) {
        if (DailyRewardMenu* menu = DailyRewardMenu::Instance()) menu->SetCurrentItem(this);
    }
    UpdateItem();
}

// On day 4 an unclaimed day 2 gives 2, day 4 itself gives 1 and day 6 gives 0. Day 7 is tested
// before today, as it has its own picture.
int RewardItem::BackgroundIndex() const {
    if (_isClaimed || index > _currentDay) return 0;
    if (index == DailyRewardMenu::kCycleDays) return 3;
    return isToday() ? 1 : 2;
}

void RewardItem::UpdateItem() {
    if (dayText) dayText->SetWordID(WordIDs::DayID, {std::to_string(index)});
    // Only 1 counts as claimed; any other stored value reads as not claimed.
    _isClaimed = GameData::GetInt(DailyRewardMenu::RewardDayKey(index), 0) == 1;
    // _isClaimed has to be fresh from here on: isMissed() and BackgroundIndex() both read it.
    SetActive(claimed, _isClaimed);
    if (rewardText) rewardText->gameObject()->SetActive(!_isClaimed);
    SetActive(apple, rewardType != RewardType::Knife);
    SetActive(chest, rewardType != RewardType::Apples);
    // Replaces the day number set at the top, but only while today's reward is still open.
    if (isToday() && !_isClaimed && dayText) dayText->SetWordID(WordIDs::ClaimID);
    const auto bgIndex = static_cast<std::size_t>(BackgroundIndex());
    if (bgImage && bgIndex < bg.size() && bg[bgIndex]) bgImage->set_sprite(bg[bgIndex]);
    SetActive(adImage, isMissed());
}

// Today's cell goes to ClaimBtn even when claimed, which then answers with a toast. A missed day
// is passed to the menu, and a later or claimed earlier day does nothing.
void RewardItem::OnClick() {
    if (isToday()) {
        ClaimBtn();
        return;
    }
    if (!isMissed()) return;
    if (DailyRewardMenu* menu = DailyRewardMenu::Instance()) menu->RequestMissedDay(index);
}

void RewardItem::ClaimBtn() {
    const std::string key = DailyRewardMenu::RewardDayKey(index);
    if (GameData::GetInt(key, 0) == 1) {
        if (Toast* toast = Toast::Instance()) toast->ShowMessage(WordIDs::RewardAlreadyClaimedID);
        return;
    }
    // Stored before any reward is given, so a second tap stops at the check above.
    GameData::SetInt(key, 1);
    // A negative stored total counts as 0, so -3 becomes 1.
    GameData::set_TotalDay(std::max(GameData::TotalDay(), 0) + 1);
    engine::Log::Infof("[DailyReward] Day {} is claimed; {} days in total.", index, GameData::TotalDay());
    UpdateItem();
    EventHandler::InvokeUpdateDayItem();
    if (DailyRewardMenu* menu = DailyRewardMenu::Instance()) menu->UpdateSlider();
    switch (rewardType) {
        case RewardType::Apples:
            GiveReward();
            return;
        case RewardType::Knife:
            GiveKnife();
            return;
        case RewardType::Both:
            // Both are owned now; only the knife's dialog waits for the apples' display.
            GiveReward();
            GiveKnife(DailyRewardMenu::kKnifeDialogDelay);
            return;
    }
}

void RewardItem::GiveReward(float delay) { DailyRewardMenu::GrantApples(rewardAmount, delay); }

void RewardItem::GiveKnife(float delay) {
    // When no knife is granted, the cell's apple amount is given instead, with the same delay.
    if (!DailyRewardMenu::GrantKnife(0, true, delay)) GiveReward(delay);
}
