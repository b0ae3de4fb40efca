/*
 * Runs one opening of the win screen, from drawing the reward to leaving for the next level or
 * Home. OnEnable resets the flags and positions, draws the reward and starts the multiplier
 * selector with it. When the selector reports a claim, Claimed slides Next and the reward panel to
 * new heights. NextBtn settles the payment before asking the fruit manager for the next challenge,
 * and leaving_ lets one exit per opening through.
 */
#include "gameplay/fruit/LevelCompleteMenu.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/localization/TextPro.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/boss/MultiplierSelector.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "home/DailyTaskMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

void LevelCompleteMenu::Awake() {
    // The resting positions are taken once, before any slide has moved the objects. OnEnable
    // returns to them, and Claimed keeps their x.
    if (nextBtn) nextStart_ = nextBtn->gameObject()->rectTransform()->anchoredPosition();
    if (engine::RectTransform* panel = RewardPanel()) panelStart_ = panel->anchoredPosition();
}

void LevelCompleteMenu::Start() {
    OnButtonPressed(nextBtn.get(), [this] { NextBtn(); });
    OnButtonPressed(menuBtn.get(), [this] { MenuBtn(); });
}

engine::RectTransform* LevelCompleteMenu::RewardPanel() const {
    // The panel is whatever object holds the reward text, so moving the text to another parent
    // changes what slides.
    if (!rewardTxt || !rewardTxt->transform()->parent()) return nullptr;
    return rewardTxt->transform()->parent()->gameObject()->rectTransform();
}

void LevelCompleteMenu::OnEnable() {
    MultiplierSelector::Claimed.Add(this, &LevelCompleteMenu::Claimed);
    basePaid_ = false;
    leaving_ = false;
    if (nextBtn) {
        engine::RectTransform* rect = nextBtn->gameObject()->rectTransform();
        // A slide left over from the last opening would pull the button away again after the
        // reset, so it is killed first.
        engine::Tweens().Kill(rect);
        rect->set_anchoredPosition(nextStart_);
    }
    if (engine::RectTransform* panel = RewardPanel()) {
        engine::Tweens().Kill(panel);
        panel->set_anchoredPosition(panelStart_);
    }
    // The stored level was raised already: the one just won is one lower.
    const int won = GameData::FruitLevel() - 1;
    // The + 1 keeps kRewardMax itself within the draw, giving 10 to 19 apples.
    _appleCount = engine::Random::Range(kRewardMin, kRewardMax + 1);
    if (rewardTxt) rewardTxt->set_text(std::to_string(_appleCount));
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->AppleSetActive(true);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::FruitHitLevelComplete, AnalyticParameter::Levels, won);
    if (challengeTxt) challengeTxt->SetWordID(WordIDs::StageID, {std::to_string(won)});
    DailyTaskMenu::Update(TaskIds::FruitLevelComplete);
    if (FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance()) fruit->ActiveMainBg(false);
    if (MultiplierSelector* selector = multiplierSelector.get()) {
        selector->ResetReward();
        selector->gameObject()->SetActive(true);
        // The loop gets the amount drawn above, so the draw must stay ahead of this block.
        selector->StartLoopMovement(_appleCount);
    }
}

void LevelCompleteMenu::OnDisable() {
    // Pairs with the Add in OnEnable, so a closed screen does not react to a claim.
    MultiplierSelector::Claimed.Remove(this);
    if (nextBtn) engine::Tweens().Kill(nextBtn->gameObject()->rectTransform());
    if (engine::RectTransform* panel = RewardPanel()) engine::Tweens().Kill(panel);
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->AppleSetActive(false);
}

bool LevelCompleteMenu::Paid() const { return basePaid_ || (multiplierSelector && multiplierSelector->IsPaid()); }

void LevelCompleteMenu::Claimed() {
    if (nextBtn)
        engine::DOAnchorPos(nextBtn->gameObject()->rectTransform(), {nextStart_.x, kClaimedNextY}, kClaimedMove)
            .SetEase(engine::Ease::Linear);
    if (engine::RectTransform* panel = RewardPanel())
        engine::DOAnchorPos(panel, {panelStart_.x, kClaimedPanelY}, kClaimedMove).SetEase(engine::Ease::Linear);
}

void LevelCompleteMenu::NextBtn() {
    // The flag is shared with MenuBtn, so a double tap cannot pay twice and a tap on Home cannot
    // be followed by a payment here.
    if (leaving_) return;
    leaving_ = true;
    // One payment per opening: the base reward, unless the multiplier paid already. Taking
    // it drops a multiplier ad still pending.
    MultiplierSelector* selector = multiplierSelector.get();
    // Without a selector nothing else can have paid, so the base reward is due.
    if (!selector || selector->TakePayment()) {
        basePaid_ = true;
        // The sum is made in 64 bits and then capped: 2147483640 apples plus 12 would overflow an
        // int, but is stored as 2147483647.
        const long long apples = static_cast<long long>(GameManager::Apple()) + _appleCount;
        GameManager::set_Apple(static_cast<int>(std::min<long long>(apples, INT_MAX)));
    }
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    if (!fruit) return;
    fruit->ActiveMainBg(true);
    fruit->NextChallenge();
}

void LevelCompleteMenu::MenuBtn() {
    if (leaving_) return;
    leaving_ = true;
    LevelLoader::LoadLevel(GameScene::Home);
}
