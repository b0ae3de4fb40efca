#pragma once
// The fruit level-complete screen: it names the level just won, pays a random apple reward
// on Next (then the next level is played in the same scene) and nothing on Home. Every
// opening draws a new reward and puts the screen back as it was.
#include "core/Menu.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class TextPro;

class LevelCompleteMenu : public Menu {
public:
    static constexpr int kRewardMin = 10;
    static constexpr int kRewardMax = 19;

    engine::Ref<TextPro> challengeTxt;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> menuBtn;
    engine::Ref<engine::Text> rewardTxt;
    int _appleCount = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void NextBtn();
    void MenuBtn();
    bool Paid() const { return paid_; }

private:
    bool paid_ = false;
};
