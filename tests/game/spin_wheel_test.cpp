// The spin wheel: its data and its fallback, the weighted draw, and the three kinds of turn
// with their payouts in the home scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/remote/RcScriptable.h"
#include "core/timing/Timer.h"
#include "core/ui/Toasty.h"
#include "home/Reward2XMenu.h"
#include "home/ShopMenu.h"
#include "home/SpinData.h"
#include "home/SpinWheelMenu.h"
#include "platform/engine/Clock.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "tests/game/HomeFixture.h"

namespace {

// Builds a list with one set that repeats the same sector. With count 2 and sector X it yields
// [{"spinItem": [X,X]}]. The sector text goes in unchecked, so the refusal tests can pass in bad
// values.
std::string Sectors(const std::string& sector, int count) {
    std::string out = "[{\"spinItem\": [";
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + sector;
    return out + "]}]";
}

}  // namespace

TEST(SpinData, SlotsSitAtWholeDegreesRoundedHalfToEven) {
    std::vector<int> eight, seven;
    for (int i = 0; i < 8; ++i) eight.push_back(spin::SlotAngle(i, 8));
    // The exact step is 360/7, about 51.43 degrees, and rounding comes after multiplying. Slot 2
    // is 102.86, so 103, and slot 6 is 308.57, so 309. Adding up a rounded 51 would drift to 306.
    for (int i = 0; i < 7; ++i) seven.push_back(spin::SlotAngle(i, 7));
    EXPECT_EQ(eight, (std::vector<int>{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_EQ(seven, (std::vector<int>{0, 51, 103, 154, 206, 257, 309}));
}

TEST(SpinData, WeightsTenTwentySeventyLeaveTheLastSlotOneShort) {
    const std::vector<int> weights{10, 20, 70};
    const struct {
        // The running sums of the weights are 10, 30 and 100, and r takes the first slot whose sum
        // is at least r. So 10 still belongs to slot 0, 11 starts slot 1, and 101 lies past the
        // total and falls to slot 0.
        int r, slot;
    } table[] = {{1, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {99, 2}, {100, 2}, {101, 0}};
    for (const auto& c : table) EXPECT_EQ(spin::ChooseSlot(weights, c.r), c.slot) << "r=" << c.r;
    // r runs over 1..99 only, so the last slot wins 69 of 99 draws, not 70.
    int wins[3] = {};
    for (int r = 1; r < 100; ++r) ++wins[spin::ChooseSlot(weights, r)];
    EXPECT_EQ(wins[0], 10);
    EXPECT_EQ(wins[1], 20);
    EXPECT_EQ(wins[2], 69);
}

TEST(SpinData, RefusesDataTheWheelCannotShow) {
    const std::string apple = R"({"type": 0, "rewardTxt": "50", "rewardValue": 50, "probability": 10})";
    // The limit of 8 passed to Parse is the number of slots, and types run from 0 to 1. A draw
    // stops one short of the total weight, so weights that add up to one would leave no number to
    // draw.
    const struct {
        const char* name;
        std::string text;
    } bad[] = {
        {"malformed", "[{"},
        {"not a list", "{}"},
        {"no set", "[]"},
        {"set without sectors", R"([{"spinItem": []}])"},
        {"more sectors than slots", Sectors(apple, 9)},
        {"type out of range", Sectors(R"({"type": 2, "probability": 10})", 3)},
        {"negative value", Sectors(R"({"type": 0, "rewardValue": -5, "probability": 10})", 3)},
        {"negative weight", Sectors(R"({"type": 0, "probability": -10})", 3)},
        {"weights adding to one", Sectors(R"({"type": 0, "probability": 1})", 1)},
        {"weight of the wrong kind", Sectors(R"({"type": 0, "probability": "ten"})", 3)},
    };
    // A refusal must also explain itself, so each bad text has to fill in the error besides
    // returning nothing.
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(spin::Parse(c.text, 8, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // A full wheel of eight is the upper edge: the same sector was refused nine times over.
    const auto good = spin::Parse(Sectors(apple, 8), 8);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->at(0).spinItem.size(), 8u);
    EXPECT_EQ(good->at(0).spinItem[0].rewardValue, 50);
}

TEST(SpinData, RefusedRemoteDataFallsBackToTheBuiltInSets) {
    engine::Log::StartCapture();
    const auto shipped = spin::Load("", 8);
    ASSERT_EQ(shipped.size(), 3u);
    for (const SpinData& set : shipped) EXPECT_EQ(set.spinItem.size(), 8u);
    // Type 5 is outside the known kinds, so the whole text is refused and the built-in sets are
    // returned, with a log line to say so.
    const auto fallback = spin::Load(Sectors(R"({"type": 5})", 3), 8);
    EXPECT_EQ(fallback.size(), shipped.size());
    bool logged = false;
    for (const auto& line : engine::Log::Captured()) logged |= line.text.find("[Spin] Remote wheel data refused") != std::string::npos;
    EXPECT_TRUE(logged);
    engine::Log::StopCapture();
}

// Opens the wheel in a running home scene and reaches it, its prize dialogs and its buttons by
// path or by popup type.
class SpinWheelTest : public HomeFixture {
protected:
    static constexpr const char* kWheel = "Canvas/SpinWheelMenu";

    // The remote text and whatever prepare stores are put in place during the reload, so they are
    // there before the wheel first opens. That matters because opening the wheel itself changes
    // stored values: a free turn advances the set and clears the level progress.
    void Open(const std::string& remote = "", const std::function<void()>& prepare = {}) {
        Start();
        Reload([&](GameManager& gm) {
            gm.rcScriptable->spinData = remote;
            GameData::set_WelcomeScreen(true);
            if (prepare) prepare();
        });
        h->Step(1);
        Scene()->OpenMenu(MenuType::Spin);
        h->StepFrames(2);
        ASSERT_EQ(Scene()->Type(), MenuType::Spin);
    }
    SpinWheelMenu* Wheel() { return SpinWheelMenu::Instance(); }
    // Null if the popup registered for this type is of another class.
    Reward2XMenu* Doubling() { return dynamic_cast<Reward2XMenu*>(Popups()->GetMenu(MenuType::Reward2X)); }
    // A path that finds nothing counts as hidden, and so does an object whose parent is switched
    // off.
    bool Shown(const std::string& path) {
        engine::GameObject* go = h->Find(path);
        return go && go->activeInHierarchy();
    }
    // The extra 0.2 goes past the end of the turn, so the wheel is at rest and its prize dialog
    // has opened.
    void Spin() { h->Step(SpinWheelMenu::kSpinSeconds + 0.2); }
};

TEST_F(SpinWheelTest, TheFreeTurnSpinsPaysThroughTheDoublingDialogAndStartsTheTimer) {
    Open();
    EXPECT_EQ(GameData::SpinData(), 1);  // opening with a free turn advances the set
    EXPECT_TRUE(Shown(std::string(kWheel) + "/FreeBtn"));
    EXPECT_FALSE(Shown(std::string(kWheel) + "/BtnParent"));
    // Taken before the turn, so the payout can be measured as a difference.
    const int apples = GameManager::Apple();

    ASSERT_TRUE(h->Tap(std::string(kWheel) + "/FreeBtn"));
    EXPECT_TRUE(Wheel()->spinning());
    EXPECT_TRUE(Shown(std::string(kWheel) + "/ClickBlocker"));
    Spin();
    EXPECT_FALSE(Wheel()->spinning());
    // The wheel must come to rest exactly on the angle chosen for the winning sector, not just
    // near it.
    EXPECT_FLOAT_EQ(Wheel()->circle->localRotationZ(), Wheel()->_finalAngle);
    const FortuneWheelSector& won = Wheel()->sectors[static_cast<size_t>(Wheel()->_finalSector)];
    // The checks below hold for an apple prize only; a knife would open a different dialog.
    ASSERT_EQ(won.itemTypes, SpinRewardType::Apple);
    EXPECT_EQ(Popups()->Type(), MenuType::Reward2X);
    EXPECT_EQ(Doubling()->text->text(), "+" + std::to_string(won.rewardValue));

    ASSERT_TRUE(h->Tap("MenuControllerDdl/Reward2XMenu/Panel/CloseBtn"));
    EXPECT_EQ(GameManager::Apple(), apples + won.rewardValue);  // paid at the tap
    // Waits out the dialog's closing delay, after which the balance is compared again to show that
    // closing does not pay a second time.
    h->Step(Reward2XMenu::kCloseDelay + 0.5);
    EXPECT_NE(Popups()->Type(), MenuType::Reward2X);
    EXPECT_EQ(GameManager::Apple(), apples + won.rewardValue);

    const double left = Timer::RemindingTimeSpan(SpinWheelMenu::LastFreeTurnTimeName).TotalSeconds();
    // The full waiting time less the seconds the test has since played through, which the
    // tolerance of 30 covers.
    EXPECT_NEAR(left, Wheel()->timerMaxHours * 3600.0, 30);
    EXPECT_FALSE(Shown(std::string(kWheel) + "/FreeBtn"));
    EXPECT_TRUE(Shown(std::string(kWheel) + "/RefreshTime"));
    const auto events = engine::services::Analytics::Instance().EventsNamed("SpinWheel");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].Find("FreeSpin"), nullptr);
}

TEST_F(SpinWheelTest, OpeningTwiceWithAFreeTurnAdvancesTheSetTwiceAndClearsLevelProgress) {
    Open();
    EXPECT_EQ(GameData::SpinData(), 1);
    // Progress is put in by hand so that the next opening has something to clear.
    GameData::set_FreeSpinLevel(3);
    Scene()->CloseMenu(true);
    h->Step(0.5);
    // No turn was taken, so the free one is still there and this opening advances the set again.
    Scene()->OpenMenu(MenuType::Spin);
    h->StepFrames(2);
    EXPECT_EQ(GameData::SpinData(), 2);
    EXPECT_EQ(GameData::FreeSpinLevel(), 0);
    // A stored index beyond the three built-in sets wraps instead of reading past them.
    GameData::set_SpinData(7);
    Scene()->CloseMenu(true);
    h->Step(0.5);
    Scene()->OpenMenu(MenuType::Spin);
    h->StepFrames(2);
    // There are three sets, so 7 stands for index 1, and this opening moves it on to 2.
    EXPECT_EQ(GameData::SpinData(), 2);
}

TEST_F(SpinWheelTest, TheLevelTurnNeedsFiveWavesAndSpendsThem) {
    Open("", [] {
        // A free turn two hours away keeps the free button hidden. If one were ready, opening the
        // wheel would wipe the four levels stored below.
        Timer::SetNextTime(SpinWheelMenu::LastFreeTurnTimeName, engine::Clock::UtcNow() + engine::TimeSpan::FromHours(2));
        GameData::set_FreeSpinLevel(4);
    });
    const std::string level = std::string(kWheel) + "/BtnParent/Free2Btn";
    EXPECT_FALSE(Shown(std::string(kWheel) + "/FreeBtn"));
    EXPECT_EQ(Wheel()->freeSpinText->text(), "4/5");
    ASSERT_TRUE(h->Tap(level));
    h->StepFrames(2);
    // With four of five levels the tap gets through, but it brings only the message and no turn.
    EXPECT_FALSE(Wheel()->spinning());
    EXPECT_EQ(Toasty::Instance()->messageTransform->text(), "Complete 5 Levels");

    // Changed while the wheel is open, so the tap has to read the stored progress afresh rather
    // than what the wheel showed on opening.
    GameData::set_FreeSpinLevel(5);
    ASSERT_TRUE(h->Tap(level));
    EXPECT_TRUE(Wheel()->spinning());
    // The levels are spent as the turn starts, not when it pays, so a second tap cannot use them
    // again.
    EXPECT_EQ(GameData::FreeSpinLevel(), 0);
    Spin();
    EXPECT_EQ(Popups()->Type(), MenuType::Reward2X);
    // The level turn leaves the free-turn timer alone.
    EXPECT_NEAR(Timer::RemindingTimeSpan(SpinWheelMenu::LastFreeTurnTimeName).TotalSeconds(), 2 * 3600.0 - 8, 10);
}

TEST_F(SpinWheelTest, AnAdTurnSpinsOnlyForAWatchedAdOfTheOpenWheel) {
    Open();
    // Shortens the rewarded ad so that the waits below cover it.
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    const std::string watch = std::string(kWheel) + "/BtnParent/WatchAdBtn";
    // The ad button's parent stays hidden while a free turn is ready, so that turn is used up and
    // paid first.
    ASSERT_TRUE(h->Tap(std::string(kWheel) + "/FreeBtn"));
    Spin();
    ASSERT_TRUE(h->Tap("MenuControllerDdl/Reward2XMenu/Panel/CloseBtn"));
    h->Step(3);
    // Read after the free turn's prize has been paid, so a change from here on could only come
    // from the ad turn.
    const int apples = GameManager::Apple();

    // The wheel closes while its ad plays: the late reward turns and pays nothing.
    ASSERT_TRUE(h->Tap(watch));
    EXPECT_TRUE(Wheel()->adPending());
    Scene()->CloseMenu(true);
    // Long enough for the ad to finish and hand out its reward after the wheel has closed.
    h->Step(10);
    EXPECT_FALSE(Wheel()->spinning());
    EXPECT_NE(Popups()->Type(), MenuType::Reward2X);
    EXPECT_EQ(GameManager::Apple(), apples);
    // The one event is the free turn's; the abandoned ad turn must not be counted.
    EXPECT_TRUE(engine::services::Analytics::Instance().EventsNamed("SpinWheel").size() == 1);

    Scene()->OpenMenu(MenuType::Spin);
    h->StepFrames(2);
    ASSERT_TRUE(h->Tap(watch));
    // The tap only starts the ad, and the turn begins once it has been watched, so the test waits
    // for the wheel itself to move.
    ASSERT_TRUE(h->StepUntil([&] { return Wheel()->spinning(); }, 10));
    Spin();
    EXPECT_EQ(Popups()->Type(), MenuType::Reward2X);
    const auto* last = engine::services::Analytics::Instance().Last("SpinWheel");
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->Find("FreeSpinWithAd"), nullptr);
}

TEST_F(SpinWheelTest, DoublingPaysTwiceTheApplesOnceTheAdIsWatched) {
    Open();
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    ASSERT_TRUE(h->Tap(std::string(kWheel) + "/FreeBtn"));
    Spin();
    const int value = Doubling()->_rewardValue;
    // Nothing has been paid while the dialog is open, so doubling a prize of 50 must add 100 in
    // all, not 150.
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h->Tap("MenuControllerDdl/Reward2XMenu/Panel/DoubleBtn"));
    ASSERT_TRUE(h->StepUntil([&] { return Doubling()->claimed(); }, 10));
    EXPECT_EQ(GameManager::Apple(), apples + 2 * value);
    EXPECT_EQ(Doubling()->text->text(), "+" + std::to_string(2 * value));
    EXPECT_EQ(Events("Reward2x"), 1);
    // The dialog closes by itself after a doubling, and the balance below shows that this pays
    // nothing more.
    h->Step(Reward2XMenu::kCloseDelay + 1);
    EXPECT_NE(Popups()->Type(), MenuType::Reward2X);
    EXPECT_EQ(GameManager::Apple(), apples + 2 * value);
}

TEST_F(SpinWheelTest, EachKnifeWinLooksTheLockedKnifeUpAgain) {
    // All eight sectors are knives, so the draw cannot land on anything else and the test does not
    // depend on chance.
    Open(Sectors(R"({"type": 1, "rewardTxt": "Knife", "probability": 1})", 8));
    const std::string level = std::string(kWheel) + "/BtnParent/Free2Btn";
    ASSERT_TRUE(h->Tap(std::string(kWheel) + "/FreeBtn"));
    Spin();
    EXPECT_EQ(Popups()->Type(), MenuType::KnifeUnlock);
    // Joins category and index into one text, so that the second win can be compared with the
    // first in a single step.
    const std::string first = Wheel()->_categoryId + std::to_string(Wheel()->_knifeIndex);
    Popups()->CloseMenu(true);
    h->Step(1);

    // Counted after the first win, so that knife is already included and the next turn must raise
    // the number by exactly one.
    int owned = 0;
    for (int i = 0; i < static_cast<int>(ShopMenu::Instance()->Category(0)->items.size()); ++i)
        owned += ShopMenu::GetKnifeUnlock(ShopMenu::Instance()->CategoryId(0), i);
    // The free turn is gone, so the second turn is paid for with level progress.
    GameData::set_FreeSpinLevel(5);
    ASSERT_TRUE(h->Tap(level));
    Spin();
    int ownedAfter = 0;
    for (int i = 0; i < static_cast<int>(ShopMenu::Instance()->Category(0)->items.size()); ++i)
        ownedAfter += ShopMenu::GetKnifeUnlock(ShopMenu::Instance()->CategoryId(0), i);
    // The second win unlocked another knife, not the one already won.
    EXPECT_EQ(ownedAfter, owned + 1);
    // The wheel has to search for a locked knife again at each win; keeping its earlier pick would
    // name the same knife twice.
    EXPECT_NE(Wheel()->_categoryId + std::to_string(Wheel()->_knifeIndex), first);
}
