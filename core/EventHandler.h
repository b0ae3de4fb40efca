/*
 * Gathers shared static events, each paired with an Invoke function that only forwards its
 * argument to Raise. Raisers call the Invoke function, while listeners reach the event itself to
 * add or remove themselves. An event without a parameter says only that something changed, so its
 * listeners must fetch the new state themselves.
 */
#pragma once
// The program-wide events that let components talk without knowing each other. Listeners
// subscribe when enabled and unsubscribe when disabled, with their own object as the key:
//   EventHandler::UpdateApple.Add(this, &AppleManager::OnUpdateApple);
//   EventHandler::UpdateApple.Remove(this);
#include "core/menu/BtnType.h"
#include "core/containers/MulticastEvent.h"
#include "core/data/PowerUpType.h"

// Defined with the menu framework (core/MenuType.h).
enum class MenuType : int;

class EventHandler {
public:
    // The int is a StartupStep index.
    static inline MulticastEvent<int> CallFunctions;
    static inline MulticastEvent<> UpdateApple;
    static inline MulticastEvent<> UpdateCanvas;
    static inline MulticastEvent<BtnType> SelectedBtn;
    static inline MulticastEvent<> UpdateDot;
    static inline MulticastEvent<BtnType> SwitchTab;
    static inline MulticastEvent<> UpdateDayItem;
    // MenuType is usable here though only forward-declared, because its fixed int base makes it a
    // complete type.
    static inline MulticastEvent<MenuType> OnMenuChanged;
    static inline MulticastEvent<> UpdatePowerUpBtn;
    static inline MulticastEvent<PowerUpType> EnablePowerUpBtn;
    // Raised by GameManager::Update at most once per frame, and not while the time scale is zero.
    static inline MulticastEvent<> OnSecondTick;
    static inline MulticastEvent<> UpdateProfile;

    static void InvokeCallFunction(int value) { CallFunctions.Raise(value); }
    static void InvokeUpdateApple() { UpdateApple.Raise(); }
    static void InvokeUpdateCanvas() { UpdateCanvas.Raise(); }
    static void InvokeSelectedBtn(BtnType btnType) { SelectedBtn.Raise(btnType); }
    static void InvokeUpdateDot() { UpdateDot.Raise(); }
    static void InvokeSwitchTab(BtnType btnType) { SwitchTab.Raise(btnType); }
    static void InvokeUpdateDayItem() { UpdateDayItem.Raise(); }
    static void InvokeOnMenuChanged(MenuType type) { OnMenuChanged.Raise(type); }
    static void InvokeUpdatePowerUpBtn() { UpdatePowerUpBtn.Raise(); }
    static void InvokeEnablePowerUpBtn(PowerUpType type) { EnablePowerUpBtn.Raise(type); }
    static void InvokeOnSecondTick() { OnSecondTick.Raise(); }
    static void InvokeUpdateProfile() { UpdateProfile.Raise(); }
};
