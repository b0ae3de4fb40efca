#pragma once
// The spin wheel: one free turn whenever its stored timer has run out, one turn for every
// five waves won while it runs, and any number of turns for rewarded ads. A turn spins the
// wheel for four seconds; apples go to the doubling dialog, a knife is unlocked at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "home/ItemSpin.h"
#include "home/KnifeItem.h"
#include "home/SpinData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Slider;
struct Sprite;
class Text;
class Transform;
}  // namespace engine
class SkeletonAnimationStandIn;

class SpinWheelMenu : public Menu {
public:
    static constexpr const char* LastFreeTurnTimeName = "LastFreeTurnTimeTicks";
    static constexpr int kLevelTurns = 5;
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kSliderSeconds = 0.8f;
    static constexpr int kFullTurns = 1800;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> watchAdBtn;
    engine::Ref<engine::Button> freeBtn;
    engine::Ref<engine::Button> free2Btn;
    engine::Ref<engine::Slider> freeSpinSlider;
    engine::Ref<engine::Text> freeSpinText;
    engine::Ref<engine::GameObject> btnParent;
    engine::Ref<engine::Transform> circle;
    engine::Ref<engine::GameObject> refreshTime;
    engine::Ref<engine::Text> nextFreeTurnTimerText;
    std::vector<std::shared_ptr<engine::Sprite>> itemSprite;  // by SpinRewardType
    std::vector<FortuneWheelSector> sectors;
    engine::Ref<engine::GameObject> clickBlocker;
    int timerMaxHours = 6;

    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    bool _isFreeTurnAvailable = false;
    int _finalSector = 0;
    bool _isKnifeAvailable = false;
    KnifeItem _knifeInfo;
    std::string _categoryId;
    int _knifeIndex = 0;

    static SpinWheelMenu* Instance();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowMenu();
    void LoadData(bool updateNewData);
    void UpdateTurnButtons();
    void UpdateSlider();
    void OnSecondTick();
    void TurnWheel(bool setNewTime);
    void TurnWheelFree(bool setNewTime) { TurnWheel(setNewTime); }
    void TurnWheelWithAd();
    void WatchAdBtn();
    void LevelBtn();
    void FreeBtn();
    void SetNextFreeTime();
    void CloseBtn();
    void ResetTimer();

    bool spinning() const { return _spinning; }
    bool adPending() const { return _offer.pending(); }

private:
    engine::Routine SpinRoutine();
    void FindLockedKnife();
    void GiveReward();
    void GiveKnife();
    std::shared_ptr<engine::Sprite> SectorSprite(SpinRewardType type) const;

    RewardedOffer _offer;
    engine::Tween _slide;
    bool _spinning = false;
};
