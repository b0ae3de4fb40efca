#pragma once
// The doubling dialog of a wheel win: take the apples, or watch a rewarded ad for twice as
// many. The apples are paid at the tap (or when the dialog is closed any other way); only
// the dialog's closing waits.
#include <memory>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "home/SpinData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class Image;
struct Sprite;
class Text;
}  // namespace engine

class Reward2XMenu : public Menu {
public:
    static constexpr float kCloseDelay = 2.0f;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> doubleBtn;
    engine::Ref<engine::Button> closeBtn;

    SpinRewardType _rewardType = SpinRewardType::Apple;
    int _rewardValue = 0;

    // Opens the dialog on the popup layer; with no dialog to show the apples are paid at once.
    static void Offer(SpinRewardType type, const std::shared_ptr<engine::Sprite>& sprite, int value);

    void Start() override;
    void OnDisable() override;

    void ShowMenu(SpinRewardType type, const std::shared_ptr<engine::Sprite>& sprite, int value);
    void DoubleBtn();
    void CloseBtn();
    void ClaimReward();

    bool claimed() const { return _claimed; }

private:
    static void Pay(SpinRewardType type, int value);
    void SetButtons(bool interactable);
    engine::Routine CloseLater();

    RewardedOffer _offer;
    bool _claimed = true;
};
