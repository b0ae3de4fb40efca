#include "gameplay/fruit/LevelCompleteMenu.h"

#include <climits>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/localization/TextPro.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

void LevelCompleteMenu::Start() {
    OnButtonPressed(nextBtn.get(), [this] { NextBtn(); });
    OnButtonPressed(menuBtn.get(), [this] { MenuBtn(); });
}

void LevelCompleteMenu::OnEnable() {
    // The stored level was raised already: the one just won is one lower.
    const int won = GameData::FruitLevel() - 1;
    paid_ = false;
    _appleCount = engine::Random::Range(kRewardMin, kRewardMax + 1);
    if (rewardTxt) rewardTxt->set_text(std::to_string(_appleCount));
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->AppleSetActive(true);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::FruitHitLevelComplete, AnalyticParameter::Levels, won);
    if (challengeTxt) challengeTxt->SetWordID(WordIDs::StageID, {std::to_string(won)});
    if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->ActiveMainBg(false);
}

void LevelCompleteMenu::OnDisable() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->AppleSetActive(false);
}

void LevelCompleteMenu::NextBtn() {
    // One payment per opening, whatever the number of taps.
    if (!paid_) {
        paid_ = true;
        const int apples = GameManager::Apple();
        GameManager::set_Apple(apples > INT_MAX - _appleCount ? INT_MAX : apples + _appleCount);
    }
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    if (!fruit) return;
    fruit->ActiveMainBg(true);
    fruit->NextChallenge();
}

void LevelCompleteMenu::MenuBtn() { LevelLoader::LoadLevel(1); }
