// The challenge revive offer: a countdown that waits on the ad and goes on from the whole
// seconds left when none comes, one rewarded request per offer, and a refusal that shows an
// interstitial every time on the way to the game-over screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/localization/Language.h"
#include "core/ui/Toast.h"
#include "gameplay/challenge/ReviveMenuChallenge.h"
#include "gameplay/runend/ReviveMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/firebase/Analytics.h"
#include "tests/game/ChallengeFixture.h"
#include "tests/support/FakeAdNetwork.h"

namespace {

namespace sv = engine::services;

// A test calls OpenAtHome first, then FakeNetworks if it wants to report ad results by hand, and
// then Lose to open the offer. Tests that skip FakeNetworks go through the scripted networks and
// the presenter, so their ads end by themselves or by the overlay's time-out.
class ChallengeRevive : public ChallengeFixture {
protected:
    // Opens challenge 1 once the ad networks have started (at home), with or without fill.
    void OpenAtHome(bool fill = true) {
        // The lambda merges the no-fill script before it steps any frames, so ads loaded while the
        // home scene starts already meet it. Merged after the steps, a rewarded ad could be loaded
        // by then.
        OpenChallenge(1, 2, [&](GameManager&) {
            if (!fill) {
                const nlohmann::json none = {{"fill", false}};
                sv::Services::Get().Script().Merge(
                    {{"admob", {{"units", {{"torvane-admob-rewarded", none}, {"torvane-admob-rewarded-backfill", none}}}}},
                     {"max", {{"units", {{"torvane-max-rewarded", none}, {"torvane-max-rewarded-backfill", none}}}}}});
            }
            h().StepUntil([&] { return h().activeScene() == 1; }, 10);
            h().Step(3);
        });
        // Shortens the ad to half a second, so a test that lets it play out gets its reward
        // quickly. A test that closes the ad early raises this again.
        sv::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    }
    // Loses the run on the second stage: the offer opens.
    void Lose() {
        mode()._stage = 2;
        mode().GameOver();
        // A fatal assertion ends only this helper, not the test that called it.
        ASSERT_EQ(Type(), MenuType::Revive);
    }
    // The cast is unchecked, so this may be used only while the challenge scene's menus are loaded
    // and the Revive entry is a ReviveMenuChallenge.
    ReviveMenuChallenge& Offer() {
        return *static_cast<ReviveMenuChallenge*>(MenuController::Instance()->GetMenu(MenuType::Revive));
    }
    // A fake network in place of both, with an interstitial ready and the ad layer's own
    // interstitial gates passed.
    FakeAdNetwork* FakeNetworks() {
        GameData::set_Wave(100);
        AdsManager::FindInstance()->isReadyToShowInterstitial = true;
        FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
        // With the second network reported as not started, requests can go only to the returned
        // one, so counting calls on it is enough.
        FakeAdNetwork::Install(AdNetwork::AppLovin)->initialized = false;
        network->interstitialReady = {AdTypeEnum::Interstitial};
        network->rewardedReady = {AdTypeEnum::Rewarded};
        return network;
    }
    // A request may be a plain show or a load followed by a show. Adding both makes the count
    // independent of which one the ad layer picked.
    static int RewardedAsks(const FakeAdNetwork& n) {
        return n.Count(FakeAdNetwork::Call("ShowRewardedAd", AdTypeEnum::Rewarded)) +
               n.Count(FakeAdNetwork::Call("LoadAndShowRewardedAd", AdTypeEnum::Rewarded));
    }
};

TEST_F(ChallengeRevive, WithNoAdTheCountdownGoesOnFromTheWholeSecondsLeft) {
    OpenAtHome(false);
    Lose();
    EXPECT_FLOAT_EQ(Offer().reviveTimer, 10);
    // Stops between whole seconds on purpose: with about 6.4 s left, the press must store 7, which
    // tells rounding up from rounding down or keeping the fraction.
    ASSERT_TRUE(h().StepUntil([&] { return Offer()._timer.remainingTime() <= 6.4f; }, 10));
    Offer().ReviveBtnPressed();
    EXPECT_FLOAT_EQ(Offer()._time, 7);
    // Together with the wait below, this places the overlay's time-out between 6 and 10 s after
    // the press.
    h().Step(6);
    EXPECT_FALSE(Offer()._timer.isCounting()) << "the countdown waits while the ad is fetched";
    EXPECT_EQ(Type(), MenuType::Revive);
    ASSERT_TRUE(h().StepUntil([&] { return Offer()._timer.isCounting(); }, 4)) << "the overlay's time-out";
    const Toast* toast = Toast::Instance();
    ASSERT_TRUE(toast && toast->messageTransform);
    EXPECT_EQ(toast->messageTransform->text(), Language::GetText(WordIDs::TryAgainlaterID)) << "the player is told";
    // The wait ends on the first frame seen counting, so a frame's worth of time may already be
    // gone; hence the tolerance.
    EXPECT_NEAR(Offer()._timer.remainingTime(), 7, 0.05);
    // The fill is the share of the full offer: 7 of 10 seconds gives 0.7.
    EXPECT_NEAR(Offer().adTimerImage->fillAmount(), 0.7f, 0.01f);
    // Run out, it refuses for the player.
    ASSERT_TRUE(h().StepUntil([&] { return Type() == MenuType::GameOver; }, 8));
    EXPECT_TRUE(gm().isGameOver);
}

TEST_F(ChallengeRevive, AWatchedAdRevivesOnceHoweverOftenTheButtonIsPressed) {
    OpenAtHome();
    FakeAdNetwork* network = FakeNetworks();
    Lose();
    Offer().ReviveBtnPressed();
    // The second press comes while the first request is still pending and must not send another.
    Offer().ReviveBtnPressed();
    h().Step(2.2);  // the ad layer shows the ad 2 s after the request
    EXPECT_EQ(RewardedAsks(*network), 1);
    ASSERT_TRUE(network->rewardedDone);
    // Keeps a copy of the callback so that the same reward can be reported twice, whatever the
    // network's own field holds later.
    auto done = network->rewardedDone;
    done();
    h().StepFrames(2);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_EQ(Type(), MenuType::Gameplay);
    // Taken after the first revive as a witness: a second revive that hands out knives again would
    // change this total even if the menu stayed the same.
    const int spawned = mode()._totalSpawnKnife;
    done();  // a second report of the same reward
    h().StepFrames(2);
    EXPECT_EQ(mode()._totalSpawnKnife, spawned);
    EXPECT_EQ(Type(), MenuType::Gameplay);
}

TEST_F(ChallengeRevive, AnAdThatEndsAfterTheOfferClosedRevivesNothing) {
    OpenAtHome();
    FakeAdNetwork* network = FakeNetworks();
    // Refused while the ad is out.
    Lose();
    Offer().ReviveBtnPressed();
    h().Step(2.2);
    // The callback is held back and called only after the refusal, as an ad that ends late would
    // do.
    auto late = network->rewardedDone;
    ASSERT_TRUE(late);
    Offer().NoThanks();
    EXPECT_EQ(Type(), MenuType::GameOver);
    late();
    h().StepFrames(2);
    // Both the flag and the menu are checked, since a late reward could restart the run without
    // changing the screen, or the other way round.
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_EQ(Type(), MenuType::GameOver);
}

TEST_F(ChallengeRevive, AnAdThatEndsAfterTheCountdownRanOutRevivesNothing) {
    OpenAtHome();
    FakeAdNetwork* network = FakeNetworks();
    Lose();
    Offer().ReviveBtnPressed();
    h().Step(2.2);
    auto late = network->rewardedDone;
    // Checked before the wait, so that the late call below has a callback to run.
    ASSERT_TRUE(late);
    // No ad shows: the overlay gives up, the countdown resumes and runs out.
    ASSERT_TRUE(h().StepUntil([&] { return Type() == MenuType::GameOver; }, 25));
    late();
    h().StepFrames(2);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_EQ(Type(), MenuType::GameOver);
}

TEST_F(ChallengeRevive, EveryRefusalShowsAnInterstitial) {
    OpenAtHome();
    FakeAdNetwork* network = FakeNetworks();
    const std::string shown = FakeAdNetwork::Call("ShowInterstitialAd", AdTypeEnum::Interstitial);
    for (int refusal = 1; refusal <= 2; ++refusal) {
        // Puts the run back to an unfinished state, so the second round can lose again and open a
        // new offer.
        MenuController::Instance()->SwitchMenu(MenuType::Gameplay);
        gm().isGameOver = false;
        Lose();
        // Readiness is set again each round, so a missing interstitial can only come from the
        // refusal itself and not from an ad that was used up before.
        AdsManager::FindInstance()->isReadyToShowInterstitial = true;
        network->interstitialReady = {AdTypeEnum::Interstitial};
        // Reports the interstitial of the round before as finished. In the first round there may
        // be no callback yet, hence the check.
        if (network->interstitialDone) network->interstitialDone();
        // The refusal button need not be there when the offer opens, and a tap needs it active.
        ASSERT_TRUE(h().StepUntil([&] { return Offer().noThanksBtn->gameObject()->activeSelf(); }, 5));
        ASSERT_TRUE(h().Tap("ChallengeGamePlayCanvas/ReviveMenuChallenge/Body/NoThanksBtn"));
        // The count runs over both rounds: 1 after the first refusal, 2 after the second. An
        // interstitial shown only every other time would fail here.
        EXPECT_EQ(network->Count(shown), refusal);
        EXPECT_EQ(Type(), MenuType::GameOver);
    }
}

TEST_F(ChallengeRevive, TheOtherButtonLookRevivesTheSameWay) {
    OpenAtHome();
    // Set before the run is lost, because the offer picks which of its two buttons to show when it
    // opens.
    gm().rcScriptable->changeRevive.changeRevive = true;
    FakeAdNetwork* network = FakeNetworks();
    Lose();
    EXPECT_TRUE(Offer().continueBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Offer().reviveBtn->gameObject()->activeSelf());
    EXPECT_TRUE(Offer()._timer.isCounting());
    h().StepFrames(2);
    ASSERT_TRUE(h().Tap("ChallengeGamePlayCanvas/ReviveMenuChallenge/Body/ContinueBtn"));
    h().Step(2.2);
    ASSERT_TRUE(network->rewardedDone);
    network->rewardedDone();
    h().StepFrames(2);
    EXPECT_FALSE(gm().isGameOver);
    // Puts the setting back so that the other look does not stay switched on in the settings
    // object.
    gm().rcScriptable->changeRevive.changeRevive = false;
}

}  // namespace

namespace {

class SharedReviveScreen : public WaveFixture {};

// The wave scene is opened first and the mode is changed afterwards, so the branch taken must come
// from the mode read when the menu opens, not from the scene it sits in.
TEST_F(SharedReviveScreen, TheReviveScreenTakesTheChallengeBranchByTheModeAtOpening) {
    Open([&](GameManager&) { h().StepUntil([&] { return h().activeScene() == 1; }, 10); });
    // Drops the events of the start-up, so the names collected below come from this offer alone.
    sv::Analytics::Instance().ClearEvents();
    gm().gameMode = GameMode::Challenge;
    gm().isGameOver = true;
    MenuController& menus = *MenuController::Instance();
    menus.OpenMenu(MenuType::Revive);
    auto* offer = static_cast<ReviveMenu*>(menus.GetMenu(MenuType::Revive));
    ASSERT_EQ(offer->_gameMode, GameMode::Challenge);
    offer->NoThanks();
    EXPECT_EQ(menus.Type(), MenuType::GameOver) << "straight to game over, no knife-unlock step";
    std::vector<std::string> names;
    for (const auto& e : sv::Analytics::Instance().Events()) names.push_back(e.name);
    // One event must be present and the other absent: that shows that the challenge branch ran
    // instead of the normal one, not in addition to it.
    EXPECT_NE(std::find(names.begin(), names.end(), "Challenge_No_Thanks"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "NoThanksBtnClick"), names.end());
    offer->NoThanks();  // the offer is over: a second refusal does nothing
    EXPECT_EQ(menus.Type(), MenuType::GameOver);
    gm().gameMode = GameMode::Normal;
}

}  // namespace

namespace {

// FakeNetworks is not called here, because the test needs an ad that the presenter really shows
// and can close.
TEST_F(ChallengeRevive, AnAdClosedBeforeItsRewardLeavesNoCountdownAndTheButtonAsksAgain) {
    OpenAtHome();
    Lose();
    auto& presenter = sv::FullScreenAdPresenter::Instance();
    // The reward now takes 5 s, so closing the ad after about half a second is well before it is
    // earned.
    presenter.Timing().rewardedCountdown = 5;
    Offer().ReviveBtnPressed();
    ASSERT_TRUE(h().StepUntil([&] { return presenter.IsShowing(); }, 3));
    h().Step(0.5);
    ASSERT_TRUE(presenter.Close());
    h().Step(2);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_EQ(Type(), MenuType::Revive);
    EXPECT_FALSE(Offer()._timer.isCounting()) << "no countdown until the player chooses";
    // Back to the short ad, so the second request can play to its reward within the wait below.
    presenter.Timing().rewardedCountdown = 0.5;
    Offer().ReviveBtnPressed();
    ASSERT_TRUE(h().StepUntil([&] { return !gm().isGameOver; }, 10));
    EXPECT_EQ(Type(), MenuType::Gameplay);
}

}  // namespace
