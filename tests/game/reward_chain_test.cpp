// The timed free-reward chain: its data and their validation, and the screen in the home
// scene: the free cell and its countdown, the ad cells in order, the reset, the ad-free
// cells, and ad completions that come too late.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "core/localization/Language.h"
#include "core/remote/RcScriptable.h"
#include "core/timing/Timer.h"
#include "home/DailyRewardTimeBased.h"
#include "home/DailyRewardTimeBasedData.h"
#include "home/DailyRewardTimeBasedItem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/plugins/NotificationPlugin.h"
#include "tests/game/HomeFixture.h"

namespace {

using engine::TimeSpan;

// The rewards text goes between the brackets unchecked, so a caller can join lists or slip in a
// broken entry, but has to supply its own commas. ChainText(60, "5") gives {"timerInMinutes": 60,
// "reward": [5]}.
std::string ChainText(int minutes, const std::string& rewards) {
    return R"({"timerInMinutes": )" + std::to_string(minutes) + R"(, "reward": [)" + rewards + "]}";
}
// Puts a comma before each entry but the first, so the list has none at its ends and a caller who
// appends a reward has to begin with one. A count of 0 gives an empty string.
std::string Apples(int count, int value = 10) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::string(R"({"type": "apple", "value": )") + std::to_string(value) + "}";
    return out;
}

}  // namespace

// Each row breaks one rule for a chain of five cells, and Parse has to refuse it and also give a
// reason. The countdown row takes 7 * 24 * 60 + 1 = 10081 minutes, one more than a week.
TEST(RewardChainData, RefusesDataTheCellsCannotUse) {
    // A week has 10080 minutes, so 20000 is well over it. The row puts four valid apples in front,
    // which makes this entry the fifth and leaves its value as the only reason to refuse.
    const std::string removeAd = R"({"type": "removeAd", "value": 20000})";
    const struct {
        const char* name;
        std::string text;
    } bad[] = {
        {"malformed", "{"},
        {"not an object", "[]"},
        {"no countdown", R"({"reward": [)" + Apples(5) + "]}"},
        {"zero countdown", ChainText(0, Apples(5))},
        {"negative countdown", ChainText(-30, Apples(5))},
        {"countdown over a week", ChainText(7 * 24 * 60 + 1, Apples(5))},
        {"countdown of the wrong kind", R"({"timerInMinutes": "60", "reward": [)" + Apples(5) + "]}"},
        {"no reward list", R"({"timerInMinutes": 60})"},
        {"reward list of the wrong kind", R"({"timerInMinutes": 60, "reward": {}})"},
        {"fewer rewards than cells", ChainText(60, Apples(4))},
        {"too many rewards", ChainText(60, Apples(65))},
        {"negative apples", ChainText(60, Apples(5, -1))},
        {"huge apples", ChainText(60, Apples(5, 1000001))},
        {"apples past 32 bits", ChainText(60, Apples(4) + R"(, {"type": "apple", "value": 1e30})")},
        {"ad-free minutes over a week", ChainText(60, Apples(4) + "," + removeAd)},
        {"a long type", ChainText(60, Apples(4) + R"(, {"type": ")" + std::string(40, 'x') + R"(", "value": 1})")},
        {"a reward that is no object", ChainText(60, Apples(4) + ", 5")},
    };
    for (const auto& c : bad) {
        // Declared inside the loop, so a message left by the row before cannot satisfy the check
        // for this one.
        std::string error;
        EXPECT_FALSE(reward_chain::Parse(c.text, 5, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // More rewards than cells are fine; the cells take the first ones.
    const auto good = reward_chain::Parse(ChainText(45, Apples(6) + R"(, {"type": "removeAd", "value": 15})"), 5);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->timerInMinutes, 45);
    // Six apples and one ad-free reward make 7: Parse keeps the surplus instead of cutting the
    // list to the five cells, so index 6 is the last entry.
    ASSERT_EQ(good->reward.size(), 7u);
    EXPECT_TRUE(good->reward[6].IsRemoveAd());
    EXPECT_EQ(good->reward[6].value, 15);
}

// Empty text yields the built-in chain, which then serves as the yardstick for the refused text,
// so this test need not fix the built-in countdown. Capture has to start before the loads, because
// the refusal is checked through its log line.
TEST(RewardChainData, RefusedRemoteDataFallsBackToTheBuiltInChain) {
    engine::Log::StartCapture();
    const auto shipped = reward_chain::Load("", 5);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->reward.size(), 5u);
    EXPECT_GT(shipped->timerInMinutes, 0);
    const auto fallback = reward_chain::Load(ChainText(60, Apples(3)), 5);
    ASSERT_TRUE(fallback);
    // The refused text asked for 60 minutes. Matching the built-in countdown shows that the whole
    // text is dropped, not just its reward list.
    EXPECT_EQ(fallback->timerInMinutes, shipped->timerInMinutes);
    bool logged = false;
    for (const auto& line : engine::Log::Captured())
        logged |= line.text.find("[RewardChain] Remote chain data refused (3 rewards for 5 cells)") != std::string::npos;
    EXPECT_TRUE(logged);
    engine::Log::StopCapture();
}

// Drives the screen by taps, as a player would, and reads the outcome back from the cells, the
// stored chain position and the timers. The helpers use ASSERT macros, which return from the
// helper alone: after a failed Open or ClaimFree the calling test still runs on, with the failure
// recorded.
class RewardChainTest : public HomeFixture {
protected:
    static constexpr const char* kScreen = "Canvas/DailyRewardTimeBased";
    static constexpr const char* kKey = DailyRewardTimeBased::DailyRewardTimeBasedResetTimeKey;

    // Boots, loads home with the chain data and tapping the home screen's button opens it.
    void Open(const std::string& remote = "", const std::function<void()>& prepare = {}, harness::Config config = {}) {
        Start(config);
        Reload([&](GameManager& gm) {
            gm.rcScriptable->timeBasedReward = remote;
            // With this flag set, closing the screen can bring up the rating request, so it starts
            // cleared and the rating test sets it itself.
            gm.isShowFreeDailyReward = false;
            GameData::set_WelcomeScreen(true);
            GameData::set_Wave(5);
            // Runs after the defaults above, so a test can override them.
            if (prepare) prepare();
        });
        // With rendering on, the same second is stepped in frames of 0.1 s, about 10 drawn frames
        // instead of 60.
        h->Step(1, config.render ? 0.1 : 1.0 / 60.0);
        ASSERT_TRUE(h->Tap("Canvas/MainMenu/FreeRewardBtn"));
        h->StepFrames(2);
        ASSERT_EQ(Scene()->Type(), MenuType::DailyRewardTimeBased);
        // Shortens the rewarded ad's countdown to half a second, which keeps it well inside the 12
        // seconds that ClaimWithAd waits.
        engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    }
    // Looked up afresh on each call, since a test may boot the game twice and a kept pointer would
    // still refer to the first screen.
    static DailyRewardTimeBased* Screen() { return DailyRewardTimeBased::Instance(); }
    static DailyRewardTimeBasedItem* Cell(int i) { return Screen()->rewardItem[static_cast<size_t>(i)].get(); }
    static std::string Button(int i) { return std::string(kScreen) + "/Item" + std::to_string(i) + "/ClaimBtn"; }
    static std::string Label(int i) { return Cell(i)->btnText->text(); }
    // A path that is not found counts as not shown, so EXPECT_FALSE(Shown(...)) also passes when
    // the path is misspelt.
    bool Shown(const std::string& path) {
        engine::GameObject* go = h->Find(path);
        return go && go->activeInHierarchy();
    }
    // The index of the cell whose turn it is: 0 while the free cell is on offer, 1 once it has
    // been claimed.
    static int Next() { return GameData::DailyRewardTimeBasedItemToBeClaim(); }
    static double Left(const char* key) { return Timer::RemindingTimeSpan(key).TotalSeconds(); }
    // Needs a chain at its start, since the tap has to move the position to 1.
    void ClaimFree() {
        ASSERT_TRUE(h->Tap(Button(0)));
        ASSERT_EQ(Next(), 1);
    }
    // Taps ad cell i and waits for the watched ad to pay.
    void ClaimWithAd(int i) {
        ASSERT_TRUE(h->Tap(Button(i)));
        ASSERT_TRUE(Screen()->adPending());
        ASSERT_TRUE(h->StepUntil([&] { return !Screen()->adPending(); }, 12));
        // The pending flag can clear before everything that follows the reward has run, so one
        // more second passes before the caller checks the result.
        h->Step(1);
    }
};

TEST_F(RewardChainTest, AFreshChainOffersTheFreeCellThenEachAdCellInOrder) {
    Open();
    EXPECT_EQ(Cell(0)->_state, DailyRewardState::Claim);
    EXPECT_EQ(Label(0), Language::GetText(WordIDs::ClaimID));
    EXPECT_FALSE(Shown(Button(0) + "/AdImage"));
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(Cell(i)->_state, DailyRewardState::Lock) << i;
        EXPECT_EQ(Label(i), Language::GetText(WordIDs::FreeID)) << i;
        EXPECT_TRUE(Shown(std::string(kScreen) + "/Item" + std::to_string(i) + "/LockImage")) << i;
    }
    // These are values of the built-in chain, as Open got no remote text. The ad-free cell reads
    // "30m" without a plus sign because no ad-free time is running yet.
    EXPECT_EQ(Cell(0)->rewardValue->text(), "20");
    EXPECT_EQ(Cell(2)->rewardValue->text(), "30m");
    EXPECT_EQ(Cell(2)->image->sprite(), Screen()->icons[DailyRewardTimeBased::kAdFreeIcon]);
    EXPECT_FLOAT_EQ(Screen()->slider->value(), 0.0f);

    // A locked cell only squashes the claimable cell's button.
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h->Tap(Button(3)));
    // At 0.3 s the squash is still under way, so the scale is below 1; after 1.2 s more it has to
    // be back at exactly 1.
    h->Step(0.3);
    EXPECT_LT(Cell(0)->claimBtn->transform()->localScale().x, 0.95f);
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(GameManager::Apple(), apples);
    h->Step(1.2);
    EXPECT_FLOAT_EQ(Cell(0)->claimBtn->transform()->localScale().x, 1.0f);

    // The free cell pays at once, starts the countdown and its reminder.
    ClaimFree();
    EXPECT_EQ(GameManager::Apple(), apples + 20);
    EXPECT_EQ(h->GetInt("IsDailyRewardTimeBasedStart"), 1);
    EXPECT_NEAR(Left(kKey), 120 * 60.0, 2);
    bool reminded = false;
    // The reminder falls due with the countdown: 120 minutes * 60 * 1000 = 7200000 ms, give or
    // take a second.
    for (const auto& n : engine::services::NotificationPlugin::Instance().Scheduled())
        reminded |= n.intent == "ClaimDailyRewardIntent" && std::abs(n.delayMillis - 7200000) <= 1000;
    EXPECT_TRUE(reminded);
    EXPECT_EQ(Cell(0)->_state, DailyRewardState::Claimed);
    EXPECT_EQ(Cell(1)->_state, DailyRewardState::Claim);
    EXPECT_TRUE(Shown(Button(1) + "/AdImage"));
    // One claim of five cells moves the slider by one of the four steps between them, 1 / 4 =
    // 0.25.
    EXPECT_FLOAT_EQ(Screen()->slider->value(), 0.25f);
    // The badge counts the cells still to be claimed: 5 - 1 = 4.
    EXPECT_EQ(h->Find("Canvas/MainMenu/FreeRewardBtn/Badge/Count")->GetComponent<engine::Text>()->text(), "4");

    // A claimed cell pays nothing again.
    ASSERT_TRUE(h->Tap(Button(0)));
    EXPECT_EQ(GameManager::Apple(), apples + 20);
    EXPECT_EQ(Next(), 1);

    ClaimWithAd(1);
    // Cell 1 pays 40 on top of the 20 from the free cell.
    EXPECT_EQ(GameManager::Apple(), apples + 60);
    EXPECT_EQ(Next(), 2);
    EXPECT_EQ(Cell(1)->_state, DailyRewardState::Claimed);
    EXPECT_EQ(Label(1), Language::GetText(WordIDs::ClaimedID));
    EXPECT_EQ(Cell(2)->_state, DailyRewardState::Claim);
}

TEST_F(RewardChainTest, TheCountdownShowsHoursThenSecondsAndItsEndRestartsTheChainOnce) {
    Open();
    ClaimFree();
    ClaimWithAd(1);
    h->StepFrames(2);
    // The ad has used up some seconds of the 120 minutes, so 1 h 59 min and some seconds remain.
    // The label drops the seconds and does not round up to two hours.
    EXPECT_EQ(Label(0), "01h:59m");
    // The deadline is absolute: a new time zone leaves the time left alone.
    const double left = Left(kKey);
    engine::Clock::SetLocalOffset(TimeSpan::FromHours(5));
    EXPECT_NEAR(Left(kKey), left, 1);
    engine::Clock::SetLocalOffset(TimeSpan::FromHours(0));
    engine::Clock::Advance(TimeSpan::FromMinutes(60));
    h->StepFrames(2);
    // An hour less leaves 59 minutes and some seconds, and below one hour the label starts with
    // the minutes. The seconds depend on how long the ad took, so three characters are compared.
    EXPECT_EQ(Label(0).substr(0, 3), "59:");
    // Days of countdown still show as hours.
    Cell(0)->SetTimer(TimeSpan(2, 3, 4, 5));
    EXPECT_EQ(Label(0), "51h:04m");

    // With the 60 minutes above this makes 121, one past the 120-minute countdown. The chain has
    // to reset within two frames while the screen stays open.
    engine::Clock::Advance(TimeSpan::FromMinutes(61));
    h->StepFrames(2);
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(h->GetInt("IsDailyRewardTimeBasedStart"), 0);
    EXPECT_EQ(Cell(0)->_state, DailyRewardState::Claim);
    EXPECT_EQ(Cell(1)->_state, DailyRewardState::Lock);
    EXPECT_EQ(h->Find("Canvas/MainMenu/FreeRewardBtn/Badge/Count")->GetComponent<engine::Text>()->text(), "5");
    EXPECT_TRUE(Screen()->_isUpdate);

    // A second round, with the screen still open, ends and restarts the same way.
    const int apples = GameManager::Apple();
    // Works only if the reset put the position back to 0, as ClaimFree expects to reach 1.
    ClaimFree();
    EXPECT_EQ(GameManager::Apple(), apples + 20);
    engine::Clock::Advance(TimeSpan::FromMinutes(121));
    h->StepFrames(2);
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(Cell(0)->_state, DailyRewardState::Claim);
}

TEST_F(RewardChainTest, AnAdFreeCellAddsToTheTimeLeftAndRemovesTheBanner) {
    // The raw string ends in a comma so that Apples(3) can follow it directly. Together they make
    // the five rewards the cells need, with the ad-free one in cell 1.
    const std::string data = ChainText(60, R"({"type": "apple", "value": 5}, {"type": "removeAd", "value": 10},)" +
                                           Apples(3));
    // Ad-free time is added to what is left: 5 + 10 = 15 minutes, and with nothing left just the
    // 10.
    const struct {
        int minutesLeft;
        double expected;
    } cases[] = {{5, 15}, {0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesLeft);
        Open(data, [&] {
            if (c.minutesLeft)
                Timer::SetNextTime("RemoveAdTime", engine::Clock::UtcNow() + TimeSpan::FromMinutes(c.minutesLeft));
        });
        EXPECT_EQ(Cell(1)->rewardValue->text(), c.minutesLeft ? "+10m" : "10m");
        ClaimFree();
        ClaimWithAd(1);
        // Less the few seconds the taps and the ad took.
        EXPECT_NEAR(Left("RemoveAdTime"), c.expected * 60, 20);
        EXPECT_TRUE(AdsManager::FindInstance()->isTempHideBanner);
        EXPECT_EQ(Popups()->Type(), MenuType::Congratulation);
        Popups()->CloseMenu(true);
        // Ends this game before the next case boots its own, which has to begin with no ad-free
        // time running.
        h.reset();
    }
}

TEST_F(RewardChainTest, AnAdCompletionPaysNothingOnceTheChainMovedOnOrTheScreenClosed) {
    Open();
    ClaimFree();
    const int apples = GameManager::Apple();

    // One request for the whole screen at a time.
    ASSERT_TRUE(h->Tap(Button(1)));
    ASSERT_TRUE(Screen()->adPending());
    // The cell is claimable, yet the request is refused because the first is still pending.
    EXPECT_FALSE(Screen()->RequestAdClaim(Cell(1)));
    // The countdown runs out while the ad plays: the chain restarts and the late reward pays nothing.
    engine::Clock::Advance(TimeSpan::FromMinutes(121));
    // Pending has to clear even though the reward is dropped, otherwise the tap on the same cell
    // further down could not ask for an ad.
    ASSERT_TRUE(h->StepUntil([&] { return !Screen()->adPending(); }, 12));
    h->Step(1);
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(Cell(1)->_state, DailyRewardState::Lock);
    EXPECT_EQ(GameManager::Apple(), apples);

    // The screen closes while the ad plays: nothing is claimed either.
    ClaimFree();
    const int afterFree = GameManager::Apple();
    ASSERT_TRUE(h->Tap(Button(1)));
    ASSERT_TRUE(Screen()->adPending());
    Scene()->CloseMenu(true);
    // Ten seconds is far longer than the half-second ad countdown, so a late reward would have
    // shown up by now.
    h->Step(10);
    EXPECT_EQ(GameManager::Apple(), afterFree);
    // The position stays at cell 1: the ad counts neither as a claim nor as a reset.
    EXPECT_EQ(Next(), 1);
}

TEST_F(RewardChainTest, ARemoteChainTooShortForTheCellsGivesWayToTheBuiltInOne) {
    Open(ChainText(60, Apples(3, 99)));
    for (int i = 0; i < 5; ++i) EXPECT_NE(Cell(i)->rewardValue->text(), "99") << i;
    EXPECT_EQ(Cell(4)->rewardValue->text(), "150");
    ClaimFree();
    // The remote text asked for 60 minutes; 120 shows that the countdown comes from the built-in
    // chain too.
    EXPECT_NEAR(Left(kKey), 120 * 60.0, 2);
}

TEST_F(RewardChainTest, AdCellsNeedTheNetworkAndTestModeCountsThirtyMinutes) {
    Open(ChainText(600, Apples(5, 7)), [] {});
    EXPECT_EQ(Cell(3)->rewardValue->text(), "7");
    // Has to be set before the free claim, because that claim starts the countdown. The 30 minutes
    // then replace the 600 of the remote chain.
    AdsManager::FindInstance()->testMode = true;
    ClaimFree();
    EXPECT_NEAR(Left(kKey), 30 * 60.0, 2);
    AdsManager::FindInstance()->testMode = false;

    engine::services::Reachability::SetReachable(false);
    ASSERT_TRUE(h->Tap(Button(1)));
    EXPECT_FALSE(Screen()->adPending());
    EXPECT_EQ(ToastText(), Language::GetText(WordIDs::CheckInternetID));
    h->Step(10);
    EXPECT_EQ(Next(), 1);
    engine::services::Reachability::SetReachable(true);

    // An ad closed before its reward claims nothing, and the cell can be tried again.
    ASSERT_TRUE(h->Tap(Button(1)));
    ASSERT_TRUE(Screen()->adPending());
    auto& presenter = engine::services::FullScreenAdPresenter::Instance();
    // Close needs an ad on the screen, so the test waits for the showing and not just for the
    // pending request.
    ASSERT_TRUE(h->StepUntil([&] { return presenter.IsShowing(); }, 5));
    ASSERT_TRUE(presenter.Close());
    h->Step(10);
    EXPECT_EQ(Next(), 1);
    EXPECT_EQ(Cell(1)->_state, DailyRewardState::Claim);
    EXPECT_FALSE(Screen()->adPending());
    ClaimWithAd(1);
    EXPECT_EQ(Next(), 2);
}

TEST_F(RewardChainTest, ClosingTheFirstShowingOfALaunchAsksForTheRatingWhenDue) {
    Open();
    // Two conditions are met here: the rating is due, and this counts as the launch's first
    // showing. Closing uses up the second, so the later close brings no rating request.
    GameData::set_IsRatingShow(true);
    GameManager::Instance()->isShowFreeDailyReward = true;
    ASSERT_TRUE(h->Tap(std::string(kScreen) + "/CloseBtn"));
    h->Step(0.5);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(Popups()->Type(), MenuType::RateUs);
    EXPECT_FALSE(GameManager::Instance()->isShowFreeDailyReward);
    Popups()->CloseMenu(true);
    h->Step(0.5);
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/FreeRewardBtn"));
    h->StepFrames(2);
    ASSERT_TRUE(h->Tap(std::string(kScreen) + "/CloseBtn"));
    h->Step(0.5);
    EXPECT_NE(Popups()->Type(), MenuType::RateUs);
}

// Checks colours in rendered frames, which the state checks of the other tests cannot see.
TEST_F(RewardChainTest, PicturesOfAClaimableCellAndOfTheCountdown) {
    harness::Config config;
    config.render = true;
    Open("", {}, config);
    // The colour at the middle of cell i's button, in a fresh picture of the screen.
    auto shoot = [this](const std::string& name) {
        h->Step(0.6, 0.1);
        // The process id in the name keeps test processes running side by side from overwriting
        // each other's pictures.
        const std::filesystem::path png =
            std::filesystem::temp_directory_path() / ("torvane_chain_" + std::to_string(getpid()) + "_" + name + ".png");
        EXPECT_TRUE(h->Screenshot(png.string()));
        auto picture = engine::LoadPng(png.string());
        if (!std::getenv("TORVANE_KEEP_SCREENSHOTS")) std::filesystem::remove(png);
        return picture;
    };
    auto at = [this](const engine::Texture& t, int i) {
        const engine::Vector2 c = engine::ScreenCenterOf(h->Find(Button(i))->rectTransform());
        // The row is mirrored because screen and picture count y from opposite ends: at a height
        // of 960, y = 100 gives 960 - 1 - 100 + 20 = 879. The sample lies 60 columns and 20 rows
        // off the exact centre.
        return t.GetPixel(static_cast<int>(c.x) + 60, t.Height() - 1 - static_cast<int>(c.y) + 20);
    };
    const auto claimable = shoot("claimable");
    ASSERT_TRUE(claimable);
    const auto free = at(*claimable, 0);
    EXPECT_TRUE(free.g > free.r + 60 && free.g > free.b + 60);  // the green free button
    const auto locked = at(*claimable, 1);
    // A sum below 300 means the three channels average under 100, a dark button.
    EXPECT_LT(locked.r + locked.g + locked.b, 300);

    ClaimFree();
    ClaimWithAd(1);
    // Closes a popup the claims may have left open, which would cover the cells in the picture.
    Popups()->CloseMenu(true);
    h->Step(2, 0.1);
    const auto counting = shoot("countdown");
    ASSERT_TRUE(counting);
    EXPECT_LT(at(*counting, 0).g, 120);  // the free cell is spent and shows the time left
    const auto ad = at(*counting, 2);
    EXPECT_TRUE(ad.b > ad.r + 60);  // the blue ad button of the claimable cell
}
