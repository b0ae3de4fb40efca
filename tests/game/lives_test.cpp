// The life dialogs and the unlimited-lives period: spending from the stock, where closing the
// stock dialog leads, the ad offers (no life granted, a late answer closes nothing) and the
// period's countdown over the injected clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Timer.h"
#include "home/AddLifeFromStackMenu.h"
#include "home/AddLifeMenu.h"
#include "home/InfiniteLife.h"
#include "home/UpdateTimer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/net/Reachability.h"
#include "tests/game/WaveFixture.h"

namespace {

using engine::TimeSpan;

// Tests open a run with OpenRun(), then open dialogs with Show() in the scene's own
// MenuController. The no-internet dialog lives in the separate MenuControllerDdl, so some tests
// look at both. Buttons are pressed through onClick.Invoke(), without a touch on the screen.
class LivesTest : public WaveFixture {
protected:
    // The rewarded ad's countdown is cut to half a second so that an ad ends well inside the waits
    // of the tests.
    void OpenRun(harness::Config config = {}) {
        Open({}, config);
        engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
        h().Step(2);
    }
    static MenuController* Scene() { return MenuController::Instance(); }
    // Opens the dialog and gives it two frames to fill its labels before handing it back. The
    // result is null if the menu of that type is not an M.
    template <typename M>
    M* Show(MenuType type) {
        Scene()->OpenMenu(type);
        h().StepFrames(2);
        return dynamic_cast<M*>(Scene()->GetMenu(type));
    }
    static std::string LabelOf(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST(LivesText, OneLifeOrSeveralLives) {
    EXPECT_EQ(AddLifeFromStackMenu::LivesText(1), "You still have\n 1 LIFE");
    // Zero takes the singular like one; the plural starts at 2.
    EXPECT_EQ(AddLifeFromStackMenu::LivesText(0), "You still have\n 0 LIFE");
    EXPECT_EQ(AddLifeFromStackMenu::LivesText(2), "You still have\n 2 LIVES");
}

TEST(LivesTimer, ShowsMinutesAndSecondsAndHoursWhenThereAreAny) {
    // 599 s are 9 * 60 + 59. Minutes and seconds have two digits, while the hour, shown only when
    // there is one, is not padded: 125 minutes give 2:05:00.
    EXPECT_EQ(UpdateTimer::Format(TimeSpan::FromSeconds(599)), "09:59");
    EXPECT_EQ(UpdateTimer::Format(TimeSpan::FromSeconds(5)), "00:05");
    EXPECT_EQ(UpdateTimer::Format(TimeSpan::FromMinutes(125)), "2:05:00");
}

TEST_F(LivesTest, UsingTheStockTakesThreeOrWhatIsLeftAndCloses) {
    OpenRun();
    const struct {
        int stored, left;
    } table[] = {{5, 2}, {3, 0}, {2, 0}, {-4, 0}};
    // Using the stock takes three or what is there: 5 leaves 2, 3 leaves 0, and 2 leaves 0 instead
    // of -1. A stored -4 is shown as 0 and saved as 0.
    for (const auto& c : table) {
        GameData::set_Life(c.stored);
        auto* dialog = Show<AddLifeFromStackMenu>(MenuType::AddLifeFromStack);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lifeCount->text(), AddLifeFromStackMenu::LivesText(c.stored < 0 ? 0 : c.stored));
        dialog->useLifeBtn->onClick.Invoke();
        h().Step(0.5);
        EXPECT_EQ(GameData::Life(), c.left) << c.stored;
        // With the dialog gone the run screen is the current menu again.
        EXPECT_EQ(Scene()->Type(), MenuType::Gameplay);
    }
}

TEST_F(LivesTest, ClosingTheStockGoesToTheReviveOfferOrTheNoInternetDialog) {
    OpenRun();
    auto* dialog = Show<AddLifeFromStackMenu>(MenuType::AddLifeFromStack);
    // The network goes away while the dialog is already open, so the choice has to be made at the
    // click and not when the dialog was shown.
    engine::services::Reachability::SetReachable(false);
    dialog->close->onClick.Invoke();
    h().Step(0.5);
    EXPECT_EQ(Scene()->Type(), MenuType::Gameplay);
    EXPECT_EQ(MenuControllerDdl::Instance()->Type(), MenuType::NoInternet);
    // The no-internet dialog is closed and the network restored first, so the second half starts
    // clean and the same button can lead to the revive offer.
    MenuControllerDdl::Instance()->CloseMenu(true);
    engine::services::Reachability::SetReachable(true);
    dialog = Show<AddLifeFromStackMenu>(MenuType::AddLifeFromStack);
    dialog->close->onClick.Invoke();
    h().StepFrames(2);
    EXPECT_EQ(Scene()->Type(), MenuType::Revive);
}

TEST_F(LivesTest, TheAdOfferClosesOnceWatchedAndALateAnswerClosesNothingElse) {
    OpenRun();
    h().Step(4);  // the run's rewarded preload is in
    GameData::set_Life(1);
    auto* offer = Show<AddLifeMenu>(MenuType::AddLife);
    EXPECT_EQ(offer->lifeCount->text(), "1");
    EXPECT_EQ(offer->spendAppleTxt->text(), "25");
    offer->watchAdLifeBtn->onClick.Invoke();
    // Pending from the click until the ad answers; the wait below ends when that answer closes the
    // offer.
    EXPECT_TRUE(offer->adPending());
    ASSERT_TRUE(h().StepUntil([] { return Scene()->Type() == MenuType::Gameplay; }, 10));
    EXPECT_EQ(GameData::Life(), 1);  // the offer grants nothing

    // Closed while the ad runs: its answer must not close the run screen in its place.
    offer = Show<AddLifeMenu>(MenuType::AddLife);
    offer->watchAdLifeBtn->onClick.Invoke();
    h().Step(1);
    offer->closeLifeBtn->onClick.Invoke();
    // Ten seconds outlast the ad, so its answer has come after the offer was closed by hand. The
    // run screen must still be the current one.
    h().Step(10);
    EXPECT_EQ(Scene()->Type(), MenuType::Gameplay);
    EXPECT_FALSE(offer->adPending());

    engine::services::Reachability::SetReachable(false);
    offer = Show<AddLifeMenu>(MenuType::AddLife);
    offer->watchAdLifeBtn->onClick.Invoke();
    // Offline no ad is requested, so nothing is pending right after the click.
    EXPECT_FALSE(offer->adPending());
    engine::services::Reachability::SetReachable(true);
}

TEST_F(LivesTest, TheHeartBeatsWhileShownAndRestsWhenClosed) {
    OpenRun();
    auto* dialog = dynamic_cast<AddLifeFromStackMenu*>(Scene()->GetMenu(MenuType::AddLifeFromStack));
    // The resting size is read before the dialog is shown, as the heart changes its scale once the
    // beat runs.
    const float rest = dialog->heart->localScale().x;
    Show<AddLifeFromStackMenu>(MenuType::AddLifeFromStack);
    float biggest = rest;
    // The beat's phase is not known, so the largest scale over 60 frames is kept. The tolerance
    // below allows for a peak that falls between two frames.
    for (int i = 0; i < 60; ++i) {
        h().StepFrames(1);
        biggest = std::max(biggest, dialog->heart->localScale().x);
    }
    EXPECT_NEAR(biggest, rest * 1.2f, 0.02f);
    dialog->useLifeBtn->onClick.Invoke();
    h().Step(0.5);
    // The close must put the exact size back, or the next showing would start from a swollen
    // heart.
    EXPECT_FLOAT_EQ(dialog->heart->localScale().x, rest);
}

TEST_F(LivesTest, TheUnlimitedPeriodCountsDownOnTheClockWhateverTheTimeZone) {
    OpenRun();
    InfiniteLife* life = InfiniteLife::FindInstance();
    ASSERT_NE(life, nullptr);
    EXPECT_FALSE(life->isInfiniteLife);  // never set: no period
    // Starts a period from now; the checks here count on it being ten minutes.
    life->SetTime();
    EXPECT_TRUE(life->isInfiniteLife);
    EXPECT_EQ(Timer::RemindingTimeSpan(InfiniteLife::InfiniteLifeKey).TotalMinutes(), 10);

    Show<AddLifeMenu>(MenuType::AddLife);
    h().StepFrames(2);
    EXPECT_EQ(LabelOf("InfiniteLifeTimer"), "10:00");
    // Moving the local time by five hours must not matter. Only the 9:30 that pass count, so 10:00
    // becomes 00:30; a countdown on local time would be hours off.
    engine::Clock::SetLocalOffset(TimeSpan::FromHours(5));
    engine::Clock::Advance(TimeSpan::FromSeconds(9 * 60 + 30));
    h().StepFrames(2);
    EXPECT_EQ(LabelOf("InfiniteLifeTimer"), "00:30");
    engine::Clock::SetLocalOffset(TimeSpan::Zero());
    // Thirty seconds were left, so 31 go just past the end: the flag falls and the label is
    // emptied.
    engine::Clock::Advance(TimeSpan::FromSeconds(31));
    h().StepFrames(2);
    EXPECT_FALSE(life->isInfiniteLife);
    EXPECT_EQ(LabelOf("InfiniteLifeTimer"), "");

    // A period stored earlier is taken up when the manager starts.
    Timer::SetNextTime(InfiniteLife::InfiniteLifeKey, engine::Clock::UtcNow().AddMinutes(3));
    // Start() is called by hand to repeat what happens when the manager comes up with a stored end
    // time.
    life->Start();
    EXPECT_TRUE(life->isInfiniteLife);
    EXPECT_NEAR(life->TimeLeft().TotalSeconds(), 180, 1);
    // One stored a year ahead is no longer than a period.
    Timer::SetNextTime(InfiniteLife::InfiniteLifeKey, engine::Clock::UtcNow().AddDays(365));
    life->Start();
    // The stored end is 365 days away, but the time left is limited to lifeTime, which is in
    // minutes.
    EXPECT_NEAR(life->TimeLeft().TotalMinutes(), life->lifeTime, 0.1);
}

TEST_F(LivesTest, Screenshots) {
    harness::Config config;
    config.render = true;
    OpenRun(config);
    GameData::set_Life(5);
    Show<AddLifeFromStackMenu>(MenuType::AddLifeFromStack);
    h().Step(1, 0.1);
    ASSERT_TRUE(h().Screenshot(testing::TempDir() + "torvane_life_stock.png"));
    Scene()->CloseMenu(true);
    h().Step(1, 0.1);
    // The period is started before the offer opens, so the picture includes the running countdown.
    InfiniteLife::FindInstance()->SetTime();
    Show<AddLifeMenu>(MenuType::AddLife);
    h().Step(1, 0.1);
    ASSERT_TRUE(h().Screenshot(testing::TempDir() + "torvane_life_offer.png"));
    Scene()->CloseMenu(true);
    engine::SceneManager::LoadScene(1);
    h().Step(2, 0.1);
    // Scene() asks for the instance at each call, so after the scene change this opens the offer
    // in the new scene's controller.
    Scene()->OpenMenu(MenuType::AddLife);
    h().Step(1, 0.1);
    ASSERT_TRUE(h().Screenshot(testing::TempDir() + "torvane_life_home.png"));
}

}  // namespace
