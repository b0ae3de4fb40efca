// The wave mode's power-ups: a ghost or destroyer put on the waiting knife, or the blink
// that lets knives pass through the board's knives. The buttons check the stock.
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/ui/Toasty.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/board/Circle.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr float kNoticeSeconds = 1.5f;

void Notice(const GamePlayManager& wave, const char* text, ToastyImage bg) {
    Toasty* toasty = Toasty::Instance();
    if (!toasty) return;
    // Without showInfo the message is still requested, with a null anchor.
    const engine::RectTransform* anchor = wave.showInfo ? wave.showInfo->rectTransform() : nullptr;
    toasty->ShowMessage(anchor, text, kNoticeSeconds, bg);
}

}  // namespace

void GamePlayManager::GhostKnife() {
    GameManager* manager = gameplay::Manager();
    Knife* knife = _currentKnife.get();
    // Ghost and destroyer exclude each other, since activePowerUp holds one value. Every refusal
    // returns before the stock is lowered.
    if (!manager || !knife || gameplay::RunLost() || manager->activePowerUp == PowerUpType::Destroyer) return;
    // A knife that is already a ghost is refused, so a second press does not take another one from
    // the stock.
    if (knife->isFire || knife->isGhostKnife) return;
    knife->SetGhostKnife();
    GameData::set_Ghost(GameData::Ghost() - 1);
    if (currentCircle) currentCircle->SetKnifeTriggerMode(true);
    // This outlasts the call: CarryPowerUp reads it to mark a replacement knife.
    manager->activePowerUp = PowerUpType::Ghost;
    EventHandler::InvokeEnablePowerUpBtn(PowerUpType::Ghost);
}

void GamePlayManager::InvisibleKnife() {
    GameManager* manager = gameplay::Manager();
    if (!manager || !currentCircle || gameplay::RunLost()) return;
    // The running test comes first, so a repeated press gets this notice whatever the board holds,
    // and costs nothing.
    if (manager->isInvisibleKnifeIsRunning) {
        Notice(*this, "Power already active", ToastyImage::None);
        return;
    }
    if (!currentCircle->IsAnyKnifeInChild()) {
        Notice(*this, "Board is empty", ToastyImage::Red);
        return;
    }
    currentCircle->InvisibleKnife();
    GameData::set_InvisibleKnife(GameData::InvisibleKnife() - 1);
    EventHandler::InvokeEnablePowerUpBtn(PowerUpType::InvisibleKnife);
}

void GamePlayManager::Destroyer() {
    GameManager* manager = gameplay::Manager();
    Knife* knife = _currentKnife.get();
    if (!manager || !knife || gameplay::RunLost() || manager->activePowerUp == PowerUpType::Ghost) return;
    if (knife->isFire || knife->isDestroyerKnife) return;
    // Unlike the ghost, the destroyer needs a board with at least one knife in it. The null test
    // goes first, and a missing board gives the same notice as an empty one.
    if (!currentCircle || !currentCircle->IsAnyKnifeInChild()) {
        Notice(*this, "Board is empty", ToastyImage::Red);
        return;
    }
    knife->SetDestroyerKnife();
    GameData::set_Destroyer(GameData::Destroyer() - 1);
    currentCircle->SetKnifeTriggerMode(true);
    manager->activePowerUp = PowerUpType::Destroyer;
    EventHandler::InvokeEnablePowerUpBtn(PowerUpType::Destroyer);
}

void GamePlayManager::CarryPowerUp(Knife& knife) const {
    const GameManager* manager = gameplay::Manager();
    if (!manager) return;
    // At most one of these two tests holds. The stock was charged when the power-up was started,
    // so moving it to another knife takes nothing more and leaves activePowerUp as it is; with
    // neither pending the knife stays unchanged.
    if (manager->activePowerUp == PowerUpType::Ghost) knife.SetGhostKnife();
    if (manager->activePowerUp == PowerUpType::Destroyer) knife.SetDestroyerKnife();
}
