/*
 * Draws one cell of the chain and pays out its reward. SetUpItem gives the cell its position and
 * reward, and UpdateItem derives the state by comparing that position with the stored next index;
 * before that the cell ignores refreshes and presses. A press shakes the claimable cell, claims
 * the first cell directly or asks the screen for an ad, whose completion comes back to
 * ClaimReward. A claim moves the stored index on and then raises the shared event, so the
 * following cell opens up.
 */
#include "home/DailyRewardTimeBasedItem.h"

#include <climits>
#include <string>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/utils/Utils.h"
#include "gameplay/dialogs/CongratulationsMenu.h"
#include "home/DailyRewardTimeBased.h"
#include "home/DailyRewardTimeBasedEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

std::shared_ptr<engine::Sprite> SpriteAt(const std::vector<std::shared_ptr<engine::Sprite>>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void DailyRewardTimeBasedItem::Awake() {
    if (btnText) _btnTextPro = engine::Ref<TextPro>(btnText->gameObject()->GetComponentInChildren<TextPro>(true));
    _menu = engine::Ref<DailyRewardTimeBased>(GetComponentInParent<DailyRewardTimeBased>());
}

void DailyRewardTimeBasedItem::Start() {
    if (!claimBtn || !_menu) return;
    engine::Ref<DailyRewardTimeBasedItem> self(this);
    _menu->OnButtonPressed(claimBtn.get(), [self] {
        if (self) self->ClaimBtnPressed();
    });
}

// Subscribing does not redraw the cell. When the screen is enabled it does that itself, through
// LoadData and SetUpItem, if it has usable data.
void DailyRewardTimeBasedItem::OnEnable() { DailyRewardTimeBasedEvent::UpdateItem.Add(this, &DailyRewardTimeBasedItem::UpdateItem); }

void DailyRewardTimeBasedItem::OnDisable() {
    DailyRewardTimeBasedEvent::UpdateItem.Remove(this);
    if (claimBtn) engine::DOKill(claimBtn->transform(), true);
}

void DailyRewardTimeBasedItem::SetUpItem(int index, const RewardItemVal& reward) {
    _index = index;
    _rewardItemVal = reward;
    // Must be set before UpdateItem, which returns early without it.
    _isSetUp = true;
    UpdateItem();
}

void DailyRewardTimeBasedItem::SetLabel(WordIDs word, int maxSize) {
    if (btnText) btnText->set_resizeTextMaxSize(maxSize);
    if (_btnTextPro) _btnTextPro->SetWordID(word);
}

void DailyRewardTimeBasedItem::UpdateItem() {
    if (!_isSetUp) return;
    // With a stored index of 2, cells 0 and 1 are claimed, cell 2 can be claimed with the ad mark
    // shown, and cells from 3 on are locked.
    const int n = DailyRewardTimeBased::NextIndex();
    // Hidden first for all states; only the claim branch shows it again, and not for the free
    // first cell.
    Show(adImage, false);
    if (_index == n) {
        _state = DailyRewardState::Claim;
        SetLabel(WordIDs::ClaimID, kLabelMaxSize);
        if (btnImage) btnImage->set_sprite(SpriteAt(btnSprite, _index == 0 ? 0 : 1));
        Show(adImage, _index != 0);
    } else if (_index < n) {
        _state = DailyRewardState::Claimed;
        SetLabel(WordIDs::ClaimedID, kClaimedLabelMaxSize);
        if (btnImage) btnImage->set_sprite(SpriteAt(btnSprite, 2));
    } else {
        _state = DailyRewardState::Lock;
        SetLabel(WordIDs::FreeID, kLabelMaxSize);
        // Locked and claimed cells share this sprite and differ by label and, where isUseLock is
        // set, by the lock image.
        if (btnImage) btnImage->set_sprite(SpriteAt(btnSprite, 2));
    }
    if (isUseLock) Show(lockImage, _state == DailyRewardState::Lock);
    ShowReward();
}

void DailyRewardTimeBasedItem::ShowReward() {
    const int value = _rewardItemVal.value;
    if (_rewardItemVal.IsRemoveAd()) {
        if (image && _menu) image->set_sprite(_menu->Icon(DailyRewardTimeBased::kAdFreeIcon));
        // A reward of 30 reads "30m", or "+30m" while GameData::TemRemoveAd() holds.
        if (rewardValue) rewardValue->set_text((GameData::TemRemoveAd() ? "+" : "") + std::to_string(value) + "m");
        return;
    }
    if (image && _menu) image->set_sprite(_menu->Icon(static_cast<std::size_t>(_index)));
    if (rewardValue) rewardValue->set_text(std::to_string(value));
}

void DailyRewardTimeBasedItem::ClaimBtnPressed() {
    if (!_isSetUp) return;
    if (_state != DailyRewardState::Claim) {
        // A press on a locked or claimed cell points the player to the one that can be claimed.
        CallShakeToBeClaimBtn();
        return;
    }
    if (_index == 0) {
        GameData::set_IsDailyRewardTimeBasedStart(true);
        // The deadline is stored along with the claim, because the screen's Update puts the index
        // back to 0 and clears the start flag whenever no countdown is running.
        if (_menu) _menu->AddDailyTime();
        ClaimReward();
        return;
    }
    // Reached only by the ad cells; the first cell has returned above and needs no connection.
    if (!Utils::CheckInternet(true)) return;
    if (_menu) _menu->RequestAdClaim(this);
}

void DailyRewardTimeBasedItem::ClaimReward() {
    // Only the claimable cell pays: a late ad completion for a cell the chain has passed, or
    // that a reset locked again, claims nothing.
    if (!_isSetUp || _state != DailyRewardState::Claim || _index != DailyRewardTimeBased::NextIndex()) return;
    const int value = _rewardItemVal.value;
    if (!_rewardItemVal.IsRemoveAd()) {
        const int apples = GameManager::Apple();
        // Comparing with INT_MAX - value avoids an overflowing sum, and value is never negative
        // after parsing. With 100 to add, a balance of 2147483600 is above 2147483547 and becomes
        // INT_MAX.
        GameManager::set_Apple(apples > INT_MAX - value ? INT_MAX : apples + value);
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(value);
    } else {
        // The time is granted before the dialog is looked up, so a missing dialog costs the player
        // only the message.
        AdsManager::GrantAdFreeTime(engine::TimeSpan::FromMinutes(value));
        MenuControllerDdl* popups = MenuControllerDdl::Instance();
        if (popups && popups->MenuExist(MenuType::Congratulation)) {
            popups->OpenMenu(MenuType::Congratulation, [value](Menu* menu) {
                if (auto* dialog = dynamic_cast<CongratulationsMenu*>(menu)) dialog->ShowMenu(value, {});
            });
        }
    }
    // Stored before the calls below, since the cell, the slider and the other cells all read it to
    // redraw. The last event is what turns the next cell from locked to claimable.
    GameData::set_DailyRewardTimeBasedItemToBeClaim(_index + 1);
    UpdateItem();
    if (_menu) _menu->UpdateSlider();
    DailyRewardTimeBasedEvent::InvokeRemainingClaimItemInDailyRewardTimeBased();
    DailyRewardTimeBasedEvent::InvokeUpdateItem();
}

// Writes over the label that UpdateItem set; the screen calls this on cell 0 in each Update while
// the countdown runs, so the time left wins over the claimed text.
void DailyRewardTimeBasedItem::SetTimer(engine::TimeSpan left) {
    if (!btnText) return;
    if (left < engine::TimeSpan::Zero()) left = engine::TimeSpan::Zero();
    // Hours come from the total ticks and do not wrap at a day: 25 hours 5 minutes show as
    // "25h:05m", while 59 minutes 7 seconds show as "59:07".
    const int64_t hours = left.Ticks() / engine::TimeSpan::TicksPerHour;
    btnText->set_text(hours >= 1 ? fmt::format("{:02}h:{:02}m", hours, left.Minutes())
                                 : fmt::format("{:02}:{:02}", left.Minutes(), left.Seconds()));
}

void DailyRewardTimeBasedItem::ShakeClaimBtn() {
    if (!claimBtn) return;
    engine::Transform* button = claimBtn->transform();
    engine::DOKill(button, true);
    // Starts a repeated shake from full size, not from the middle of the previous squash.
    button->set_localScale({1, 1, 1});
    // Four steps of 0.3 seconds take 1.2 seconds and end at scale 1. The sequence's target is the
    // same transform that DOKill gets here and in OnDisable, which ties the two together.
    engine::Tweens()
        .CreateSequence()
        .Append(engine::DOScale(button, 0.7f, kSquashStep))
        .Append(engine::DOScale(button, 0.9f, kSquashStep))
        .Append(engine::DOScale(button, 0.7f, kSquashStep))
        .Append(engine::DOScale(button, 1.0f, kSquashStep))
        .SetEase(engine::Ease::OutBack)
        .SetTarget(static_cast<const engine::Object*>(button));
}

void DailyRewardTimeBasedItem::CallShakeToBeClaimBtn() {
    if (_menu) _menu->ShakeToBeClaimBtn();
}
