// What both menu controllers share beyond their stack: sounds, the menu-changed event and
// the screen events.
#include <string>

#include "ads/AdsManager.h"

#include "core/menu/BaseMenuController.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "core/sound/SoundController.h"
#include "platform/engine/Log.h"
#include "platform/services/firebase/Analytics.h"

namespace menu_support {

namespace {

// The analytics handler's screen event; without one the menus still report their screens.
void ScreenEvent(const std::string& screenName, const std::string& className) {
    // A handler takes the event alone; returning here keeps the direct path below from reporting
    // the same screen again.
    if (FirebaseEventHandler* handler = FirebaseEventHandler::FindInstance()) {
        handler->FirebaseScreenEvent(screenName, className);
        return;
    }
    engine::Log::Info("Screen Name -" + screenName + " Class Name- " + className);
    engine::services::Analytics::Instance().LogScreenView(screenName, className);
}

// "NormalGamePlay", "ChallengeRevive", ...; empty outside a mode.
std::string ModeScreenName(MenuType type) {
    GameManager* manager = GameManager::FindInstance();
    if (!manager) return {};
    const char* mode = nullptr;
    switch (manager->gameMode) {
        case GameMode::Normal: mode = "Normal"; break;
        case GameMode::Challenge: mode = "Challenge"; break;
        case GameMode::FruitHit: mode = "Fruit"; break;
        case GameMode::None: return {};
    }
    // Just these three screens are named by mode: Revive in Challenge gives "ChallengeRevive",
    // while Setting gives an empty name in each mode.
    switch (type) {
        case MenuType::Gameplay: return std::string(mode) + "GamePlay";
        case MenuType::Revive: return std::string(mode) + "Revive";
        case MenuType::GameOver: return std::string(mode) + "GameOver";
        default: return {};
    }
}

// Kinds reported under their MenuTypeName whatever the mode. Passing SendsScreenEvents is not
// enough to be reported: Setting lies in that range, but is neither listed here nor named by mode,
// so it sends nothing.
bool SendsOwnName(MenuType type) {
    switch (type) {
        case MenuType::Main:
        case MenuType::Challenges:
        case MenuType::Shop:
        case MenuType::FruitLevelComplete:
        case MenuType::FirstDailyReward:
        case MenuType::DailyTask:
        case MenuType::LeaderBoard:
        case MenuType::IAP:
        case MenuType::ChallengeComplete:
            return true;
        default:
            return false;
    }
}

}  // namespace

void PlayPopupSound(bool opening) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayAudio(opening ? AudioType::PopupOpen : AudioType::PopupClose, 1.0f);
}

// Both controllers raise this same event, so the kind alone does not tell a listener which layer
// changed. None arrives when a close empties a stack.
void RaiseMenuChanged(MenuType current) { EventHandler::InvokeOnMenuChanged(current); }

void SendScreenEvent(MenuType type, const std::string& className) {
    if (AdsManager::TestMode()) return;
    // Own names are tried before mode names. Gameplay is not in the list, so in FruitHit it goes
    // out as "FruitGamePlay", and with no mode set its name is empty and no event is sent.
    if (SendsOwnName(type)) {
        ScreenEvent(MenuTypeName(type), className);
        return;
    }
    const std::string modeName = ModeScreenName(type);
    if (!modeName.empty()) ScreenEvent(modeName, className);
}

// Used when the last popup closes. The popup layer's kind is None by then, so the scene controller
// reports from its own current kind.
void SceneScreenEventUpdate() {
    if (MenuController* scene = MenuController::Instance()) scene->ScreenEventUpdate();
}

}  // namespace menu_support
