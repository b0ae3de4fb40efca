#pragma once
// The scene's own screens (the home screen in scene 1, the run screens in scenes 2 to 4),
// opened from defaultMenu, and the device's back key.
#include "core/menu/BaseMenuController.h"

class MenuController : public BaseMenuController<MenuController> {
public:
    MenuType defaultMenu = MenuType::Main;

    MenuController() { withDoNotDestroy = false; }

    void Awake() override;
    void Update() override { GetMobileInput(); }

    // Sends the current menu's screen event again (after the last popup closed).
    void ScreenEventUpdate();
    // The back key, when it went down this frame.
    void GetMobileInput();
    // What the back key does, by the popup layer's kind first, then this controller's.
    void HandleBackKey();

private:
    bool HandlePopupBack(MenuType popup);
    void HandleSceneBack();
};
