#pragma once
// Registers menus by MenuType and keeps the open ones on a stack. T is the controller
// class; T::Instance() is its registered controller (never created on demand).
//
// Opening a menu that is already lower on the stack brings it to the top instead of pushing
// it a second time, so one close always hides what the player sees.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Menu.h"
#include "core/menu/MenuType.h"
#include "core/Singleton.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace menu_support {
void PlayPopupSound(bool opening);
void RaiseMenuChanged(MenuType current);
// The screen event for kind type (the controller's current kind) with the menu's class.
void SendScreenEvent(MenuType type, const std::string& className);
// The scene controller, when one lives, sends its own screen event again.
void SceneScreenEventUpdate();
}  // namespace menu_support

template <typename T>
class BaseMenuController : public Singleton<T> {
public:
    using Configure = std::function<void(Menu*)>;

    std::vector<engine::Ref<Menu>> _menus;

    // The registered controller of class T, else a live one in the loaded scenes.
    static T* Instance() { return Singleton<T>::FindInstance(); }

    MenuType Type() const { return _currentMenu; }

    void RegisterAllMenus() {
        for (auto& menu : _menus) {
            if (!menu) continue;
            RegisterMenu(menu.get());
            menu->ActiveObject(false);
        }
        engine::Log::Info("Successfully registered all menus.");
    }

    bool RegisterMenu(Menu* menu) {
        if (!menu) return false;
        const MenuType type = menu->_type;
        if (type == MenuType::None) {
            engine::Log::Warning("You are trying to register a " + MenuTypeName(type) +
                                 " type menu that has not allowed.");
            return false;
        }
        if (MenuExist(type)) {
            engine::Log::Warning("You are trying to register a Menu " + MenuTypeName(type) +
                                 " that has already been registered.");
            return false;
        }
        _menuTable[type] = engine::Ref<Menu>(menu);
        return true;
    }

    Menu* GetMenu(MenuType type) const {
        auto it = _menuTable.find(type);
        return it == _menuTable.end() ? nullptr : it->second.get();
    }
    bool MenuExist(MenuType type) const { return GetMenu(type) != nullptr; }

    void OpenMenu(MenuType type, Configure configure = {}) {
        if (type == MenuType::None || type == _currentMenu) return;
        Menu* menu = GetMenu(type);
        if (!menu) {
            engine::Log::Warning("You are trying to open a Menu " + MenuTypeName(type) + " that has not been registered.");
            return;
        }
        DropFromStack(menu);
        menu->ActiveObject(true);
        _menuStack.emplace_back(menu);
        if (configure) configure(menu);
        _currentMenu = menu->_type;
        if (IsPopupSoundMenu(_currentMenu)) menu_support::PlayPopupSound(true);
        menu_support::RaiseMenuChanged(_currentMenu);
        FirebaseScreenEvent(_currentMenu, menu->ClassName());
    }

    void CloseMenu(bool updateEvent = true) {
        PruneStack();
        if (_menuStack.empty()) return;
        Menu* closed = _menuStack.back().get();
        _menuStack.pop_back();
        closed->SetDisable();
        PruneStack();
        if (!_menuStack.empty()) {
            if (IsPopupSoundMenu(_currentMenu)) menu_support::PlayPopupSound(false);
            Menu* top = _menuStack.back().get();
            _currentMenu = top->_type;
            if (updateEvent) FirebaseScreenEvent(_currentMenu, top->ClassName());
        } else {
            _currentMenu = MenuType::None;
            if (this->withDoNotDestroy) menu_support::SceneScreenEventUpdate();
        }
        menu_support::RaiseMenuChanged(_currentMenu);
    }

    void SwitchMenu(MenuType type, Configure configure = {}) {
        CloseMenu(false);
        OpenMenu(type, std::move(configure));
    }

    // Decided by the controller's current kind; type names the screen.
    void FirebaseScreenEvent(MenuType type, const std::string& className) {
        if (!SendsScreenEvents(_currentMenu)) return;
        menu_support::SendScreenEvent(type, className);
    }

    // Open menus, bottom first.
    std::vector<Menu*> Stack() const {
        std::vector<Menu*> out;
        for (const auto& m : _menuStack)
            if (m) out.push_back(m.get());
        return out;
    }

protected:
    BaseMenuController() { this->withDoNotDestroy = true; }

    // The creation step of the singleton; false for a copy that is removing itself.
    bool RegisterController() {
        Singleton<T>::Awake();
        return !this->removingSelf();
    }

    MenuType _currentMenu = MenuType::None;
    std::map<MenuType, engine::Ref<Menu>> _menuTable;
    std::vector<engine::Ref<Menu>> _menuStack;

private:
    void DropFromStack(Menu* menu) {
        std::erase_if(_menuStack, [menu](const engine::Ref<Menu>& m) { return m.get() == menu; });
    }
    // Menus destroyed while open (a scene unloading under a popup) leave the stack.
    void PruneStack() {
        std::erase_if(_menuStack, [](const engine::Ref<Menu>& m) { return !m; });
    }
};
