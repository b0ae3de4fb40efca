#pragma once
// The fruit level-complete screen: it names the level just won and offers a random apple
// reward that the sweeping multiplier can raise for a rewarded ad. Next pays the base reward
// unless the multiplied one was paid (one payment per opening) and plays the next level in
// the same scene; Home pays nothing. Every opening draws a new reward and puts the selector,
// Next and the reward panel back where they start.
#include "core/Menu.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class MultiplierSelector;
class TextPro;

class LevelCompleteMenu : public Menu {
public:
    static constexpr int kRewardMin = 10;
    static constexpr int kRewardMax = 19;
    static constexpr float kClaimedNextY = 150;
    static constexpr float kClaimedPanelY = -150;
    static constexpr float kClaimedMove = 1;

    engine::Ref<TextPro> challengeTxt;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> menuBtn;
    engine::Ref<engine::Text> rewardTxt;
    engine::Ref<MultiplierSelector> multiplierSelector;
    int _appleCount = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void NextBtn();
    void MenuBtn();
    void Claimed();
    // True once this opening's reward was paid, base or multiplied.
    bool Paid() const;

private:
    engine::RectTransform* RewardPanel() const;

    bool basePaid_ = false;
    bool leaving_ = false;  // Next or Home was taken: further taps do nothing
    engine::Vector2 nextStart_;
    engine::Vector2 panelStart_;
};
