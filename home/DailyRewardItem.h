#pragma once
// One card of the first-days reward: locked with its countdown, unlocked (pulsing, maybe
// asking for an ad when the next day is unlocked too) or claimed.
#include <vector>

#include "home/First3DayRewardData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class DailyRewardItem : public engine::Behaviour {
public:
    static constexpr engine::Vector2 kOpenSize{750, 400};
    static constexpr engine::Vector2 kLockedSize{700, 300};
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.5f;

    engine::Ref<engine::Text> day;
    engine::Ref<engine::Text> day1;
    engine::Ref<engine::Text> apple;
    engine::Ref<engine::Text> life;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Image> knifeImage;
    engine::Ref<engine::GameObject> mainUI;
    engine::Ref<engine::Button> mainBtn;  // the card's button, in mainUI
    engine::Ref<engine::GameObject> timeUI;
    engine::Ref<engine::Button> timeBtn;  // on timeUI's first child
    engine::Ref<engine::GameObject> watchAd;  // [0] no ad needed, [1] an ad needed
    engine::Ref<engine::GameObject> claimUI;

    int _index = 0;
    First3DayRewardData _data;
    std::vector<First3DayRewardData> _mainData;
    bool _isAvailable = false;
    bool _isTimeOver = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Setup(const std::vector<First3DayRewardData>& list, int index);
    void UpdateItem();
    void OnMainClick();
    void OnTimeClick();

    bool claimedDay() const;
    bool unlocked() const;

private:
    void Pulse(bool on);
    void ShowCountdown();
    bool _setUp = false;
};
