/*
 * Runs one power-up button: it tells locked, usable and out of stock apart and routes a press
 * accordingly. The static helpers map a type to its price and saved stock, and the purchase dialog
 * shares them. The stock is not cached; UpdatePowerUpBtn reads it again when the button is
 * enabled, after a use, and when EventHandler reports a change. _isUnlocked is set there too, and
 * both the press and EnablePowerUpBtn depend on it.
 */
#include "gameplay/powerups/PowerUpBtn.h"

#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toast.h"
#include "gameplay/powerups/AddPowerUpMenu.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

int PowerUpBtn::Price(PowerUpType type) {
    switch (type) {
        case PowerUpType::Ghost: return 100;
        case PowerUpType::InvisibleKnife: return 200;
        case PowerUpType::Destroyer: return 150;
        default: return 0;
    }
}

int PowerUpBtn::Stock(PowerUpType type) {
    switch (type) {
        case PowerUpType::Ghost: return GameData::Ghost();
        case PowerUpType::InvisibleKnife: return GameData::InvisibleKnife();
        case PowerUpType::Destroyer: return GameData::Destroyer();
        default: return 0;
    }
}

// Stores the value as given, so the caller has to keep it in range. None is ignored.
void PowerUpBtn::SetStock(PowerUpType type, int value) {
    switch (type) {
        case PowerUpType::Ghost: GameData::set_Ghost(value); break;
        case PowerUpType::InvisibleKnife: GameData::set_InvisibleKnife(value); break;
        case PowerUpType::Destroyer: GameData::set_Destroyer(value); break;
        default: break;
    }
}

void PowerUpBtn::Awake() { _button = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }

// The click listener is added once here, while the EventHandler subscriptions follow each enable
// and disable.
void PowerUpBtn::Start() {
    engine::Ref<PowerUpBtn> self(this);
    if (_button) _button->onClick.AddListener([self] {
        if (self) self->ButtonPressed();
    });
}

void PowerUpBtn::OnEnable() {
    if (unlockText) unlockText->SetWordID(WordIDs::WaveID, {std::to_string(unlockValue)});
    EventHandler::UpdatePowerUpBtn.Add(this, &PowerUpBtn::UpdatePowerUpBtn);
    EventHandler::EnablePowerUpBtn.Add(this, &PowerUpBtn::EnablePowerUpBtn);
    // Events sent while the button was disabled were missed, so the state is read anew.
    UpdatePowerUpBtn();
}

void PowerUpBtn::OnDisable() {
    EventHandler::UpdatePowerUpBtn.Remove(this);
    EventHandler::EnablePowerUpBtn.Remove(this);
}

int PowerUpBtn::TotalPowerUp() const { return Stock(powerUpType); }

void PowerUpBtn::ButtonPressed() {
    if (!_isUnlocked) {
        if (Toast* toast = Toast::Instance()) toast->ShowMessage(WordIDs::UnlockAtWaveID, {std::to_string(unlockValue)});
        return;
    }
    // The stock is not lowered in this method. The label is read again after the wave manager's
    // call, so it shows whatever is left.
    if (TotalPowerUp() > 0) {
        if (GamePlayManager* wave = GamePlayManager::Instance()) {
            switch (powerUpType) {
                case PowerUpType::Ghost: wave->GhostKnife(); break;
                case PowerUpType::InvisibleKnife: wave->InvisibleKnife(); break;
                case PowerUpType::Destroyer: wave->Destroyer(); break;
                default: break;
            }
        }
        UpdatePowerUpBtn();
        return;
    }
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (!popups) return;
    // The type is copied so the callback does not need this button to be alive when the dialog
    // opens.
    const PowerUpType type = powerUpType;
    popups->OpenMenu(MenuType::AddPowerUps, [type](Menu* menu) {
        if (auto* dialog = dynamic_cast<AddPowerUpMenu*>(menu)) dialog->ShowMenu(type, {});
    });
}

void PowerUpBtn::UpdatePowerUpBtn() {
    // Reaching the wave is enough: with unlockValue 5, wave 4 stays locked and wave 5 unlocks.
    _isUnlocked = GameData::Wave() >= unlockValue;
    if (lockObject) lockObject->SetActive(!_isUnlocked);
    if (unlockObject) unlockObject->SetActive(_isUnlocked);
    const int stock = TotalPowerUp();
    if (count) {
        count->set_text(std::to_string(stock));
        // The number's parent is hidden along with it, so an empty stock shows the add icon
        // instead of a 0.
        if (engine::Transform* badge = count->transform()->parent()) badge->gameObject()->SetActive(stock > 0);
    }
    if (addIcon) addIcon->SetActive(stock < 1);
}

// Weighs both the type sent with the event and the one GameManager holds as active; either being
// Ghost or Destroyer blocks the other buttons. For example, None sent while Ghost is active still
// leaves just InvisibleKnife clickable. A locked button is left as it was.
void PowerUpBtn::EnablePowerUpBtn(PowerUpType type) {
    if (!_isUnlocked || !_button) return;
    const GameManager* manager = GameManager::FindInstance();
    const PowerUpType active = manager ? manager->activePowerUp : PowerUpType::None;
    auto pending = [](PowerUpType t) { return t == PowerUpType::Ghost || t == PowerUpType::Destroyer; };
    const bool onlyInvisible = pending(type) || pending(active);
    _button->set_interactable(!onlyInvisible || powerUpType == PowerUpType::InvisibleKnife);
}
