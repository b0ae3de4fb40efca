// A lost fruit run: the revive offer (the scene's countdown offer, and the fruit branch of
// the knife revive screen), then the fruit game-over screen with its level, replay and home.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/AdsManager.h"
#include "content/scenes/RunEndScreens.h"
#include "core/menu/MenuController.h"
#include "gameplay/fruit/FruitReviveMenu.h"
#include "gameplay/runend/GameOverMenu.h"
#include "gameplay/runend/ReviveMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/net/Reachability.h"
#include "tests/game/FruitFixture.h"
#include "tests/support/FakeAdNetwork.h"

namespace {

namespace sv = engine::services;

// Loses a fruit run on a bomb and follows the ways out of it: a refusal, a loss while offline, and
// the knife revive screen built by hand over the same lost run. A test opens a level, calls
// HitBomb, and then acts on whichever menu came up. Reachability, the wave, the apple balance and
// the installed ad network are state outside the fixture, so tests set them just before the step
// that reads them.
class FruitRunEnd : public FruitFixture {
protected:
    static constexpr const char* kGameOver = "FruitGamePlayCanvas/GameOverMenu";

    void OpenAtHome(int level = 1) {
        Open(level, false, [&](GameManager&) { h().StepUntil([&] { return h().activeScene() == 1; }, 10); });
    }
    // A bomb under the waiting knife; the revive offer or the game-over screen follows.
    void HitBomb() {
        ASSERT_TRUE(h().StepUntil([&] { return fruit()._currentKnife != nullptr; }, 2));
        Fruit* bomb = fruit().fruits[2].get();
        bomb->gameObject()->set_tag("Bomb");
        FruitGamePlayManager::KnifeTouched(fruit()._currentKnife.get(), bomb->_collider.get());
        // Waits for any menu other than Gameplay, because the same hit leads to Revive when online
        // and to GameOver when offline; the calling test asserts which one it got.
        ASSERT_TRUE(h().StepUntil([&] { return Type() != MenuType::Gameplay; }, 2));
    }
    MenuType Type() { return MenuController::Instance()->Type(); }
    std::string FruitStage() {
        engine::GameObject* label = h().Find(std::string(kGameOver) + "/Body/Card/FruitStage");
        // A label that is not found gives an empty string, so the test fails on the comparison
        // with "Stage N" and not on a null pointer.
        return label ? label->GetComponent<engine::Text>()->text() : "";
    }
    // The fruit branch of the knife revive screen, opened over the lost fruit run.
    ReviveMenu* KnifeReviveOffer() {
        Menu* built = content::BuildReviveMenu(h().Find("FruitGamePlayCanvas")->transform());
        auto* menu = static_cast<ReviveMenu*>(built);
        menu->gameObject()->SetActive(true);
        return menu;
    }
    // An interstitial the ad layer would show at once, past its own gates.
    FakeAdNetwork* InterstitialReady() {
        GameData::set_Wave(100);
        AdsManager::FindInstance()->isReadyToShowInterstitial = true;
        FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
        network->interstitialReady = {AdTypeEnum::Interstitial};
        return network;
    }
    static bool InterstitialShown(FakeAdNetwork* network) {
        return network->Called(FakeAdNetwork::Call("ShowInterstitialAd", AdTypeEnum::Interstitial));
    }
};

TEST_F(FruitRunEnd, ARefusedReviveOpensTheFruitGameOverWithTheLevelAndNoMainBackground) {
    OpenAtHome(3);
    HitBomb();
    ASSERT_EQ(Type(), MenuType::Revive);
    // Taken before the refusal, because a refused fruit run must leave both this counter and the
    // isReadyNoThanksAd flag untouched.
    const int refusalsLeft = gm().noThanksAdCount;
    static_cast<FruitReviveMenu*>(MenuController::Instance()->GetMenu(MenuType::Revive))->NoThanks(true);
    h().StepFrames(2);
    EXPECT_EQ(Type(), MenuType::GameOver);
    EXPECT_EQ(h().activeScene(), 4);
    EXPECT_EQ(FruitStage(), "Stage 3");
    EXPECT_FALSE(fruit().mainBg->activeSelf());
    EXPECT_EQ(gm().noThanksAdCount, refusalsLeft);
    EXPECT_FALSE(gm().isReadyNoThanksAd);
    // Home leaves the run.
    ASSERT_TRUE(h().Tap(std::string(kGameOver) + "/Body/HomeBtn"));
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 1; }, 2));
}

TEST_F(FruitRunEnd, OfflineALossGoesStraightToGameOverAndRestartReplaysTheSameLevel) {
    OpenAtHome(2);
    const std::map<std::string, int> targets = fruit()._count;
    // Offline only around the hit: HitBomb returns once the menu has been chosen, and the
    // connection is back before the next assertion, so a failure there cannot leave later tests
    // offline.
    sv::Reachability::SetReachable(false);
    HitBomb();
    sv::Reachability::SetReachable(true);
    ASSERT_EQ(Type(), MenuType::GameOver);
    EXPECT_EQ(FruitStage(), "Stage 2");
    const int restarts = gm().gameRestartCount;
    auto* screen = static_cast<GameOverMenu*>(MenuController::Instance()->GetMenu(MenuType::GameOver));
    screen->RestartGame();
    // Checked before any frame is stepped, so it sees the old scene, where RestartGame itself has
    // to bring the background back.
    EXPECT_TRUE(fruit().mainBg->activeSelf()) << "the background comes back before the reload";
    h().StepFrames(3);
    // The restart reloads the scene, so the manager must be found again before fruit() is used in
    // the checks below.
    ASSERT_NE(FruitGamePlayManager::FindInstance(), nullptr);
    EXPECT_EQ(gm().gameRestartCount, restarts + 1);
    EXPECT_EQ(Type(), MenuType::Gameplay);
    EXPECT_EQ(fruit()._count, targets);
    EXPECT_TRUE(fruit().mainBg->activeSelf());
}

TEST_F(FruitRunEnd, TheKnifeReviveScreensFruitRefusalShowsAnInterstitialOnlyAfterFiveKnives) {
    for (const int knives : {5, 6}) {
        OpenAtHome();
        HitBomb();
        ReviveMenu* offer = KnifeReviveOffer();
        // The checks below hold for the fruit branch only, so the screen must have picked that
        // mode when it opened.
        ASSERT_EQ(offer->_gameMode, GameMode::FruitHit);
        fruit().totalSpawnKnife = knives;
        FakeAdNetwork* network = InterstitialReady();
        const int refusalsLeft = gm().noThanksAdCount;
        offer->NoThanks();
        h().StepFrames(2);
        EXPECT_EQ(InterstitialShown(network), knives > 5) << knives << " knives";
        EXPECT_EQ(gm().noThanksAdCount, refusalsLeft) << "the refusal counter is the wave mode's";
        EXPECT_FALSE(gm().isReadyNoThanksAd);
        EXPECT_EQ(Type(), MenuType::GameOver);
        EXPECT_FALSE(fruit().mainBg->activeSelf());
    }
}

TEST_F(FruitRunEnd, TheKnifeReviveScreensFruitBranchRevivesForApplesOrAnAdAndShowsTheBackground) {
    OpenAtHome();
    HitBomb();
    ReviveMenu* offer = KnifeReviveOffer();
    // Hidden first, so that finding it active after the revive proves the revive showed it. The ad
    // half below does the same.
    fruit().ActiveMainBg(false);
    // With the price as the whole balance, the purchase must go through and leave exactly 0. A
    // check for strictly more apples than the price would refuse it.
    GameManager::set_Apple(offer->_spendApple);  // a balance equal to the price revives
    offer->AppleBtnPressed();
    EXPECT_EQ(GameManager::Apple(), 0);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_TRUE(fruit().mainBg->activeSelf());

    HitBomb();
    offer->gameObject()->SetActive(false);
    offer->gameObject()->SetActive(true);  // opened anew
    fruit().ActiveMainBg(false);
    FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
    offer->ContinueBtn();
    // The fake network keeps the reward callback instead of playing an ad. Once it is set, calling
    // it stands for an ad watched to the end, and the two frames after it let the revive take
    // effect.
    ASSERT_TRUE(h().StepUntil([&] { return static_cast<bool>(network->rewardedDone); }, 2));
    network->rewardedDone();
    h().StepFrames(2);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_TRUE(fruit().mainBg->activeSelf());
}

}  // namespace
