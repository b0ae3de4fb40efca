#pragma once
// One day cell of the reward calendar: its reward (apples, a knife or both), its look for
// today, a missed earlier day, a later day or a claimed day, and its claim.
#include <memory>
#include <vector>

#include "home/DailyRewardMenu.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class TextPro;

class RewardItem : public engine::Behaviour {
public:
    RewardType rewardType = RewardType::Apples;
    int rewardAmount = 0;
    int index = 1;  // the day of the cycle, 1 to 7
    engine::Ref<engine::Image> bgImage;
    // [0] a later or claimed day, [1] today (days 1-6), [2] a missed day (1-6), [3] day 7
    // today or missed.
    std::vector<std::shared_ptr<engine::Sprite>> bg;
    engine::Ref<engine::GameObject> adImage;
    engine::Ref<TextPro> dayText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> claimed;
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::GameObject> apple;
    engine::Ref<engine::Button> button;

    bool _isClaimed = false;
    int _currentDay = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUp();
    void UpdateItem();
    void OnClick();
    // Claims the cell once: the stored flag, the total, then the reward.
    void ClaimBtn();
    void GiveReward(float delay = 0);
    void GiveKnife(float delay = 0);

    bool isToday() const { return index == _currentDay; }
    bool isMissed() const { return index < _currentDay && !_isClaimed; }

private:
    int BackgroundIndex() const;
};
