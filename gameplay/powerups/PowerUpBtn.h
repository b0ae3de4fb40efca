#pragma once
// A power-up button of the run screen: locked until its wave, then it uses one from the
// stock, or opens the purchase dialog when the stock is empty. While a ghost or destroyer
// is pending only the invisible button stays usable.
#include "core/data/PowerUpType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class TextPro;

class PowerUpBtn : public engine::Behaviour {
public:
    PowerUpType powerUpType = PowerUpType::Ghost;
    int unlockValue = 1;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> unlockObject;
    engine::Ref<engine::GameObject> addIcon;
    engine::Ref<engine::Text> count;
    engine::Ref<TextPro> unlockText;
    engine::Ref<engine::Button> _button;
    bool _isUnlocked = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ButtonPressed();
    void UpdatePowerUpBtn();
    void EnablePowerUpBtn(PowerUpType type);
    int TotalPowerUp() const;

    // The apple price of a type; 0 for None.
    static int Price(PowerUpType type);
    static int Stock(PowerUpType type);
    static void SetStock(PowerUpType type, int value);
};
