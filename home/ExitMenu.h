#pragma once
// The small confirmation dialogs. ExitMenu acts by the MenuType it is registered under
// (Exit: quit, Home: back to the home scene, NoInternet, FruitHitExitDialog); QuitMenu is
// the home screen's quit question with the progress towards the next gift.
#include "core/Menu.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine

class ExitMenu : public Menu {
public:
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    // On the popup layer rather than the scene's controller.
    bool fromDDl = false;

    // Opens the popup layer's no-internet dialog. Only a run that could not start offline
    // goes on to its game-over screen on "yes"; elsewhere "yes" only closes the dialog.
    static void OpenNoInternet(bool atRunStart);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void YesBtnPressed();
    void NoBtnPressed();
    void BackHome();

private:
    void CloseSelf();

    bool _atRunStart = false;
};

class QuitMenu : public Menu {
public:
    static constexpr float kSwingDegrees = 6.0f;
    static constexpr float kSwingSeconds = 0.7f;

    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Transform> giftBox;

    // Waves played towards the next gift of three: wave 1 is 0, wave 3 is 2, wave 4 is 0.
    static int Progress(int wave);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void YesBtnPressed();
    void NoBtnPressed();
};
