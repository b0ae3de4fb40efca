/*
 * Hooks the shared countdown offer up to the fruit run: opening it hides the main background, an
 * ad request brings it back, and a granted revive goes to the run. A refusal and an expired
 * countdown both end in NoThanks and differ only in whether an interstitial may come before game
 * over.
 */
#include "gameplay/fruit/FruitReviveMenu.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/fruit/FruitGamePlayManager.h"

void FruitReviveMenu::OnOpened() {
    if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->ActiveMainBg(false);
}

void FruitReviveMenu::BeforeAdRequest() {
    if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->ActiveMainBg(true);
}

void FruitReviveMenu::ReviveMode() {
    if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->Revive();
}

bool FruitReviveMenu::ShowAdAfterTimeOver() const {
    const GameManager* manager = gameplay::Manager();
    // With no manager or config the answer is true, so the timeout then behaves like a tapped
    // refusal.
    return manager && manager->rcScriptable ? manager->rcScriptable->showAdAfterTimeOver : true;
}

void FruitReviveMenu::NoThanks(bool value) {
    if (!EndForRefusal()) return;
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    if (!fruit) return;
    fruit->ActiveMainBg(false);
    if (value && fruit->RefusalShowsInterstitial()) {
        if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    }
    fruit->ShowGameOver();
}
