#pragma once
// One cell of the timed reward chain: claimable, locked or claimed by its place against the
// stored next index. The first cell is free and starts the chain's countdown; each later one
// asks its screen for a rewarded ad.
#include <memory>
#include <vector>

#include "core/localization/WordIDs.h"
#include "home/DailyRewardTimeBasedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/DateTime.h"

namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
class Text;
}  // namespace engine
class DailyRewardTimeBased;
class TextPro;

enum class DailyRewardState : int { Claim = 0, Lock = 1, Claimed = 2 };

class DailyRewardTimeBasedItem : public engine::Behaviour {
public:
    static constexpr int kLabelMaxSize = 55;
    static constexpr int kClaimedLabelMaxSize = 45;
    static constexpr float kSquashStep = 0.3f;

    engine::Ref<engine::Text> rewardValue;
    engine::Ref<engine::Text> btnText;
    engine::Ref<engine::Image> btnImage;
    std::vector<std::shared_ptr<engine::Sprite>> btnSprite;  // [0] free claim, [1] ad claim, [2] locked or claimed
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> adImage;
    engine::Ref<engine::Image> image;
    bool isUseLock = true;

    int _index = 0;
    RewardItemVal _rewardItemVal;
    DailyRewardState _state = DailyRewardState::Lock;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUpItem(int index, const RewardItemVal& reward);
    void UpdateItem();
    void ClaimBtnPressed();
    void ClaimReward();
    void SetTimer(engine::TimeSpan left);
    void ShakeClaimBtn();
    void CallShakeToBeClaimBtn();

    bool isSetUp() const { return _isSetUp; }

private:
    void ShowReward();
    void SetLabel(WordIDs word, int maxSize);

    engine::Ref<TextPro> _btnTextPro;
    engine::Ref<DailyRewardTimeBased> _menu;
    bool _isSetUp = false;
};
