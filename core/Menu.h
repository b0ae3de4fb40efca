#pragma once
// Base of every screen and popup: a scene component registered by its MenuType on a menu
// controller. Its visible part is its own object, or its first child with activeChild (the
// component then keeps running while the visible part is hidden).
#include <functional>
#include <string>

#include "core/menu/MenuType.h"
#include "core/sound/SoundController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class MenuTweening;

class Menu : public engine::Behaviour {
public:
    bool _useAnimation = false;
    bool activeChild = false;
    MenuType _type = MenuType::None;

    bool UseAnimation() const { return _useAnimation; }
    void set_UseAnimation(bool value) { _useAnimation = value; }
    MenuType type() const { return _type; }

    // Caches the menu's animation component; overrides call Menu::Awake first.
    void Awake() override;

    // Replaces the button's click listeners by action, then the click sound (played after it).
    void OnButtonPressed(engine::Button* button, std::function<void()> action);
    void OnButtonPressed(engine::Button* button, std::function<void()> action, AudioType audioType);
    void PlayClickSound(AudioType audioType);

    // Shows or hides the visible part. Showing a menu whose exit animation still runs keeps
    // it open and starts it afresh.
    void ActiveObject(bool isActive);
    // Hides the visible part, after the exit animation with _useAnimation.
    void SetDisable();

    // The object shown and hidden: the first child with activeChild, else the own object.
    engine::GameObject* VisibleObject() const;
    bool IsShown() const;
    // The concrete class name ("MainMenu"), sent with screen events.
    std::string ClassName() const;
    MenuTweening* menuTweening() const { return _menuTweening.get(); }

private:
    engine::Ref<MenuTweening> _menuTweening;
};
