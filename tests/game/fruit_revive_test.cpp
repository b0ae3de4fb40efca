// The fruit revive offer: one revive per watched ad, none after a refusal, and a countdown
// that waits on the ad and goes on where it stood when none comes.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "core/menu/MenuController.h"
#include "core/localization/Language.h"
#include "core/ui/Toast.h"
#include "platform/engine/ui/Text.h"
#include "gameplay/fruit/FruitReviveMenu.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/ServicesSystem.h"
#include "tests/game/FruitFixture.h"
#include "tests/support/FakeAdNetwork.h"

namespace {

namespace sv = engine::services;

// Plays a fruit level into a loss by turning a fruit into a bomb, then answers the revive offer
// and checks the run, the open menu and the ad calls. OpenAtHome must run first, as it starts the
// level and shortens the rewarded ad; Lose follows, and Offer is used once the revive menu is up.
// The rewarded ad's timing is shared state that a test may change while its ad is pending.
class FruitRevive : public FruitFixture {
protected:
    void OpenAtHome(bool fill = true) {
        Open(1, false, [&](GameManager&) {
            if (!fill) {
                const nlohmann::json none = {{"fill", false}};
                // Both rewarded units of both networks are set to no fill, so none of the four can
                // stand in for another. The merge comes before the steps to scene 1, so those
                // frames already run with it in place.
                sv::Services::Get().Script().Merge(
                    {{"admob", {{"units", {{"torvane-admob-rewarded", none}, {"torvane-admob-rewarded-backfill", none}}}}},
                     {"max", {{"units", {{"torvane-max-rewarded", none}, {"torvane-max-rewarded-backfill", none}}}}}});
            }
            h().StepUntil([&] { return h().activeScene() == 1; }, 10);
        });
        sv::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    }
    void Lose() {
        ASSERT_TRUE(h().StepUntil([&] { return fruit()._currentKnife != nullptr; }, 2));
        // Retagging a fruit and reporting the touch directly makes the hit independent of aim and
        // rotation. The level needs at least three fruits for index 2 to exist.
        Fruit* bomb = fruit().fruits[2].get();
        bomb->gameObject()->set_tag("Bomb");
        FruitGamePlayManager::KnifeTouched(fruit()._currentKnife.get(), bomb->_collider.get());
        ASSERT_TRUE(h().StepUntil([&] { return Type() == MenuType::Revive; }, 2));
    }
    MenuType Type() { return MenuController::Instance()->Type(); }
    FruitReviveMenu& Offer() { return *static_cast<FruitReviveMenu*>(MenuController::Instance()->GetMenu(MenuType::Revive)); }
};

TEST_F(FruitRevive, AWatchedAdRevivesOnceAndTheLevelGoesOn) {
    OpenAtHome();
    const std::map<std::string, int> counts = fruit()._count;
    Lose();
    Offer().ReviveBtnPressed();
    Offer().ReviveBtnPressed();  // a second press while the first is pending asks nothing more
    ASSERT_TRUE(h().StepUntil([&] { return !gm().isGameOver; }, 5));
    EXPECT_EQ(Type(), MenuType::Gameplay);
    EXPECT_EQ(fruit()._count, counts);
    ASSERT_TRUE(h().StepUntil([&] { return fruit()._currentKnife && !fruit()._currentKnife->isFire; }, 2));
    // Read only once the new knife is waiting, so a second revive left over from the double press
    // would show as a changed count in the next three seconds.
    const int knives = fruit().totalSpawnKnife;
    h().Step(3);
    EXPECT_EQ(fruit().totalSpawnKnife, knives);
    EXPECT_GT(fruit().fruitSpeed, 0);
}

TEST_F(FruitRevive, AnAdThatFinishesAfterTheRefusalRevivesNothing) {
    OpenAtHome();
    Lose();
    Offer().ReviveBtnPressed();
    Offer().NoThanks(true);
    // Four seconds is well past the ad's 0.5 second countdown, so its reward has had time to
    // arrive after the refusal.
    h().Step(4);
    EXPECT_TRUE(gm().isGameOver || h().activeScene() == 1);
    EXPECT_NE(Type(), MenuType::Revive);
}

TEST_F(FruitRevive, WithNoAdTheCountdownResumesWhereItStopped) {
    OpenAtHome(false);
    Lose();
    ASSERT_TRUE(h().StepUntil([&] { return Offer()._timer.remainingTime() <= 3.2f; }, 10));
    Offer().ReviveBtnPressed();
    // Longer than the 3.2 or less that was left: a countdown still running would reach zero here
    // and close the offer.
    h().Step(6);
    EXPECT_EQ(Type(), MenuType::Revive) << "the countdown waits while the ad is fetched";
    ASSERT_TRUE(h().StepUntil([&] { return Offer()._timer.isCounting(); }, 4));
    // Stopped at about 3.2, the countdown comes back at about 4, the next whole number up.
    EXPECT_NEAR(Offer()._timer.remainingTime(), 4, 0.1);
    const Toast* toast = Toast::Instance();
    ASSERT_TRUE(toast && toast->messageTransform);
    EXPECT_EQ(toast->messageTransform->text(), Language::GetText(WordIDs::TryAgainlaterID));
}

}  // namespace

namespace {

TEST_F(FruitRevive, ARefusalShowsAnInterstitialOnlyAfterMoreThanFiveKnives) {
    for (const int knives : {5, 6}) {
        OpenAtHome();
        Lose();
        fruit().totalSpawnKnife = knives;
        // Past the ad layer's own gates (first wave, time since the last interstitial).
        GameData::set_Wave(100);
        AdsManager::FindInstance()->isReadyToShowInterstitial = true;
        FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
        network->interstitialReady = {AdTypeEnum::Interstitial};
        Offer().NoThanks(true);
        // Checked with no frame in between, so the ad has to be asked for inside NoThanks. The
        // counts 5 and 6 sit on either side of the limit: 5 shows nothing, 6 shows the ad.
        EXPECT_EQ(network->Called(FakeAdNetwork::Call("ShowInterstitialAd", AdTypeEnum::Interstitial)), knives > 5)
            << knives << " knives";
        h().Step(0.5);
    }
}

}  // namespace

namespace {

TEST_F(FruitRevive, AnAdClosedBeforeItsRewardRevivesNothingAndTheButtonAsksAgain) {
    OpenAtHome();
    Lose();
    Offer().ReviveBtnPressed();
    auto& presenter = sv::FullScreenAdPresenter::Instance();
    // Raised before the ad appears, so that closing it after half a second comes before the
    // reward; the 0.5 set by OpenAtHome would be too short for that.
    presenter.Timing().rewardedCountdown = 5;
    ASSERT_TRUE(h().StepUntil([&] { return presenter.IsShowing(); }, 3));
    h().Step(0.5);
    ASSERT_TRUE(presenter.Close());
    h().Step(2);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_EQ(Type(), MenuType::Revive);
    EXPECT_FALSE(Offer()._timer.isCounting()) << "no countdown until the player chooses";
    presenter.Timing().rewardedCountdown = 0.5;
    Offer().ReviveBtnPressed();
    ASSERT_TRUE(h().StepUntil([&] { return !gm().isGameOver; }, 10));
    EXPECT_EQ(Type(), MenuType::Gameplay);
}

}  // namespace
