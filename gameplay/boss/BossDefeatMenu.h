#pragma once
// The screen after a beaten boss: the boss, the wave and the score, a wave reward in apples
// with a random spread that the sweeping multiplier can raise for a rewarded ad, the
// three-wave gift bar with its gift, and Next, which starts the next wave in the same scene.
#include <memory>
#include <string>

#include "core/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine
class CuteKnife;
class MultiplierSelector;
class TextPro;
class Timer2;

class BossDefeatMenu : public Menu {
public:
    static constexpr const char* kGiftKnife = "knife";
    static constexpr const char* kGiftApple = "apple";
    static constexpr const char* kGiftAdFree = "removeAd";
    static constexpr float kGiftDelay = 2.0f;

    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::CanvasGroup> nextGroup;
    engine::Ref<TextPro> waveText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> appleText;
    engine::Ref<engine::Text> giftWaveText;
    engine::Ref<engine::Text> currentWaveText;
    engine::Ref<engine::Image> bossImage;
    engine::Ref<engine::Image> defeat;
    engine::Ref<engine::RectTransform> topItem;
    engine::Ref<engine::Transform> appleBtn;
    engine::Ref<engine::Transform> multiplier;
    engine::Ref<engine::Image> shareBtn;
    engine::Ref<MultiplierSelector> multiplierSelector;
    engine::Ref<engine::GameObject> giftBg;
    engine::Ref<engine::Slider> giftSlider;
    engine::Ref<engine::Slider> barSlider;
    engine::Ref<CuteKnife> cuteKnife;
    engine::Sequence _sequence;
    int _appleCount = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static int GetRandomWithPercent(int baseValue);
    void ShowRating();
    void StartAnimation();
    void ShowGift();
    void GiveGift();
    void GiveReward();
    void GiveAdFree();
    void StartNewWave();
    void ShareBtn();
    void Claimed();

private:
    void FillBar(float to, float seconds);
    void GiftFilled();

    bool nextPressed_ = false;
    bool waveStarted_ = false;
    int completedPosition_ = 0;
    std::shared_ptr<Timer2> nextWaveTimer_;
};
