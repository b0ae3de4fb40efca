// Boss fights in the wave mode: the boss choice, the cut-in, the wave's end with what it
// stores, the boss knife announced on the way to game over, and the boss-defeat screen with
// its reward, multiplier and gift bar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/GameData.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Timer.h"
#include "gameplay/boss/BossDefeatMenu.h"
#include "gameplay/boss/BossFight.h"
#include "gameplay/boss/MultiplierSelector.h"
#include "home/ShopMenu.h"
#include "platform/engine/Clock.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/Services.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/WaveFixture.h"

namespace {

class BossFightTest : public WaveFixture {
protected:
    // Runs the stage step into the boss stage of the stored wave, as the fourth board's release does.
    void ToBossStage() {
        // Sets the stage directly instead of playing the boards before it.
        GameManager::set_Stage(3);
        wave().NextLevel();  // stage 4: the boss is chosen
        h().Step(0.5);
        wave().NextLevel();  // stage 5: the cut-in
    }
    // Clears the boss board, as its release does.
    void BeatBoss() {
        // The board appears only after the cut-in, so up to four seconds are allowed. Ending the
        // stage earlier would skip the state that a real release finds.
        ASSERT_TRUE(h().StepUntil([this] { return board() != nullptr && GameManager::Stage() == 5; }, 4));
        wave().NextLevel();
    }
    MenuController& menus() { return *MenuController::Instance(); }
    BossDefeatMenu& defeat() { return *menus().GetMenu(MenuType::BossDefeat)->GetComponent<BossDefeatMenu>(); }

    std::filesystem::path Shot(const std::string& name) {
        // The process id keeps test processes that run at the same time from writing over each
        // other's pictures.
        const auto png = std::filesystem::temp_directory_path() / ("torvane_" + name + "_" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(h().Screenshot(png.string()));
        return png;
    }

    // For the tests that take screenshots; the others open without drawing.
    static harness::Config Rendered() {
        harness::Config config;
        config.render = true;
        return config;
    }
};

TEST_F(BossFightTest, TheBossIsDrawnFromTheEntryOfItsWave) {
    Open();
    // The possible bosses of each entry. Waves take the entries in turn, at index (wave - 1) % 3:
    // wave 8 gives 7 % 3 = 1, Boss_Orange or Boss_Donut.
    const std::set<std::string> entries[] = {{"Boss_Cheese", "Boss_Cookie"}, {"Boss_Orange", "Boss_Donut"}, {"Boss_Shield", "Boss_Tire"}};
    struct Case {
        int wave;
        bool easy;
        int entry;
    };
    // With the easy start, waves 1 to 3 stay on the first entry: wave 3 gives entry 0 with it and
    // entry 2 without. Wave 4 gives entry 0 by the normal turn.
    for (const Case& c : {Case{7, false, 0}, Case{8, false, 1}, Case{9, false, 2}, Case{1, true, 0}, Case{2, true, 0},
                          Case{3, true, 0}, Case{3, false, 2}, Case{4, true, 0}}) {
        GameData::set_Wave(c.wave);
        gm().rcScriptable->easyStartingWave = c.easy;
        // The boss is drawn at random within its entry, so one draw could be right by luck.
        for (int draw = 0; draw < 6; ++draw) {
            wave().ChooseBoss();
            EXPECT_TRUE(entries[c.entry].count(wave().currentBoss.bossId)) << "wave " << c.wave << " got " << wave().currentBoss.bossId;
            EXPECT_EQ(wave()._currentBossName, wave().currentBoss.Bossname);
        }
    }
}

TEST_F(BossFightTest, TheCutInRunsThenTheBossBoardComesWithItsNameOverIt) {
    Open({}, Rendered());
    ToBossStage();
    BossFight* cutIn = wave().bossFightStart.get();
    // One second in, the cut-in is still showing and no board may exist yet. At 2.5 seconds the
    // cut-in is hidden and the board is there.
    h().Step(1.0);
    ASSERT_TRUE(cutIn->gameObject()->activeSelf());
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(cutIn->_text->text(), wave()._currentBossName);
    const auto cutInPng = Shot("boss_cutin");
    h().Step(1.5);
    EXPECT_FALSE(cutIn->gameObject()->activeSelf());
    ASSERT_NE(board(), nullptr);
    // Time for the boss name to grow to its full size, which the scale check below expects.
    h().Step(1.2);
    EXPECT_TRUE(wave().bossNameTxt->gameObject()->activeSelf());
    EXPECT_EQ(wave().bossNameTxt->text(), wave()._currentBossName);
    EXPECT_NEAR(wave().bossNameTxt->transform()->localScale().x, 1, 0.01);
    EXPECT_NE(wave().bossSprite, nullptr);
    const auto boardPng = Shot("boss_board");
    // The cut-in is dark red over everything; the boss board stands on the dark sky.
    const auto cut = engine::LoadPng(cutInPng.string());
    ASSERT_TRUE(cut);
    // Red above blue at a point away from the middle tells the cut-in's cover from the sky.
    EXPECT_GT(cut->GetPixel(40, 300).r, cut->GetPixel(40, 300).b);
    EXPECT_TRUE(engine::LoadPng(boardPng.string()));
    // Hidden, every piece is back for the next time.
    EXPECT_EQ(cutIn->board->localScale().x, 0);
    EXPECT_EQ(cutIn->knifeRight->localPosition().x, 760);
}

TEST_F(BossFightTest, BeatingTheBossOfWaveFourStoresWhatTheWaveEndStores) {
    // Beating wave 4 stores wave 5, so with this level the win is the one that opens the
    // leaderboard.
    Open([](GameManager& gm) { gm.rcScriptable->leaderboardUnlockLevel = 5; });
    GameData::set_Wave(4);
    GameManager::set_HighScore(3);
    ToBossStage();
    BeatBoss();
    EXPECT_EQ(GameData::Wave(), 5);
    EXPECT_TRUE(GameData::ChallengeDot());
    EXPECT_TRUE(GameData::LeaderBoardUnlock());
    EXPECT_EQ(GameData::BossDefeat(), 1);
    // Wins are counted per boss under its id, besides the total in BossDefeat.
    EXPECT_EQ(h().GetInt(wave().currentBoss.bossId), 1);
    EXPECT_EQ(wave().currentBossDefeated, 1);
    // The high score never drops: the 3 set above stays unless the run scored more.
    EXPECT_EQ(GameManager::HighScore(), std::max(3, GameManager::Score()));
    EXPECT_EQ(menus().Type(), MenuType::BossDefeat);
    EXPECT_EQ(GameData::FreeSpinLevel(), 0);  // no free-spin deadline running
}

TEST_F(BossFightTest, TheFreeSpinLevelRisesOnlyWhileItsDeadlineRuns) {
    Open();
    for (int minutes : {30, -30}) {
        SCOPED_TRACE(minutes);
        // Read anew in each round, because the first round raises the level and the second must
        // leave it there.
        const int before = GameData::FreeSpinLevel();
        Timer::SetNextTime("LastFreeTurnTimeTicks", engine::Clock::UtcNow().AddMinutes(minutes));
        // Stage 5 is the boss stage, so the next step ends the wave at once without a fight.
        GameManager::set_Stage(5);
        wave().NextLevel();
        EXPECT_EQ(GameData::FreeSpinLevel(), before + (minutes > 0 ? 1 : 0));
        // Closes the boss-defeat screen so that the second round does not start with it open.
        menus().CloseMenu(true);
    }
}

TEST_F(BossFightTest, TheSameBossBeatenAgainUnlocksTheKnifeOfThatCountAnnouncedOnlyOnGameOver) {
    Open();
    GameData::set_Wave(1);
    ToBossStage();
    // Wave 1 draws one of two bosses at random. The boss is replaced by a fixed one, so that the
    // win count set below belongs to the boss that is beaten.
    for (const Boss& boss : wave().bosses[0].circles)
        if (boss.bossId == "Boss_Cheese") wave().currentBoss = boss;
    const std::string bossId = wave().currentBoss.bossId;
    ASSERT_EQ(bossId, "Boss_Cheese");
    GameData::SetInt(bossId, 2);  // beaten twice before
    BeatBoss();
    EXPECT_EQ(h().GetInt(bossId), 3);
    // The catalogue's third-win knife of this boss, owned at once.
    ShopMenu& shop = *ShopMenu::Instance();
    const KnifeCategory& bossKnives = *shop.Category(KnifeDataScriptable::kBossCategory);
    // The knife is looked up by its condition and not by a fixed index, so that reordering the
    // catalogue does not break the test.
    int expected = -1;
    for (int i = 0; i < static_cast<int>(bossKnives.items.size()); ++i)
        if (bossKnives.items[i].condition.refId == bossId && bossKnives.items[i].condition.count == 3) expected = i;
    ASSERT_GE(expected, 0);
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Boss", expected));
    // The win only sets this flag. The dialog waits until the run is over, and showing it clears
    // the flag.
    EXPECT_TRUE(wave().isShowKnifeUnlock);
    EXPECT_EQ(MenuControllerDdl::Instance()->Type(), MenuType::None);  // not announced yet

    // The run is later lost and the revive declined: the dialog comes, and equipping restarts.
    wave().ShowKnifeUnlockAndGameOver();
    h().Step(0.6);
    ASSERT_EQ(MenuControllerDdl::Instance()->Type(), MenuType::KnifeUnlock);
    EXPECT_FALSE(wave().isShowKnifeUnlock);
    // This reference turns empty when the manager is destroyed. An empty reference together with a
    // new instance proves that the scene was really reloaded.
    engine::Ref<GamePlayManager> run(&wave());
    ASSERT_TRUE(h().Tap("MenuControllerDdl/KnifeUnlockMenu/Panel/EquipBtn"));
    EXPECT_EQ(GameManager::SelectedKnife(), "Boss/" + bossKnives.items[expected].knifeId);
    // A new run with the new knife: the scene is reloaded.
    ASSERT_TRUE(h().StepUntil([&] { return !run && GamePlayManager::Instance(); }, 2));
    ASSERT_TRUE(h().StepUntil([this] { return ReadyKnife() != nullptr; }, 3));
    // A position of 0 means that the name starts with "Knife".
    EXPECT_EQ(ReadyKnife()->gameObject()->name().rfind("Knife", 0), 0u);
    EXPECT_EQ(GameManager::SelectedKnifePrefab.name(), "Knife/Boss/" + bossKnives.items[expected].knifeId);
}

TEST_F(BossFightTest, TheBossDefeatScreenPaysTheWaveRewardOnceAndStartsTheNextWave) {
    Open({}, Rendered());
    GameData::set_Wave(4);
    ToBossStage();
    BeatBoss();
    // Time for the screen to finish its entry, after which a rating prompt may cover the buttons.
    h().Step(4.5);
    DismissRatingPrompt();
    BossDefeatMenu& screen = defeat();
    // The reward is random within 11 to 18, so the payment below is compared with the amount
    // actually drawn.
    EXPECT_GE(screen._appleCount, 11);
    EXPECT_LE(screen._appleCount, 18);
    EXPECT_TRUE(screen.multiplierSelector->gameObject()->activeSelf());
    EXPECT_GE(screen.multiplierSelector->CurrentIndex(), 0);  // sweeping
    const auto png = Shot("boss_defeat");
    EXPECT_TRUE(engine::LoadPng(png.string()));

    // Taken before the first tap, so that the difference holds everything the two taps pay.
    const int apples = GameManager::Apple();
    const std::string next = "GamePlayCanvas/BossDefeatMenu/NextHolder/NextBtn";
    ASSERT_TRUE(h().Tap(next));
    h().Tap(next);  // a second tap pays nothing more
    EXPECT_EQ(GameManager::Apple(), apples + screen._appleCount);
    // Wave 4 completed (stored 5): one step of three, the gift comes at wave 6.
    EXPECT_EQ(screen.currentWaveText->text(), "1/3");
    EXPECT_EQ(screen.giftWaveText->text(), "6");
    // The screen stays for a while to show the gift bar: still open after 0.8 seconds, gone after
    // 2.5.
    h().Step(0.8);
    EXPECT_EQ(menus().Type(), MenuType::BossDefeat);
    h().Step(1.7);
    EXPECT_NE(menus().Type(), MenuType::BossDefeat);
    EXPECT_NEAR(screen.barSlider->value(), 1, 0.01);
    ASSERT_TRUE(h().StepUntil([this] { return board() != nullptr; }, 1));
    // Checked again on the next board, since a late payment during the change would also be a
    // second one.
    EXPECT_EQ(GameManager::Apple(), apples + screen._appleCount);
}

// Puts the sweeping pointer on segment `index` and stops the sweep there, as a claim does.
void StopOn(MultiplierSelector& selector, int index) {
    auto& pointer = *selector.pointer;
    // Only the horizontal place decides the segment, so the height is kept.
    pointer.set_anchoredPosition({selector.segments[static_cast<size_t>(index)].rect->localPosition().x,
                                  pointer.anchoredPosition().y});
    // Has to follow the move, as it works out the current segment from where the pointer stands.
    selector.UpdateTextAndScale();
}

TEST_F(BossFightTest, AClaimedTimesThreePaysFiftyFourForEighteenAndNextPaysNothingMore) {
    Open();
    // Shortens the rewarded ad so that it finishes well within the twelve seconds waited below.
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    GameData::set_Wave(4);
    ToBossStage();
    BeatBoss();
    h().Step(4.5);
    DismissRatingPrompt();
    BossDefeatMenu& screen = defeat();
    MultiplierSelector& selector = *screen.multiplierSelector;
    // Replaces the random reward with its highest value and restarts the sweep on the same base,
    // so that the sum is known: 18 x 3 = 54.
    screen._appleCount = 18;
    selector.StartLoopMovement(18);
    StopOn(selector, 1);  // x3
    ASSERT_EQ(selector.segments[1].multiplier, 3);
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h().Tap("GamePlayCanvas/BossDefeatMenu/Multiplier/ClaimBtn"));
    // The apples come once the ad has been watched, not on the tap, so the test waits for the paid
    // state.
    ASSERT_TRUE(h().StepUntil([&] { return selector.IsPaid(); }, 12));
    EXPECT_EQ(GameManager::Apple(), apples + 54);
    h().Step(1.5);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/BossDefeatMenu/NextHolder/NextBtn"));
    // The claim replaces the base reward. Paying both would give 54 + 18 = 72.
    EXPECT_EQ(GameManager::Apple(), apples + 54);
}

TEST_F(BossFightTest, AMultiplierAdThatNeverComesRestartsTheSweepAndOnlyTheBaseRewardIsPaid) {
    Open();
    // Main and backfill units of both networks are left without an ad, so no fallback can fill the
    // request. This is set before the claim asks for one.
    engine::services::Services::Get().Script().Merge(
        {{"admob", {{"units", {{"torvane-admob-rewarded", {{"fill", false}}}, {"torvane-admob-rewarded-backfill", {{"fill", false}}}}}}},
         {"max", {{"units", {{"torvane-max-rewarded", {{"fill", false}}}, {"torvane-max-rewarded-backfill", {{"fill", false}}}}}}}});
    GameData::set_Wave(4);
    ToBossStage();
    BeatBoss();
    h().Step(4.5);
    DismissRatingPrompt();
    BossDefeatMenu& screen = defeat();
    MultiplierSelector& selector = *screen.multiplierSelector;
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h().Tap("GamePlayCanvas/BossDefeatMenu/Multiplier/ClaimBtn"));
    // The claim is marked at once, before any ad is there, and must be taken back when the wait
    // runs out.
    EXPECT_TRUE(selector.IsClaimed());
    h().Step(8.5);  // the waiting overlay's time-out
    EXPECT_FALSE(selector.IsClaimed());
    EXPECT_FALSE(selector.IsPaid());
    ASSERT_TRUE(h().Tap("GamePlayCanvas/BossDefeatMenu/NextHolder/NextBtn"));
    EXPECT_EQ(GameManager::Apple(), apples + screen._appleCount);
    // Ten more seconds would reveal an ad answer that arrives late and still pays the multiplier.
    h().Step(10);
    EXPECT_EQ(GameManager::Apple(), apples + screen._appleCount);
}

// One setting of the wave gift: the weights it is drawn from, what the player already has, and the
// gift that must come out.
struct GiftCase {
    const char* name;
    std::vector<std::pair<std::string, int>> weights;
    bool adFreeRunning;
    bool allKnivesOwned;
    const char* expected;  // "knife", "apple" or "removeAd"
};

// Runs the boss helpers once per gift case.
class BossGiftTest : public BossFightTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(BossGiftTest, TheThirdWaveGivesItsGiftAndTheNextWaveStillStarts) {
    const GiftCase& c = GetParam();
    Open();
    // The default weights are cleared first, so that only those of the case can be drawn.
    gm().rcScriptable->rewardProbability.Clear();
    for (const auto& [key, weight] : c.weights) gm().rcScriptable->rewardProbability.Set(key, weight);
    gm().rcScriptable->adFreeTime = 30;
    // An ad-free time that is still running rules out another one as the gift.
    if (c.adFreeRunning) Timer::SetNextTime("RemoveAdTime", engine::Clock::UtcNow().AddMinutes(10));
    // Unlocks sixteen slots in each of the first three categories, which leaves no knife to give.
    if (c.allKnivesOwned)
        for (int category = 0; category <= 2; ++category)
            for (int i = 0; i < 16; ++i) ShopMenu::SetKnifeUnlock(ShopMenu::Instance()->CategoryId(category), i, true, false);
    GameData::set_Wave(3);
    ToBossStage();
    BeatBoss();
    h().Step(4.5);
    DismissRatingPrompt();
    BossDefeatMenu& screen = defeat();
    const int apples = GameManager::Apple();
    ASSERT_TRUE(h().Tap("GamePlayCanvas/BossDefeatMenu/NextHolder/NextBtn"));
    // The base reward is paid by the tap together with any gift, so it is subtracted to see the
    // gift alone.
    const int base = screen._appleCount;
    // Wave 3 completed (stored 4): the bar fills to 3 of 3 and the gift is given.
    EXPECT_EQ(screen.currentWaveText->text(), "3/3");
    EXPECT_EQ(screen.giftWaveText->text(), "3");
    h().Step(1);
    const std::string expected = c.expected;
    // This is the knife the gift hands out to a fresh player. The check is left out when
    // everything was unlocked beforehand, because the knife would be owned in any case.
    if (!c.allKnivesOwned) EXPECT_EQ(ShopMenu::GetKnifeUnlock("Daggers", 1), expected == "knife");
    if (expected == "apple") {
        // An apple gift is worth 30 to 49. The other gifts leave the balance at the base reward
        // alone.
        EXPECT_GE(GameManager::Apple() - apples - base, 30);
        EXPECT_LE(GameManager::Apple() - apples - base, 49);
    } else {
        EXPECT_EQ(GameManager::Apple(), apples + base);
    }
    if (expected == "removeAd") {
        EXPECT_TRUE(GameData::TemRemoveAd());
    }
    h().Step(2.5);
    MenuControllerDdl& popups = *MenuControllerDdl::Instance();
    // A knife or ad-free gift opens a dialog that is closed here before the next wave is awaited.
    // Apples are given without one being answered.
    if (expected == "knife") {
        ASSERT_EQ(popups.Type(), MenuType::KnifeUnlock);
        ASSERT_TRUE(h().Tap("MenuControllerDdl/KnifeUnlockMenu/Panel/CancelBtn"));
    } else if (expected == "removeAd") {
        ASSERT_EQ(popups.Type(), MenuType::Congratulation);
        ASSERT_TRUE(h().Tap("MenuControllerDdl/CongratulationsMenu/Panel/OkBtn"));
    }
    ASSERT_TRUE(h().StepUntil([this] { return menus().Type() != MenuType::BossDefeat && board() != nullptr; }, 4));
}

// Apples are the fallback whenever the drawn gift cannot be given: all knives owned, ad-free time
// running, no weights, or an unknown key. In AdFreeWhileAdFree half the weight is on removeAd, yet
// apple is the only result allowed, so the test does not depend on luck.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossGiftTest,
    ::testing::Values(GiftCase{"Knife", {{"knife", 100}}, false, false, "knife"},
                      GiftCase{"KnifeWithEveryKnifeOwned", {{"knife", 100}}, false, true, "apple"},
                      GiftCase{"AdFree", {{"removeAd", 100}}, false, false, "removeAd"},
                      GiftCase{"AdFreeWhileAdFree", {{"removeAd", 50}, {"apple", 50}}, true, false, "apple"},
                      GiftCase{"OnlyAdFreeWhileAdFree", {{"removeAd", 100}}, true, false, "apple"},
                      GiftCase{"NoWeights", {}, false, false, "apple"},
                      GiftCase{"UnknownKey", {{"gems", 100}}, false, false, "apple"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
