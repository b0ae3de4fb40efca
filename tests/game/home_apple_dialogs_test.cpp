// The older apple dialogs on the popup layer: each pays at most once per showing, only
// through a watched ad where one is asked, and nothing after the dialog closed.
#include <gtest/gtest.h>

#include <string>

#include "home/AddAppleMenu.h"
#include "home/ClaimRewardMenu.h"
#include "home/NotEnoughCoinPanel.h"
#include "home/WatchAdPanel.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "tests/game/HomeFixture.h"

namespace {

// Plays the add-apple, claim, not-enough and watch-ad dialogs by firing their buttons, stepping
// simulated time so that ads can run, and reading the apple balance afterwards. SetUp brings the
// balance to zero after the ad networks have started, so the tests can compare with absolute
// amounts. Most checks come in pairs: a wait for the payment, then more stepped time in which a
// second or late payment would show. The offline and drawing tests build their own harness,
// because both settings are part of its configuration.
class AppleDialogsTest : public HomeFixture {
protected:
    void SetUp() override {
        Start();
        engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
        h->Step(1);  // the ad networks start
        GameManager::set_Apple(0);
    }
    // The cast gives null when the menu found for the type is not an M, so a wrong pairing shows
    // up as a null pointer in the test.
    template <typename M>
    M* Open(MenuType type) {
        Popups()->OpenMenu(type);
        h->StepFrames(2);
        return dynamic_cast<M*>(Popups()->GetMenu(type));
    }
    // Fires the click event itself instead of touching the screen, so a button can be pressed
    // again even after its dialog has closed.
    static void Tap(const engine::Ref<engine::Button>& button) { button->onClick.Invoke(); }
    // Waits for exactly this balance and stops at once when it is reached. A later extra payment
    // is not seen here, so callers step on and compare again.
    bool PaidWithin(int apples, double seconds) {
        return h->StepUntil([apples] { return GameManager::Apple() == apples; }, seconds);
    }
};

TEST_F(AppleDialogsTest, AddAppleRowsPayTheirBonusOnceTheirAdsAreWatched) {
    // Has a single entry, which belongs to the first row: 60 plus 50 % of 60 gives the 90 expected
    // below. Set before the dialog opens, since the text is read right after.
    GameManager::Instance()->rcScriptable->applePercentage = {50};
    auto* menu = Open<AddAppleMenu>(MenuType::AddApple);
    ASSERT_TRUE(menu);
    AddAppleItem* row = menu->appleItems[0].get();
    EXPECT_EQ(row->amountText->text(), "90");  // 60 + 50 %
    Tap(row->button);
    EXPECT_TRUE(menu->pending());
    EXPECT_FALSE(menu->RequestAd(menu->appleItems[1].get()));  // one request per dialog
    EXPECT_TRUE(PaidWithin(90, 8));
    // Leaves room for a second payment, which would move the balance past 90.
    h->Step(3);
    EXPECT_EQ(GameManager::Apple(), 90);
    EXPECT_EQ(row->adText->text(), "0/1");

    AddAppleItem* slow = menu->appleItems[1].get();  // two ads per payment
    Tap(slow->button);
    // One ad of two has been watched: the progress moves to 1/2 while the balance stays at 90. The
    // stored counter is read with a default of -1, so a missing key fails instead of looking like
    // a count.
    h->Step(8);
    EXPECT_EQ(GameManager::Apple(), 90);
    EXPECT_EQ(slow->adText->text(), "1/2");
    EXPECT_EQ(GameData::GetInt("Item5", -1), 1);
}

TEST_F(AppleDialogsTest, AddAppleWithoutPercentagesPaysThePlainAmountAndRunsItsCallbackOnce) {
    GameManager::Instance()->rcScriptable->applePercentage.clear();
    int calls = 0;
    auto* menu = Open<AddAppleMenu>(MenuType::AddApple);
    menu->Callback([&calls] { ++calls; });
    EXPECT_EQ(menu->appleItems[2]->amountText->text(), "250");
    Popups()->CloseMenu(true);
    h->Step(1);
    Popups()->OpenMenu(MenuType::AddApple);
    h->StepFrames(2);
    // Closes a second showing for which no callback was given. One kept after its first run would
    // bring the count to 2.
    Popups()->CloseMenu(true);
    h->Step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(AppleDialogsTest, AdAnswersAfterTheDialogClosedPayNothing) {
    auto* add = Open<AddAppleMenu>(MenuType::AddApple);
    Tap(add->appleItems[0]->button);
    h->Step(1);
    // The ad was asked for a second earlier and is still unanswered. The ten seconds after closing
    // give its answer time to arrive at a dialog that is gone.
    Popups()->CloseMenu(true);
    h->Step(10);
    EXPECT_EQ(GameManager::Apple(), 0);
    EXPECT_FALSE(add->pending());

    auto* claim = Open<ClaimRewardMenu>(MenuType::ClaimReward);
    Tap(claim->rewardX2Btn);
    h->Step(1);
    Popups()->CloseMenu(true);
    h->Step(10);
    EXPECT_EQ(GameManager::Apple(), 0);
}

TEST_F(AppleDialogsTest, ClaimRewardPaysItsGiftOrTwiceItAfterAnAdAndCloses) {
    auto* menu = Open<ClaimRewardMenu>(MenuType::ClaimReward);
    ASSERT_TRUE(menu);
    // The amount differs between showings, so the test takes it from the menu and checks only that
    // it lies in the range, both ends included.
    const int gift = menu->_apple;
    EXPECT_GE(gift, ClaimRewardMenu::kMinApples);
    EXPECT_LE(gift, ClaimRewardMenu::kMaxApples);
    EXPECT_EQ(menu->rewardTxt->text(), "X " + std::to_string(gift));
    Tap(menu->claimBtn);
    Tap(menu->claimBtn);
    EXPECT_EQ(GameManager::Apple(), gift);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    h->Step(1);

    Open<ClaimRewardMenu>(MenuType::ClaimReward);
    // The menu pointer from the first showing is used again, so the popup layer must keep one
    // object for this type. The gift is read anew because the new showing has its own.
    const int second = menu->_apple;
    Tap(menu->rewardX2Btn);
    Tap(menu->rewardX2Btn);
    // The first gift stays in the balance and only the second is doubled: gifts of 20 and 30 would
    // give 20 + 2 * 30 = 80, despite the two taps.
    EXPECT_TRUE(PaidWithin(gift + 2 * second, 8));
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    Tap(menu->claimBtn);  // already paid for this showing
    h->Step(3);
    EXPECT_EQ(GameManager::Apple(), gift + 2 * second);
}

TEST_F(AppleDialogsTest, NotEnoughCoinsShowsTheAmountAndPlayAgainClosesTheScreenUnderIt) {
    // Puts a screen under the panel, so that the None expected at the end proves both were closed.
    Popups()->OpenMenu(MenuType::AppleShop);
    auto* panel = Open<NotEnoughCoinPanel>(MenuType::NotEnoughCoins);
    ASSERT_TRUE(panel);
    panel->ShowPanel(40);
    EXPECT_EQ(panel->watchAdCoinText->text(), "40");
    Tap(panel->watchAdButton);
    EXPECT_EQ(Events("AddAppleWithAdNoEnoughAppleMenu"), 1);
    h->Step(9);  // the waiting overlay times out
    EXPECT_EQ(GameManager::Apple(), 0);
    Tap(panel->playAgainButton);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
}

TEST_F(AppleDialogsTest, WatchAdClosesWhenItsAdStartsAndPaysNothing) {
    auto* panel = Open<WatchAdPanel>(MenuType::WatchAd);
    ASSERT_TRUE(panel);
    panel->ShowPanel(25);
    EXPECT_EQ(panel->watchAdGiftText->text(), "25");
    Tap(panel->watchAdButtonForGift);
    EXPECT_TRUE(panel->pending());
    Tap(panel->watchAdButtonForGift);
    // The event counts taps, not ads: the second tap is logged although a request is already
    // pending.
    EXPECT_EQ(Events("AddAppleWithAdGiftMenu"), 2);
    EXPECT_TRUE(h->StepUntil([] { return Popups()->Type() == MenuType::None; }, 5));
    h->Step(8);
    EXPECT_FALSE(panel->pending());
    EXPECT_EQ(GameManager::Apple(), 0);
}

TEST(AppleDialogsOffline, AnAddAppleRowOpensTheNoInternetDialogInstead) {
    harness::Config config;
    config.offline = true;
    harness::Harness h(config);
    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == 1; }, 10));
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    popups->OpenMenu(MenuType::AddApple);
    h.StepFrames(2);
    auto* menu = dynamic_cast<AddAppleMenu*>(popups->GetMenu(MenuType::AddApple));
    menu->appleItems[0]->button->onClick.Invoke();
    // The tap leaves no request behind, so nothing is waiting for an ad when the connection
    // returns.
    EXPECT_EQ(popups->Type(), MenuType::NoInternet);
    EXPECT_FALSE(menu->pending());
}

TEST(AppleDialogsLook, TheClaimDialogDrawsOverHome) {
    harness::Config config;
    config.render = true;
    harness::Harness h(config);
    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == 1; }, 10, 0.1));
    MenuControllerDdl::Instance()->OpenMenu(MenuType::ClaimReward);
    h.Step(1, 0.1);
    // Checks only that a picture could be written, not what its pixels show.
    EXPECT_TRUE(h.Screenshot("/tmp/torvane_claim_reward.png"));
}

}  // namespace
