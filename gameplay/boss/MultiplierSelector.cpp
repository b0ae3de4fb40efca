/*
 * Sweeps a pointer over the segments in an endless chain of tweens, tracks the nearest segment and
 * pays the base reward times its multiplier once a rewarded ad completes. A showing begins with
 * ResetReward, then StartLoopMovement with the base reward. A claim freezes the segment and sends
 * a numbered request; if the ad does not come, the sweep restarts with the same reward. The paid
 * flag and the pending request number together decide whether a completion still counts.
 */
#include "gameplay/boss/MultiplierSelector.h"

#include <climits>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/LoadingPanel.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

// The layout position is the sweep's starting point, and both a restart and OnDisable return to
// it.
void MultiplierSelector::Awake() {
    if (pointer) _startPosition = pointer->anchoredPosition();
}

void MultiplierSelector::Start() {
    engine::Ref<MultiplierSelector> self(this);
    if (claimBtn) claimBtn->onClick.AddListener([self] {
        if (self) self->ClaimPressed();
    });
}

void MultiplierSelector::OnDisable() {
    _movementTween.Kill();
    if (!pointer) return;
    // The short snap started by StopPointer is not held in _movementTween, so the pointer's tweens
    // are also killed by target before it is moved back.
    engine::Tweens().Kill(pointer.get());
    pointer->set_anchoredPosition(_startPosition);
}

void MultiplierSelector::ResetReward() {
    paid_ = false;
    _isClaimed = false;
    // Request numbers start at 1, so 0 matches no completion still on its way from an earlier
    // showing.
    request_ = 0;
    _currentIndex = -1;
    // A claim of an earlier showing hid the button.
    if (claimBtn) claimBtn->gameObject()->SetActive(true);
}

bool MultiplierSelector::TakePayment() {
    if (paid_) return false;
    paid_ = true;
    request_ = 0;
    return true;
}

// The index is not checked, so callers must pass one inside segments; a segment without a rect
// counts as lying at 0.
float MultiplierSelector::SegmentX(int index) const {
    const Segment& s = segments[static_cast<size_t>(index)];
    return s.rect ? s.rect->localPosition().x : 0;
}

// Also used to resume after a failed ad, so it leaves the paid flag alone. Index -1 marks that no
// segment has been picked yet, which makes the first sweep a half one.
void MultiplierSelector::StartLoopMovement(int count) {
    if (pointer) pointer->set_anchoredPosition(_startPosition);
    _isClaimed = false;
    _currentIndex = -1;
    _reward = count;
    MovePointerRight();
}

void MultiplierSelector::MovePointerRight() {
    if (!pointer || segments.empty()) return;
    // The target lies past the last segment's centre by the pointer's width times its pivot: with
    // the segment at 200, a width of 40 and a pivot of 0.5, the pointer runs to 220.
    const float x = SegmentX(static_cast<int>(segments.size()) - 1) + pointer->sizeDelta().x * pointer->pivot().x;
    // The first half sweep starts from the middle.
    Sweep(x, _currentIndex == -1 ? moveDuration * 0.5f : moveDuration, false);
}

void MultiplierSelector::MovePointerLeft() {
    if (!pointer || segments.empty()) return;
    Sweep(SegmentX(0) - pointer->sizeDelta().x * pointer->pivot().x, moveDuration, true);
}

// Each finished sweep starts the opposite one, so the motion goes on until a claim sets _isClaimed
// or the tween is killed.
void MultiplierSelector::Sweep(float x, float duration, bool thenRight) {
    engine::Ref<MultiplierSelector> self(this);
    _movementTween = engine::DOAnchorPos(pointer.get(), {x, pointer->anchoredPosition().y}, duration)
                         .SetEase(engine::Ease::Linear)
                         .OnUpdate([self] {
                             if (self) self->UpdateTextAndScale();
                         })
                         .OnComplete([self, thenRight] {
                             if (!self || self->_isClaimed) return;
                             if (thenRight) {
                                 self->MovePointerRight();
                             } else {
                                 self->MovePointerLeft();
                             }
                         });
}

// Runs on every tween update but changes the text and scales only when the nearest segment
// changes. With segments at -100, 0 and 100 and the pointer at 60, the distances are 160, 60 and
// 40, so index 2 wins; on a tie the lower index stays.
void MultiplierSelector::UpdateTextAndScale() {
    if (_isClaimed || !pointer || segments.empty()) return;
    const float px = pointer->localPosition().x;
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(segments.size()); ++i)
        if (std::fabs(SegmentX(i) - px) < std::fabs(SegmentX(nearest) - px)) nearest = i;
    if (nearest == _currentIndex) return;
    _currentIndex = nearest;
    const long long shown = static_cast<long long>(_reward) * segments[static_cast<size_t>(nearest)].multiplier;
    if (rewardTxt) rewardTxt->set_text("+" + std::to_string(shown));
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        engine::Text* label = segments[static_cast<size_t>(i)].textLabel.get();
        if (label) engine::DOScale(label->transform(), i == nearest ? scaleUp : scaleDown, scaleDuration).SetEase(engine::Ease::OutQuad);
    }
}

// Sets _isClaimed before anything else, so neither an update nor a sweep completion can change the
// chosen segment afterwards. The pointer then snaps to that segment's centre.
void MultiplierSelector::StopPointer() {
    if (_isClaimed) return;
    _isClaimed = true;
    _movementTween.Kill();
    if (pointer && _currentIndex >= 0)
        engine::DOAnchorPos(pointer.get(), {SegmentX(_currentIndex), pointer->anchoredPosition().y}, 0.25f)
            .SetEase(engine::Ease::OutBack);
    const int multiplier = _currentIndex >= 0 ? segments[static_cast<size_t>(_currentIndex)].multiplier : 1;
    engine::Log::Info("✅ Claimed: " + std::to_string(multiplier));
}

void MultiplierSelector::ClaimPressed() {
    // A second press while an ad is pending, or a press after the base reward was taken, does
    // nothing. The offline exit below comes before StopPointer, so the pointer keeps moving behind
    // the popup.
    if (paid_ || _isClaimed) return;
    if (!Utils::CheckInternet(false)) {
        if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::NoInternet);
        return;
    }
    StopPointer();
    // Both callbacks carry this number, so an answer to an older request can be told from the
    // current one.
    const unsigned request = nextRequest_++;
    request_ = request;
    engine::Ref<MultiplierSelector> self(this);
    if (LoadingPanel* loading = LoadingPanel::Instance()) {
        loading->StartLoading(true, [self, request] {
            // No ad came: this request is dropped and the sweep goes on.
            if (!self || self->request_ != request) return;
            self->request_ = 0;
            self->StartLoopMovement(self->_reward);
        });
    }
    AdsManager* ads = AdsManager::FindInstance();
    if (!ads) return;  // the overlay's time-out restarts the sweep
    ads->LoadAndShowRewardAd(
        AdTypeEnum::Rewarded,
        [] {
            if (LoadingPanel* loading = LoadingPanel::Instance()) loading->StopLoading(false);
        },
        [self, request] {
            if (self) self->OnRewardEarned(request);
        });
}

// The number has to be compared before TakePayment, which clears it. A base reward of 50 on a ×3
// segment adds 150 apples; both the product and the new balance are computed in 64 bits and capped
// at INT_MAX.
void MultiplierSelector::OnRewardEarned(unsigned request) {
    if (request != request_ || _currentIndex < 0) return;
    if (!TakePayment()) return;
    const long long total = static_cast<long long>(_reward) * segments[static_cast<size_t>(_currentIndex)].multiplier;
    // From here on Reward() returns the multiplied amount, which listeners of Claimed will see.
    _reward = static_cast<int>(std::min<long long>(total, INT_MAX));
    const long long apples = static_cast<long long>(GameManager::Apple()) + _reward;
    GameManager::set_Apple(static_cast<int>(std::min<long long>(apples, INT_MAX)));
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(_reward);
    if (rewardAdTxt) rewardAdTxt->set_text(std::to_string(_reward));
    if (claimBtn) claimBtn->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    // Raised last, when the apples are stored, the paid flag is set and the selector is hidden.
    Claimed.Raise();
}
