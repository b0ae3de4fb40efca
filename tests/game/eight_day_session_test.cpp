// Eight days of a returning player: each morning the game is opened again, the calendar's day,
// the timed chain, the day's finished tasks and the wheel's free turn are claimed by tapping,
// and the apple balance and the owned knives must come to what the shipped data adds up to.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "home/DailyRewardMenu.h"
#include "home/DailyRewardTimeBased.h"
#include "home/DailyRewardTimeBasedItem.h"
#include "home/DailyTaskMenu.h"
#include "home/Reward2XMenu.h"
#include "home/RewardItem.h"
#include "home/ShopMenu.h"
#include "home/SpinWheelMenu.h"
#include "platform/engine/Clock.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "tests/game/HomeFixture.h"

namespace {

using engine::TimeSpan;

// Plays eight mornings by tapping and keeps its own tally of apples and knives next to the game's.
// Each claim helper opens its screen, reads the reward from the game's data, taps, waits for the
// outcome, adds the reward to the tally and returns to the home screen, where the next helper
// expects to start. The test body sets the clock for the day, opens the game again, runs the four
// helpers and compares both totals, so a reward paid twice, lost or miscounted shows on the day it
// happens.
class EightDaySession : public HomeFixture {
protected:
    static constexpr const char* kCalendar = "MenuControllerDdl/DailyRewardMenu/Panel";
    static constexpr const char* kChain = "Canvas/DailyRewardTimeBased";
    static constexpr const char* kWheel = "Canvas/SpinWheelMenu";
    static constexpr const char* kTaskRows = "MenuControllerDdl/DailyTaskMenu/Panel/Content1/Tasks/Content/";

    // The game is opened again: the start-up scene runs and hands over to the home screen.
    void OpenGame() {
        engine::SceneManager::LoadScene(0);
        // Waits for scene 0 first: the home scene may still be active from the day before, and a
        // wait for scene 1 alone could then succeed before the restart.
        ASSERT_TRUE(h->StepUntil([this] { return h->activeScene() == 0; }, 2));
        ASSERT_TRUE(h->StepUntil([this] { return h->activeScene() == 1; }, 12));
        h->Step(3);
        CloseWhatOpenedByItself();
    }

    // The home screen may greet the player with the calendar, the chain or the rating prompt.
    void CloseWhatOpenedByItself() {
        // The limit of six keeps a menu that refuses to close or keeps returning from hanging the
        // test. Popups rest at None, whereas the scene's own menus rest at Main.
        for (int guard = 0; guard < 6 && Popups()->Type() != MenuType::None; ++guard) {
            Popups()->CloseMenu(true);
            h->Step(0.6);
        }
        for (int guard = 0; guard < 6 && Scene()->Type() != MenuType::Main; ++guard) {
            Scene()->CloseMenu(true);
            h->Step(0.6);
        }
    }

    bool Shown(const std::string& path) const {
        engine::GameObject* go = h->Find(path);
        return go && go->activeInHierarchy();
    }

    void DismissKnifeDialog() {
        // A dialog is optional here. Callers use this after apple-only rewards too, and then it
        // returns quietly after three seconds.
        if (!h->StepUntil([] { return Popups()->Type() == MenuType::KnifeUnlock; }, 3)) return;
        ASSERT_TRUE(h->Tap("MenuControllerDdl/KnifeUnlockMenu/Panel/CancelBtn"));
        h->Step(0.6);
    }

    void ClaimCalendar() {
        ASSERT_TRUE(h->Tap("Canvas/MainMenu/DailyRewardBtn"));
        h->Step(0.5);
        ASSERT_EQ(Popups()->Type(), MenuType::DailyReward);
        const int day = GameManager::Instance()->currentDay;
        const RewardItem* cell = DailyRewardMenu::Instance()->currentItem();
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->index, day);
        ASSERT_TRUE(h->Tap(std::string(kCalendar) + "/ClaimBtn"));
        // Two separate conditions rather than an else, so a reward that is neither plain Knife nor
        // plain Apples adds to both tallies. A Knife cell adds one knife and no apples.
        if (cell->rewardType != RewardType::Knife) apples += cell->rewardAmount;
        if (cell->rewardType != RewardType::Apples) ++knives;
        DismissKnifeDialog();
        // TotalDay has already counted the claim just made, so the gift is taken on the fifth day,
        // and only then because the test is for equality.
        if (GameData::TotalDay() == 5) {
            ASSERT_TRUE(h->Tap(std::string(kCalendar) + "/Progress/Gift5"));
            ++knives;
            DismissKnifeDialog();
        }
        Popups()->CloseMenu(true);
        h->Step(0.6);
    }

    // The free cell and then every ad cell, in order.
    void ClaimChain() {
        // The chain can already be open when this starts, so the button is tapped only if it is
        // not.
        if (Scene()->Type() != MenuType::DailyRewardTimeBased) ASSERT_TRUE(h->Tap("Canvas/MainMenu/FreeRewardBtn"));
        h->StepFrames(2);
        ASSERT_EQ(Scene()->Type(), MenuType::DailyRewardTimeBased);
        DailyRewardTimeBased* chain = DailyRewardTimeBased::Instance();
        ASSERT_EQ(GameData::DailyRewardTimeBasedItemToBeClaim(), 0) << "the chain's countdown ended overnight";
        for (size_t i = 0; i < chain->rewardItem.size(); ++i) {
            // Copied before the tap, so the tally uses the reward as it was offered.
            const RewardItemVal reward = chain->rewardItem[i]->_rewardItemVal;
            ASSERT_TRUE(h->Tap(std::string(kChain) + "/Item" + std::to_string(i) + "/ClaimBtn"));
            // The stored index is the next cell to claim: after cell 0 it must read 1. Waiting for
            // it covers the ad cells, whose reward comes only when the ad has run.
            ASSERT_TRUE(h->StepUntil([&] { return GameData::DailyRewardTimeBasedItemToBeClaim() == static_cast<int>(i) + 1; }, 12))
                << "cell " << i;
            // The value of a removeAd cell is not an amount of apples.
            if (reward.type != "removeAd") apples += reward.value;
            // The ad-free cell shows its congratulations over the chain.
            if (Popups()->Type() == MenuType::Congratulation) {
                Popups()->CloseMenu(true);
                h->Step(0.6);
            }
            h->Step(0.5);
        }
        Scene()->CloseMenu(true);
        h->Step(0.6);
        CloseWhatOpenedByItself();
    }

    // Every row that reads Claim is claimed once.
    void ClaimTasks() {
        ASSERT_TRUE(h->Tap("Canvas/BottomNavBar/Strip/Tabs/DailyTaskTab"));
        h->Step(1.5);
        ASSERT_EQ(Popups()->Type(), MenuType::DailyTask);
        ASSERT_TRUE(DailyTaskMenu::Instance()->currentTasks().has_value());
        // A copy, so the claims below cannot change the list while it is being walked.
        const DailyTaskData set = *DailyTaskMenu::Instance()->currentTasks();
        int claimed = 0;
        for (size_t i = 0; i < set.dailyTaskItems.size(); ++i) {
            const std::string btn = std::string(kTaskRows) + DailyTaskMenu::RowName(i) + "/" + DailyTaskMenu::kRowButton;
            engine::GameObject* label = h->Find(btn + "/GreenBtn/BtnTxt");
            // Unfinished rows have no green label and paid ones read Claimed, so comparing the
            // whole text leaves only rows ready to be paid.
            if (!Shown(btn) || !label || label->GetComponent<engine::Text>()->text() != "Claim") continue;
            ASSERT_TRUE(h->Tap(btn));
            h->Step(0.5);
            const DailyTaskItem& task = set.dailyTaskItems[i];
            // Holds while a knife for apples is still locked; once all are owned, a knife task
            // pays apples instead.
            if (task.rewardType == "knife") ++knives;
            else apples += task.rewardCount;
            ++claimed;
        }
        EXPECT_GE(claimed, 1) << "the daily login is always there to claim";
        ASSERT_TRUE(h->Tap("Canvas/BottomNavBar/Strip/Tabs/HomeTab"));
        h->Step(0.6);
    }

    void SpinFreeTurn() {
        ASSERT_TRUE(h->Tap("Canvas/MainMenu/SpinBtn"));
        h->StepFrames(2);
        ASSERT_EQ(Scene()->Type(), MenuType::Spin);
        ASSERT_TRUE(Shown(std::string(kWheel) + "/FreeBtn")) << "a new day brings a free turn";
        ASSERT_TRUE(h->Tap(std::string(kWheel) + "/FreeBtn"));
        // The wheel has to come to rest before its result and the dialog that follows are looked
        // at.
        h->Step(SpinWheelMenu::kSpinSeconds + 0.5);
        SpinWheelMenu* wheel = SpinWheelMenu::Instance();
        const FortuneWheelSector& won = wheel->sectors[static_cast<size_t>(wheel->_finalSector)];
        if (won.itemTypes == SpinRewardType::Apple) {
            ASSERT_EQ(Popups()->Type(), MenuType::Reward2X);
            // Closing the dialog takes the prize as it stands, so a sector worth 50 adds 50. The
            // payout and the closing take kCloseDelay, which the step below waits out.
            ASSERT_TRUE(h->Tap("MenuControllerDdl/Reward2XMenu/Panel/CloseBtn"));
            apples += won.rewardValue;
            h->Step(Reward2XMenu::kCloseDelay + 0.5);
        } else {
            ++knives;
            DismissKnifeDialog();
        }
        Scene()->CloseMenu(true);
        h->Step(0.6);
    }

    static int OwnedKnives() {
        ShopMenu* shop = ShopMenu::Instance();
        int owned = 0;
        for (int c = 0; c < shop->CategoryCount(); ++c)
            for (size_t i = 0; i < shop->Category(c)->items.size(); ++i)
                owned += ShopMenu::GetKnifeUnlock(shop->CategoryId(c), static_cast<int>(i));
        return owned;
    }

    int apples = 0;  // what the balance should be
    int knives = 0;  // what the owned count should be
};

TEST_F(EightDaySession, EachDaysRewardsAddUpToTheBalanceAndTheKnives) {
    harness::Config config;
    // Starting on 26 December puts the eighth morning on 2 January, so the run also crosses a
    // month and a year.
    config.now = engine::DateTime::FromYmd(2026, 12, 26, 9, 0, 0, engine::DateTimeKind::Utc);
    Start(config);
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    // The tabs read their unlock wave when they start, so the scene is loaded again with the new
    // values. Wave 12 lies past the unlock wave of 3, which opens the task tab.
    Reload([](GameManager& gm) {
        gm.rcScriptable->dailyTaskUnlockLevel = 3;
        GameData::set_Wave(12);
    });
    h->Step(1);
    CloseWhatOpenedByItself();
    // The tallies start from what the player already has, and only after the greeting menus are
    // closed, so later differences come from the claims alone.
    apples = GameManager::Apple();
    knives = OwnedKnives();

    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        if (day > 1) {
            // Counted from the fixed start and not from the current time, so time stepped during a
            // day does not build up: day 3 is 28 December at 09:00.
            engine::Clock::SetFixed(config.now + TimeSpan::FromDays(day - 1));
            OpenGame();
        }
        ClaimCalendar();
        ClaimChain();
        ClaimTasks();
        SpinFreeTurn();
        EXPECT_EQ(GameManager::Apple(), apples);
        EXPECT_EQ(OwnedKnives(), knives);
        // A failed ASSERT leaves only the helper it is in. Without this check the following days
        // would run on a tally that is already wrong.
        if (HasFatalFailure()) return;
    }
    // A full week and a day: the calendar went round once and started again.
    EXPECT_EQ(GameData::TotalDay(), 8);
    // The calendar has seven days, so eight claims end one step into the second round: 8 modulo 7
    // is 1.
    EXPECT_EQ(GameManager::Instance()->currentDay, 1);
}

}  // namespace
