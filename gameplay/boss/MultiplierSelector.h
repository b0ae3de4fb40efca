#pragma once
// The sweeping reward multiplier: a pointer runs back and forth over segments labelled ×2,
// ×3, ...; the claim button stops it on the current segment and asks for a rewarded ad,
// whose completion pays the reward times that segment's multiplier.
//
// Each showing pays once: the screen's base reward and the multiplied reward share one paid
// flag, and a completion for a request that timed out or was replaced pays nothing.
#include <vector>

#include "core/containers/MulticastEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class Segment {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> textLabel;
    int multiplier = 1;
};

class MultiplierSelector : public engine::Behaviour {
public:
    // Raised after a multiplied reward was paid.
    static inline MulticastEvent<> Claimed;

    engine::Ref<engine::RectTransform> pointer;
    std::vector<Segment> segments;
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::Text> rewardTxt;
    engine::Ref<engine::Text> rewardAdTxt;
    float scaleUp = 1.3f;
    float scaleDown = 1;
    float scaleDuration = 0.1f;
    float moveDuration = 1.2f;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // A new reward for a new showing: unpaid, unclaimed, the sweep not yet started.
    void ResetReward();
    void StartLoopMovement(int count);
    void MovePointerRight();
    void MovePointerLeft();
    void UpdateTextAndScale();
    void StopPointer();
    void ClaimPressed();

    bool IsClaimed() const { return _isClaimed; }
    bool IsPaid() const { return paid_; }
    // Takes the one payment of this showing; false when it was taken already. A pending ad
    // then pays nothing.
    bool TakePayment();
    int Reward() const { return _reward; }
    int CurrentIndex() const { return _currentIndex; }

private:
    void OnRewardEarned(unsigned request);
    float SegmentX(int index) const;
    void Sweep(float x, float duration, bool thenRight);

    engine::Tween _movementTween;
    int _currentIndex = -1;
    bool _isClaimed = false;
    int _reward = 0;
    engine::Vector2 _startPosition;
    bool paid_ = false;
    unsigned request_ = 0;  // the pending rewarded request; 0 = none
    unsigned nextRequest_ = 1;
};
