#pragma once
// The purchase dialog of a power-up: one more for apples, or for a rewarded ad. An ad that
// completes after the dialog was closed pays nothing and closes nothing.
#include <array>
#include <functional>
#include <memory>

#include "core/Menu.h"
#include "core/data/PowerUpType.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class AddPowerUpMenu : public Menu {
public:
    engine::Ref<engine::Button> appleBtn;
    engine::Ref<engine::Button> adBtn;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> appleText;
    engine::Ref<engine::Image> powerUpImage;
    std::array<std::shared_ptr<engine::Sprite>, 3> powerUpSprites;
    PowerUpType _powerUpType = PowerUpType::None;
    int _appleCount = 0;
    std::function<void()> _callback;

    void Start() override;
    void OnDisable() override;

    void ShowMenu(PowerUpType powerUpType, std::function<void()> callback);
    void AppleBtn();
    void AdBtn();
    void AddPowerUp();
    void CloseBtn();

private:
    unsigned request_ = 0;  // the pending rewarded request of this showing; 0 = none
    unsigned nextRequest_ = 1;
};
