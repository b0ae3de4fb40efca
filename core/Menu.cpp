/*
 * Shows and hides a menu and wires its buttons. VisibleObject picks the object to switch, and the
 * methods that test or change visibility start from it. Hiding may be handed to the MenuTweening
 * cached in Awake; a later show takes such a pending hide back.
 */
#include "core/Menu.h"

#include <typeinfo>
#include <utility>

#include "core/menu/MenuTweening.h"
#include "core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"

void Menu::Awake() { _menuTweening = engine::Ref<MenuTweening>(GetComponent<MenuTweening>()); }

void Menu::OnButtonPressed(engine::Button* button, std::function<void()> action) {
    OnButtonPressed(button, std::move(action), AudioType::Click);
}

void Menu::OnButtonPressed(engine::Button* button, std::function<void()> action, AudioType audioType) {
    if (!button) {
        engine::Log::Warning("There is a 'Button' that is not attached to the '" + gameObject()->name() +
                             "' script,  but a script is trying to access it.");
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
    // The button can outlive this menu, so the listener holds a Ref and tests it at click time
    // instead of using a bare this.
    engine::Ref<Menu> self(this);
    button->onClick.AddListener([self, audioType] {
        if (self) self->PlayClickSound(audioType);
    });
}

void Menu::PlayClickSound(AudioType audioType) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(audioType, 0.3f);
}

engine::GameObject* Menu::VisibleObject() const {
    if (!activeChild) return gameObject();
    if (transform()->childCount() == 0) return nullptr;
    return transform()->GetChild(0)->gameObject();
}

bool Menu::IsShown() const {
    engine::GameObject* target = VisibleObject();
    return target && target->activeSelf();
}

void Menu::ActiveObject(bool isActive) {
    engine::GameObject* target = VisibleObject();
    // Null when activeChild is set and the menu has no child yet; there is nothing to switch then.
    if (!target) return;
    // Reopened while leaving: the pending deactivation is dropped and the menu is shown
    // again from the start, as if it had finished closing.
    if (isActive && _menuTweening && _menuTweening->CancelDisable()) target->SetActive(false);
    target->SetActive(isActive);
}

void Menu::SetDisable() {
    // The flag alone is not enough: without a MenuTweening component, or before Awake has cached
    // it, the menu hides at once.
    if (_useAnimation && _menuTweening) {
        _menuTweening->SetDisableGameobject(activeChild);
        return;
    }
    ActiveObject(false);
}

std::string Menu::ClassName() const { return singleton_detail::ShortName(typeid(*this)); }
