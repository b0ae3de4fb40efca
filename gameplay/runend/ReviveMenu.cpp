#include "gameplay/runend/ReviveMenu.h"

#include <utility>

#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"

void ReviveMenu::OnEnable() {
    ReviveMenuBase::OnEnable();
    const GameManager* manager = _gameManager.get();
    _gameMode = manager ? manager->gameMode : GameMode::None;
    std::shared_ptr<engine::Sprite> sprite = engine::SpriteRegistry::Get("knife/" + GameManager::SelectedKnife());
    if (!sprite) sprite = engine::SpriteRegistry::Get("knife/default");
    UpdateKnifeImage(std::move(sprite));
}

void ReviveMenu::UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite) {
    if (knifeImage) knifeImage->set_sprite(std::move(sprite));
}

void ReviveMenu::ReviveWithApples() {
    if (_gameMode != GameMode::Challenge) return ReviveMenuBase::ReviveWithApples();
    if (ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance()) mode->Revive();
}

void ReviveMenu::AdShowComplete() {
    if (_gameMode != GameMode::Challenge) return ReviveMenuBase::AdShowComplete();
    CloseMenu();
    if (ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance()) mode->Revive();
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::Challenge_Revive_Ad);
}

void ReviveMenu::NoThanks() {
    if (_gameMode != GameMode::Challenge || !offerOpen()) return ReviveMenuBase::NoThanks();
    EndOffer();
    if (MenuController* menus = MenuController::Instance()) menus->SwitchMenu(MenuType::GameOver);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::Challenge_No_Thanks);
    CountRefusal();
}
