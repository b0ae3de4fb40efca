#pragma once
// One milestone gift on the calendar's progress bar: a knife of the special category (or
// 100 apples when none is left) once the running total of claimed days reaches `day`.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class DaysItem : public engine::Behaviour {
public:
    static constexpr int kKnifeCategory = 2;
    static constexpr float kTakenAlpha = 200.0f / 255.0f;

    int day = 1;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::GameObject> claimed;
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnUpdateDayItem();
    void OnClick();
    void GiveReward();
    void GiveKnife();

    bool taken() const;
    bool reached() const;
};
