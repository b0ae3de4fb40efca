#pragma once
// The challenge-complete screen (menu type ChallengeComplete), opened when a challenge boss
// falls: the challenge's name and the level just completed, Next (the next level in the
// same scene) and Menu (home). The knives the win unlocks are owned as soon as the screen
// opens; only their dialog waits half a second, and it still shows if the player has left
// the screen by then.
#include "core/Menu.h"
#include "core/analytics/AnalyticsEvent.h"
#include "home/DailyTaskData.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}
class TextPro;

class BossDefeatChallengeMenu : public Menu {
public:
    static constexpr float kKnifeDialogDelay = 0.5f;

    engine::Ref<TextPro> challengeTxt;
    engine::Ref<TextPro> challengeName;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> menuBtn;

    void Start() override;
    void OnEnable() override;

    void CheckKnifeUnlock();
    void NextBtn();
    void MenuBtn();
    AnalyticsEvent CurrentChallenge() const;
    TaskIds CurrentId() const;

private:
    bool leaving_ = false;
};
