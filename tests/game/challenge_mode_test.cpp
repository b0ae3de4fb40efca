// The challenge mode: which level record a board plays, the stage cycle with its boss, the
// praise words, the revive gate, and what beating a boss stores and unlocks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/TextAnimation.h"
#include "gameplay/challenge/BossDefeatChallengeMenu.h"
#include "gameplay/challenge/ChallengeData.h"
#include "home/DailyTaskData.h"
#include "home/DailyTaskMenu.h"
#include "home/KnifeDataScriptable.h"
#include "home/ShopMenu.h"
#include "platform/engine/Random.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/net/Reachability.h"
#include "tests/game/ChallengeFixture.h"

namespace {

// ---- the record a board plays ----

struct RecordCase {
    // The stored level counts from 1 while the index counts from 0, so level 4 of 5 records gives
    // index 3.
    int level;
    int records;
    // The exact set of indexes: one that never comes up fails the test just as an extra one does.
    std::set<int> allowed;
};

class RecordChoice : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordChoice, LevelsPlayTheirOwnRecordThenARandomEarlierOne) {
    const RecordCase& c = GetParam();
    std::set<int> seen;
    // A random choice shows its range only over many draws. With four candidates, the chance that
    // 300 independent draws miss a given one is 0.75 to the power of 300, practically nil. Fixed
    // seeds make each run repeat the same draws.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(CircleChallenge::RecordIndex(c.level, c.records));
    }
    EXPECT_EQ(seen, c.allowed) << "level " << c.level << " of " << c.records << " records";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordChoice,
    ::testing::Values(RecordCase{1, 5, {0}}, RecordCase{4, 5, {3}},
                      // From level C on, one of the first C - 1 records; the last one never.
                      RecordCase{5, 5, {0, 1, 2, 3}}, RecordCase{9, 5, {0, 1, 2, 3}}, RecordCase{3, 3, {0, 1}},
                      // A set of one record (a boss board) always plays it, at any level.
                      RecordCase{1, 1, {0}}, RecordCase{7, 1, {0}},
                      // A stored level below 1 (damaged) plays the first record.
                      RecordCase{0, 4, {0}}, RecordCase{-3, 4, {0}}));

// ---- the shipped data ----

TEST(ChallengeData, EveryChallengeShipsBoardsOfThreeStagesAndABoss) {
    const auto& sets = challenge_data::BoardSets();
    const auto& bosses = challenge_data::Bosses();
    ASSERT_EQ(sets.size(), 4u);
    ASSERT_EQ(bosses.size(), 4u);
    // A set drops duplicates, so four names from four board sets mean that no two challenges share
    // a look.
    std::set<std::string> looks;
    for (const auto& set : sets) {
        EXPECT_GE(set.records.size(), 3u) << set.name;
        for (const Challenge& r : set.records) EXPECT_GE(r.StageCount(), 3) << set.name;
        looks.insert(set.look);
    }
    EXPECT_EQ(looks, (std::set<std::string>{"desert", "winter", "forest", "beach"}));
    // One stage is enough for a boss, since its board is played at stage index 0 only.
    for (const auto& boss : bosses) {
        EXPECT_FALSE(boss.bossId.empty());
        EXPECT_GE(boss.board.StageCount(), 1) << boss.bossId;
    }
}

TEST(ChallengeData, ARecordThatCannotServeItsStagesIsLeftOut) {
    // The first record has two stages instead of three. The second has three entries in every
    // list, so only its 99 knives can get it refused. The third is the one to keep.
    const auto sets = challenge_data::ReadBoardSets(R"({"challenges": [{"name": "A", "look": "desert", "records": [
        {"totalKnife": [5, 6], "rotation": [{"time": 1, "z": 90}, {"time": 1, "z": 90}],
         "randomLevels": [{}, {}]},
        {"totalKnife": [5, 6, 99], "rotation": [{}, {}, {}], "randomLevels": [{}, {}, {}]},
        {"totalKnife": [5, 6, 7], "rotation": [{"time": 2, "z": -180, "curve": "Linear"}, {}, {}],
         "randomLevels": [{"applePosibility": 7, "AppleAngles": [90]}, {}, {"KnifeAngles": [0, 180]}]}]}]})");
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].records.size(), 1u) << "two stages, and 99 knives, are refused";
    const Challenge& kept = sets[0].records[0];
    // Ending in 7 instead of 99 shows that it is the third record that was kept.
    EXPECT_EQ(kept.totalKnife, (std::vector<int>{5, 6, 7}));
    // The value 7 in the text is out of range for a chance and comes back limited to 1.
    EXPECT_FLOAT_EQ(kept.randomLevels[0].applePosibility, 1.0f);
    EXPECT_EQ(kept.randomLevels[2].KnifeAngles.size(), 2u);
}

// ---- the mode in its scene ----

class ChallengeModeTest : public ChallengeFixture {
protected:
    TextPro* praise() { return mode().textAnimation->textObject->GetComponent<TextPro>(); }
    bool praiseShown() { return mode().textAnimation->textObject->gameObject()->activeSelf(); }
    // Clears the three stage boards and waits for the boss board after its cut-in.
    void ReachBoss() {
        // A fatal assertion in a helper returns from the helper alone, so after a failure here the
        // calling test still runs on.
        for (int s = 1; s <= 3; ++s) ASSERT_TRUE(ClearBoard()) << "stage " << s;
        // Stages 1 to 3 are the normal boards and 4 is the boss. Its board appears only after the
        // cut-in, so the stage number changes before there is a boss to look at.
        ASSERT_EQ(mode()._stage, 4);
        ASSERT_TRUE(h().StepUntil([&] { return circle() && circle()->isBoss; }, 5));
    }
};

TEST_F(ChallengeModeTest, TheStageBoardsPlayTheLevelsRecordEntryByStage) {
    OpenChallenge(3, 2);
    ASSERT_NE(circle(), nullptr);
    EXPECT_FALSE(circle()->isBoss);
    EXPECT_EQ(circle()->_currentChallenge, 1);
    // Challenge 3 at level 2 is set 2, record 1, as both lists count from zero.
    const Challenge& record = challenge_data::BoardSets()[2].records[1];
    EXPECT_EQ(circle()->totalKnife, record.totalKnife[0]);
    EXPECT_NE(mode().bossNameTxt->GetComponent<engine::Text>()->text().find('2'), std::string::npos);
    ASSERT_TRUE(ClearBoard());
    // The board's own stage counts from 0 while the mode's counts from 1, so the second board has
    // 1 here.
    EXPECT_EQ(circle()->_stage, 1);
    EXPECT_EQ(circle()->totalKnife, record.totalKnife[1]);
}

TEST_F(ChallengeModeTest, TheBossPlaysItsFirstRecordWhateverTheLevel) {
    // Level 9 would pick among several records on a stage board; a boss has a single one, so the
    // index must stay 0.
    OpenChallenge(3, 9);
    ReachBoss();
    const auto& boss = challenge_data::Bosses()[2];
    EXPECT_EQ(circle()->_currentChallenge, 0);
    EXPECT_EQ(circle()->_stage, 0);
    EXPECT_EQ(circle()->totalKnife, boss.board.totalKnife[0]);
    EXPECT_EQ(mode().currentBoss.bossId, boss.bossId);
    EXPECT_EQ(mode().challengeName, boss.bossName);
}

TEST_F(ChallengeModeTest, ApplesSitOnTheRimAtTheLayoutsAngles) {
    OpenChallenge(1, 2);
    CircleChallenge* c = circle();
    ASSERT_NE(c, nullptr);
    auto apples = [&] {
        int n = 0;
        // The tag check yields a bool, which adds 1 for an apple and 0 for anything else.
        for (engine::Transform* child : c->transform()->children()) n += child->gameObject()->CompareTag("Apple");
        return n;
    };
    // The board may already carry apples from its start, so the test compares the growth and not
    // the total.
    const int before = apples();
    c->SpawnApple();
    EXPECT_EQ(apples(), before + static_cast<int>(c->_randomLevels.AppleAngles.size()));
    // Guards against an empty angle list, with which the check above would pass as 0 equals 0.
    EXPECT_GT(apples(), 0);
}

TEST_F(ChallengeModeTest, PreStuckKnivesFlyOffWithTheBoardButNeverCount) {
    OpenChallenge(1, 4);
    CircleChallenge* c = circle();
    ASSERT_NE(c, nullptr);
    const int placed = static_cast<int>(c->_randomLevels.KnifeAngles.size());
    ASSERT_GT(placed, 0) << "level 4's first board carries pre-stuck knives";
    EXPECT_EQ(c->transform()->childCount() >= placed, true);
    // The placed knives are children of the board but are not in its list of hits, which is why
    // they do not bring the release closer.
    EXPECT_TRUE(c->_hitKnife.empty());
    // Stops one knife short: if placed knives counted, the board would already be breaking here.
    for (int i = 0; i < c->totalKnife - 1; ++i) ASSERT_TRUE(Land());
    EXPECT_FALSE(c->releasing());
    ASSERT_TRUE(Land());
    EXPECT_TRUE(c->releasing()) << "the stage's own knives, not the placed ones, break the board";
    EXPECT_EQ(GameManager::ChallengeScore(), c->totalKnife);
    // Gives the release a moment to set the knives fading before they are counted.
    h().Step(0.1);
    int fading = 0;
    for (engine::Transform* child : c->transform()->children())
        if (Knife* k = child->GetComponent<Knife>(); k && k->fading()) ++fading;
    // Both kinds leave together: with 2 placed and 6 thrown knives, 8 must be fading.
    EXPECT_EQ(fading, placed + c->totalKnife);
}

TEST_F(ChallengeModeTest, FiveHitsAreGoodAWholeBoardIsPerfectAndARunNeverCarriesToTheNextBoard) {
    OpenChallenge(2, 3);
    const int total = circle()->totalKnife;
    // With five knives or fewer, the fifth hit would already complete the board and the first
    // praise could not be told from the second.
    ASSERT_GT(total, 5);
    // The hits are reported directly without any knife flying, so the praise is tested apart from
    // the board's release.
    for (int i = 0; i < 5; ++i) mode().OnKnifeHit();
    EXPECT_TRUE(praiseShown());
    EXPECT_EQ(praise()->wordID, WordIDs::GoodID);
    h().Step(3);
    // Only the rest of the board is reported, so a board of 7 gets two more hits and the run
    // reaches exactly 7.
    for (int i = 5; i < total; ++i) mode().OnKnifeHit();
    EXPECT_EQ(praise()->wordID, WordIDs::PerfectID);
    EXPECT_EQ(mode()._continueHitKnife, 0);

    // A run cut short on one board (say by a revive) starts again on the next one.
    mode()._continueHitKnife = 3;
    ASSERT_TRUE(ClearBoard());
    EXPECT_EQ(mode()._continueHitKnife, 0);
}

struct GateCase {
    // Counted from 1 like the mode's own stage, with 4 as the boss.
    int stage;
    bool online;
    MenuType opens;
};

class ReviveGate : public ChallengeModeTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ReviveGate, ALostRunIsOfferedAReviveOnlyOnlineAndAfterTheFirstStage) {
    const GateCase& c = GetParam();
    OpenChallenge(1, 1);
    // Set after the scene has opened, because starting offline would bring up the no-internet
    // dialog. The state is shared beyond this test, so the last line puts it back; the checks in
    // between do not end the test early.
    engine::services::Reachability::SetReachable(c.online);
    // Written directly so that no boards have to be cleared to reach the stage.
    mode()._stage = c.stage;
    mode().GameOver();
    EXPECT_EQ(Type(), c.opens);
    EXPECT_TRUE(gm().isGameOver);
    engine::services::Reachability::SetReachable(true);
}

// Stage 1 online and stage 3 offline each miss just one condition, so either one alone is shown to
// block the offer.
INSTANTIATE_TEST_SUITE_P(Table, ReviveGate,
                         ::testing::Values(GateCase{1, true, MenuType::GameOver}, GateCase{2, true, MenuType::Revive},
                                           GateCase{4, true, MenuType::Revive}, GateCase{3, false, MenuType::GameOver}));

TEST_F(ChallengeModeTest, ARevivedRunGetsTheLostKnifeBackAndGoesOn) {
    OpenChallenge(1, 2);
    // Moves the run to stage 2, since a loss on the first stage offers no revive.
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(Land());
    ASSERT_TRUE(h().StepUntil([&] { return Waiting() != nullptr; }, 2));
    mode().ThrowKnife();  // this one clashes
    // The loss is reported by hand right after the throw, so the test does not depend on where the
    // board has turned.
    mode().GameOver();
    ASSERT_EQ(Type(), MenuType::Revive);
    const int spawned = mode()._totalSpawnKnife;
    MenuController::Instance()->CloseMenu(true);
    mode().Revive();
    mode().Revive();  // a second call revives nothing more
    EXPECT_FALSE(gm().isGameOver);
    // The lost knife is taken off the count once: from 5 it goes to 4, where a second effective
    // revive would leave 3. The replacement then brings it back to 5.
    EXPECT_EQ(mode()._totalSpawnKnife, spawned - 1);
    ASSERT_TRUE(h().StepUntil([&] { return Waiting() != nullptr; }, 2));
    EXPECT_EQ(mode()._totalSpawnKnife, spawned);
}

TEST_F(ChallengeModeTest, BeatingTheSecondChallengesBossAtLevelThreeStoresFourAndCountsTheBoss) {
    OpenChallenge(2, 3);
    ReachBoss();
    // Copied before the board is cleared, as the key is still needed after the cycle has ended.
    const std::string bossId = mode().currentBoss.bossId;
    ASSERT_EQ(bossId, "Boss_Yeti");
    ASSERT_TRUE(ClearBoard());
    EXPECT_EQ(Type(), MenuType::ChallengeComplete);
    EXPECT_EQ(h().GetInt("Challenge2"), 4);
    EXPECT_EQ(GameManager::CurrentChallenge(), 4);
    EXPECT_EQ(h().GetInt(bossId), 1);
    // The default of 1 covers a level that was never stored, so the check fails only if another
    // challenge's level was changed.
    EXPECT_EQ(h().GetInt("Challenge1", 1), 1);
    // The stage is already back at 1 while the complete screen is open, not only once the next
    // level starts.
    EXPECT_EQ(mode()._stage, 1);
    auto* screen = static_cast<BossDefeatChallengeMenu*>(MenuController::Instance()->GetMenu(MenuType::ChallengeComplete));
    EXPECT_EQ(screen->challengeName->wordID, WordIDs::FreezyWinterID);
    EXPECT_NE(screen->challengeTxt->GetComponent<engine::Text>()->text().find('3'), std::string::npos)
        << "the level just completed";
}

TEST_F(ChallengeModeTest, TheChallengeKnifeIsOwnedWhenTheScreenOpensAndOnlyItsDialogWaits) {
    OpenChallenge(2, 5);
    ShopMenu* shop = ShopMenu::Instance();
    ASSERT_NE(shop, nullptr);
    const KnifeCategory* cat = shop->Category(KnifeDataScriptable::kChallengeCategory);
    // Ownership is asked for by position in the category, so the position is looked up from the
    // knife's ID instead of being fixed here.
    int index = -1;
    for (size_t i = 0; i < cat->items.size(); ++i)
        if (cat->items[i].knifeId == "FrostBite") index = static_cast<int>(i);
    ASSERT_GE(index, 0);
    // The knife must not be owned beforehand, or the check after the boss would prove nothing.
    ASSERT_FALSE(ShopMenu::GetKnifeUnlock("Challenge", index));
    ReachBoss();
    // The last knife of the boss board: the screen opens 1.5 s later.
    while (!circle()->releasing()) ASSERT_TRUE(Land());
    ASSERT_TRUE(h().StepUntil([&] { return Type() == MenuType::ChallengeComplete; }, 3));
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Challenge", index)) << "owned at once";
    // The knife's ownership is stored apart from the challenge's level.
    EXPECT_EQ(h().GetInt("Challenge2"), 6);
    // These popups keep their own open menu apart from the one Type() reports, which lets the
    // dialog appear over a level that has already started.
    MenuControllerDdl& popups = *MenuControllerDdl::Instance();
    EXPECT_NE(popups.Type(), MenuType::KnifeUnlock);
    // Next before the dialog's half second: the next level starts and the dialog still shows.
    h().Step(0.2);
    mode().NextChallenge();
    EXPECT_EQ(Type(), MenuType::Gameplay);
    // Together with the 0.2 s before the press this makes 0.6 s, just past the dialog's half
    // second.
    h().Step(0.4);
    EXPECT_EQ(popups.Type(), MenuType::KnifeUnlock);
    EXPECT_EQ(mode()._stage, 1);
    ASSERT_NE(circle(), nullptr);
    EXPECT_FALSE(circle()->isBoss);
    EXPECT_EQ(circle()->_currentChallenge, 5) << "level 6 now";
}

TEST_F(ChallengeModeTest, NextStartsOneCycleHoweverOftenItIsPressed) {
    OpenChallenge(4, 1);
    ReachBoss();
    ASSERT_TRUE(ClearBoard());
    ASSERT_EQ(Type(), MenuType::ChallengeComplete);
    mode().NextChallenge();
    // Taken right after the first call, so the next board has to exist without a frame being
    // stepped; an ID of 0 would fail the comparison below.
    const int id = circle() ? circle()->GetInstanceID() : 0;
    mode().NextChallenge();
    h().StepFrames(2);
    ASSERT_NE(circle(), nullptr);
    EXPECT_EQ(circle()->GetInstanceID(), id);
    // The ID alone would not reveal a second board spawned beside the first, so the children of
    // the spawn point are counted as well.
    EXPECT_EQ(mode().circleSpawnPoint->childCount(), 1);
}

}  // namespace

namespace {

class ChallengeTasksTest : public ChallengeModeTest {};

TEST_F(ChallengeTasksTest, TheFirstBossOfChallengeThreeShowsLevelOneAndCreditsItsTasksInOrder) {
    // The callback prepares the tasks on the home scene, so they are in place before the challenge
    // is played.
    OpenChallenge(3, 1, [&](GameManager&) {
        h().StepUntil([&] { return h().activeScene() == 1; }, 10);
        GameData::set_DailyTaskUnlock(true);
        DailyTaskMenu* tasks = DailyTaskMenu::Instance();
        ASSERT_NE(tasks, nullptr);
        // The day's first tick draws a set; this one takes its place.
        tasks->StartDailyTask();
        tasks->Tick();
        // The first two tasks need one step and the boss task two, so a single beaten boss
        // completes two of them and leaves the last at 1 of 2.
        DailyTaskData set{"challenge",
                          {{"DenseForestChallenge", "Forest", 1, "", "apple", 10},
                           {"CompleteChallenge", "Complete", 1, "", "apple", 10},
                           {"DefeatChallengeBoss", "Boss", 2, "", "apple", 10}}};
        // The set is stored first and the daily task started again afterwards, so that the menu
        // takes up this set.
        GameData::SetString(DailyTaskMenu::kCurrentKey, set.ToJson());
        tasks->StartDailyTask();
        for (const char* id : {"DenseForestChallenge", "CompleteChallenge", "DefeatChallengeBoss"})
            GameData::SetInt(DailyTaskMenu::ProgressKey(id), 0);
    });
    ASSERT_NE(DailyTaskMenu::Instance(), nullptr);
    ReachBoss();
    ASSERT_TRUE(ClearBoard());
    ASSERT_EQ(Type(), MenuType::ChallengeComplete);
    EXPECT_EQ(h().GetInt("Challenge3"), 2);
    auto* screen = static_cast<BossDefeatChallengeMenu*>(MenuController::Instance()->GetMenu(MenuType::ChallengeComplete));
    // The screen names the level just beaten, 1, although the stored level has already moved on to
    // 2.
    EXPECT_NE(screen->challengeTxt->GetComponent<engine::Text>()->text().find('1'), std::string::npos);
    // A value of exactly 1 also rules out that one boss credits a task twice.
    for (const char* id : {"DenseForestChallenge", "CompleteChallenge", "DefeatChallengeBoss"})
        EXPECT_EQ(h().GetInt(DailyTaskMenu::ProgressKey(id)), 1) << id;
    // The boss task comes last: it is the one not yet complete.
    EXPECT_FALSE(gm().isTaskUnlock);
}

}  // namespace

namespace {

class ChallengeStartTest : public ChallengeModeTest {};

TEST_F(ChallengeStartTest, TheSceneStartsAtStageOneWithTheThemeAndReportsTheKnife) {
    // The leftover score of 12 makes the later check for 0 show a real reset, and clearing the
    // events leaves only those sent from here on.
    OpenChallenge(4, 3, [&](GameManager&) {
        h().StepUntil([&] { return h().activeScene() == 1; }, 10);
        engine::services::Analytics::Instance().ClearEvents();
        GameManager::set_ChallengeScore(12);
    });
    EXPECT_EQ(mode()._stage, 1);
    EXPECT_EQ(GameManager::ChallengeScore(), 0);
    EXPECT_EQ(GameManager::CurrentChallenge(), 3);
    EXPECT_EQ(mode().lblScore->text(), "0");
    EXPECT_EQ(mode().bgImage->sprite(), mode().bgSprite[3]);
    // If both slots held the same picture, the check above could not tell the fourth theme from
    // the first.
    EXPECT_NE(mode().bgSprite[3], mode().bgSprite[0]);
    bool reported = false;
    // The event name alone is not enough: it must also carry the parameter that belongs to the
    // challenge mode.
    for (const auto& e : engine::services::Analytics::Instance().Events())
        reported |= e.name == "SelectedKnife" && e.Find("SelectedKnifeInChallenge") != nullptr;
    EXPECT_TRUE(reported);
}

TEST_F(ChallengeStartTest, OfflineTheNoInternetDialogOpensAndTheGameGoesOn) {
    harness::Config offline;
    offline.offline = true;
    OpenChallenge(1, 1, {}, offline);
    EXPECT_EQ(MenuControllerDdl::Instance()->Type(), MenuType::NoInternet);
    ASSERT_NE(circle(), nullptr);
    // A waiting knife shows that the dialog does not hold up the start of play.
    EXPECT_TRUE(h().StepUntil([&] { return Waiting() != nullptr; }, 2));
}

}  // namespace

namespace {

class LoadChallengeTest : public WaveFixture {};

TEST_F(LoadChallengeTest, StartingAChallengeFromHomeLoadsSceneThreeOnItsTheme) {
    Boot();
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 1; }, 10));
    // Goes through the game's own way in from the home scene, which also has to set the mode and
    // the selected challenge checked below.
    GameManager::Instance()->LoadChallenge(2);
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 3; }, 2));
    // Leaves a few frames for the new scene's objects to start before they are read.
    h().StepFrames(3);
    ChallengeGamePlayManager* mode = ChallengeGamePlayManager::FindInstance();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(gm().gameMode, GameMode::Challenge);
    EXPECT_EQ(ChallengeGamePlayManager::SelectedChallenge(), 2);
    EXPECT_EQ(mode->bgImage->sprite(), mode->bgSprite[1]);
    ASSERT_NE(mode->_currentCircle.get(), nullptr);
    EXPECT_FALSE(gm().isPlay);
}

}  // namespace

namespace {

class ChallengeDataGapTest : public ChallengeModeTest {};

TEST_F(ChallengeDataGapTest, WithoutABossBoardAStageBoardEndsTheCycle) {
    OpenChallenge(1, 1);
    // Slot 0 belongs to challenge 1. It is emptied after the scene has opened and before the cycle
    // gets to the boss.
    mode().bossPrefabs[0].bossPrefab = {};
    for (int s = 1; s <= 3; ++s) ASSERT_TRUE(ClearBoard());
    // ReachBoss cannot be used here, since it waits for a boss board that will not come.
    ASSERT_TRUE(h().StepUntil([&] { return circle() != nullptr; }, 5));
    EXPECT_FALSE(circle()->isBoss);
    EXPECT_EQ(LogCount("has no boss board"), 1);
    ASSERT_TRUE(ClearBoard());
    EXPECT_EQ(Type(), MenuType::ChallengeComplete);
    // The level still moves on from 1 to 2, so a missing boss does not leave the player stuck on
    // it.
    EXPECT_EQ(h().GetInt("Challenge1"), 2);
}

}  // namespace
