/*
 * Sends the outcome of a revive offer to the wave, challenge or fruit run. OnEnable copies the
 * game mode once, and the later choices use that copy. Charging apples and requesting the ad stay
 * in ReviveMenuBase, which then calls the overrides here; a mode without its own case goes back to
 * the wave behaviour.
 */
#include "gameplay/runend/ReviveMenu.h"

#include <utility>

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"

void ReviveMenu::OnEnable() {
    // The base must run first, because it sets the _gameManager that the mode is read from.
    ReviveMenuBase::OnEnable();
    const GameManager* manager = _gameManager.get();
    _gameMode = manager ? manager->gameMode : GameMode::None;
    std::shared_ptr<engine::Sprite> sprite = engine::SpriteRegistry::Get("knife/" + GameManager::SelectedKnife());
    // A knife without a registered picture shows the default one.
    if (!sprite) sprite = engine::SpriteRegistry::Get("knife/default");
    UpdateKnifeImage(std::move(sprite));
}

void ReviveMenu::UpdateKnifeImage(std::shared_ptr<engine::Sprite> sprite) {
    if (knifeImage) knifeImage->set_sprite(std::move(sprite));
}

void ReviveMenu::ReviveWithApples() {
    switch (_gameMode) {
        // No close is needed in these cases: AppleBtnPressed has already ended the offer and
        // closes the menu after this returns.
        case GameMode::Challenge: ReviveChallengeRun(); return;
        case GameMode::FruitHit: ReviveFruitRun(); return;
        default: ReviveMenuBase::ReviveWithApples(); return;
    }
}

void ReviveMenu::AdShowComplete() {
    switch (_gameMode) {
        case GameMode::Challenge:
            // The ad path has no caller that closes the menu afterwards, so these cases close it
            // themselves.
            CloseMenu();
            ReviveChallengeRun();
            if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
                analytics->FirebaseAnalyticEvent(AnalyticsEvent::Challenge_Revive_Ad);
            return;
        case GameMode::FruitHit:
            CloseMenu();
            ReviveFruitRun();
            return;
        default: ReviveMenuBase::AdShowComplete(); return;
    }
}

void ReviveMenu::NoThanks() {
    if (!offerOpen()) return;
    switch (_gameMode) {
        case GameMode::Challenge: RefuseChallengeRevive(); return;
        case GameMode::FruitHit: RefuseFruitRevive(); return;
        default: RefuseWaveRevive(); return;
    }
}

void ReviveMenu::ReviveChallengeRun() {
    if (ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance()) mode->Revive();
}

void ReviveMenu::RefuseChallengeRevive() {
    // The offer ends before the menus switch, so an ad still pending cannot revive a run that was
    // given up.
    EndOffer();
    if (MenuController* menus = MenuController::Instance()) menus->SwitchMenu(MenuType::GameOver);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::Challenge_No_Thanks);
    CountRefusal();
}

void ReviveMenu::ReviveFruitRun() {
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    // Without a fruit scene there is nothing to revive, and the background is left alone too.
    if (!fruit) return;
    fruit->ActiveMainBg(true);
    fruit->Revive();
}

void ReviveMenu::RefuseFruitRevive() {
    EndOffer();
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    if (fruit) fruit->ActiveMainBg(false);
    // The fruit mode decides by itself whether a refusal shows an ad, so CountRefusal is not
    // called on this path.
    if (fruit && fruit->RefusalShowsInterstitial()) {
        if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    }
    if (fruit) {
        fruit->ShowGameOver();
    } else if (MenuController* menus = MenuController::Instance()) {
        // With no fruit manager the scene's menus open the game-over screen directly, so the
        // refusal still leads somewhere.
        menus->SwitchMenu(MenuType::GameOver);
    }
}
