/*
 * Shows the player's selected knife when the offer opens, passes an accepted revive to the
 * challenge manager found in the scene, and ends a refused or expired offer with an interstitial
 * and then the game-over menu.
 */
#include "gameplay/challenge/ReviveMenuChallenge.h"

#include <utility>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"

void ReviveMenuChallenge::OnOpened() {
    std::shared_ptr<engine::Sprite> knife = engine::SpriteRegistry::Get("knife/" + GameManager::SelectedKnife());
    if (!knife) knife = engine::SpriteRegistry::Get("knife/default");
    UpdateKnifeImage(std::move(knife));
}

void ReviveMenuChallenge::ReviveMode() {
    if (ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance()) mode->Revive();
}

void ReviveMenuChallenge::NoThanks() {
    // Both the refusal and the end of the countdown arrive here, so a false result must stop the
    // ad and the menu switch together.
    if (!EndForRefusal()) return;
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    if (MenuController* menus = MenuController::Instance()) menus->SwitchMenu(MenuType::GameOver);
}

void ReviveMenuChallenge::UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite) {
    // When even the default sprite is not registered, the image keeps what it showed before.
    if (knifeImage && sprite) knifeImage->set_sprite(std::move(sprite));
}
