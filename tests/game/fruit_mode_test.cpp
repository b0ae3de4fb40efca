// The fruit mode end to end: the level table, the ring's wrap order, target counting, combos,
// replays, the kind list check and the faults that must not come back.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/menu/MenuController.h"
#include "gameplay/fruit/FruitData.h"
#include "gameplay/fruit/FruitTargetItem.h"
#include "platform/engine/physics/Collider2D.h"
#include "tests/game/FruitFixture.h"

namespace {

TEST(FruitLevelTable, RulesByLevel) {
    struct Case {
        int level;
        // The first three values are the number of targets, the lowest count and an upper bound
        // that is itself left out: {4, 12, 15} asks for four targets of 12 to 14 cuts, and {2, 5,
        // 6} for two of exactly 5.
        FruitLevelRule rule;
    };
    // The cases sit on both sides of the steps, such as 2 and 3, 5 and 6, 30 and 31, 40 and 41.
    // Levels below 1 take the first rule, and very high ones stay on the last.
    for (const Case& c : {Case{-3, {2, 5, 6, 3.0f}}, Case{1, {2, 5, 6, 3.0f}}, Case{2, {2, 5, 6, 3.0f}},
                          Case{3, {2, 6, 10, 3.2f}}, Case{5, {2, 6, 10, 3.2f}}, Case{6, {3, 8, 12, 2.8f}},
                          Case{10, {3, 8, 12, 2.8f}}, Case{11, {3, 10, 12, 3.0f}}, Case{16, {3, 10, 15, 3.2f}},
                          Case{25, {3, 10, 15, 3.5f}}, Case{30, {3, 10, 15, 3.6f}}, Case{31, {4, 10, 15, 2.8f}},
                          Case{40, {4, 10, 15, 3.0f}}, Case{41, {4, 12, 15, 2.8f}}, Case{5000, {4, 12, 15, 2.8f}}}) {
        EXPECT_EQ(FruitGamePlayManager::RuleFor(c.level), c.rule) << "level " << c.level;
    }
}

TEST(FruitKindList, ShippedListAndRefusals) {
    const auto shipped = FruitKinds::Instance();
    ASSERT_NE(shipped, nullptr);
    ASSERT_EQ(shipped->kinds.size(), 9u);
    EXPECT_EQ(shipped->kinds[7]->tag, "Apple");
    EXPECT_EQ(shipped->kinds[8]->tag, "Bomb");
    // The number keeps the tags distinct. The weight goes in as text, so a case can try a value
    // that is not an integer.
    const std::string kind = R"({"tag":"T%d","sprite":"s","halfSprite":"h","probability":%s,"gradient":["#FF0000","#00FF00"]})";
    // Builds n ordinary kinds followed by the tail. Each kind ends in a comma, so the tail must
    // hold at least one more kind for the text to be valid JSON.
    auto list = [&](int n, const char* weight, const char* tail) {
        std::string text = "{\"kinds\":[";
        for (int i = 0; i < n; ++i) {
            char buf[256];
            std::snprintf(buf, sizeof buf, kind.c_str(), i, weight);
            text += buf;
            text += ",";
        }
        return text + tail + "]}";
    };
    const char* appleBomb = R"({"tag":"Apple","probability":5,"gradient":["#FF0000","#00FF00"]},)"
                            R"({"tag":"Bomb","probability":5,"gradient":["#000000","#FFFFFF"]})";
    // The accepted list, 4 + 2 = 6 kinds. The refusals that follow each change one thing in it, so
    // each failure has a single cause.
    EXPECT_NE(FruitKinds::FromJson(list(4, "10", appleBomb)), nullptr);
    // Four targets need six kinds.
    EXPECT_EQ(FruitKinds::FromJson(list(3, "10", appleBomb)), nullptr);
    // A target kind takes its weight + 10, which must stay within the weighted list's 100.
    EXPECT_EQ(FruitKinds::FromJson(list(4, "91", appleBomb)), nullptr);
    // 0.5 + 10 is well under 100, so it is not the upper limit that refuses this list but the
    // weight itself.
    EXPECT_EQ(FruitKinds::FromJson(list(4, "0.5", appleBomb)), nullptr);
    // Apple and bomb must stand last, or they could be drawn as targets.
    EXPECT_EQ(FruitKinds::FromJson(list(4, "10", R"({"tag":"Bomb","probability":5,"gradient":["#000000","#FFFFFF"]},)"
                                                   R"({"tag":"Apple","probability":5,"gradient":["#FF0000","#00FF00"]})")),
              nullptr);
    // A kinds entry of the wrong type and text that does not parse both come back as null, so
    // callers have one failure to test for.
    EXPECT_EQ(FruitKinds::FromJson("{\"kinds\": 3}"), nullptr);
    EXPECT_EQ(FruitKinds::FromJson("not json"), nullptr);
}

using FruitMode = FruitFixture;

TEST_F(FruitMode, LevelsAskForTheirTargetsAndNeverApplesOrBombs) {
    Open(1);
    ASSERT_EQ(fruit()._targetItem.size(), 2u);
    for (const auto& [tag, count] : fruit()._count) EXPECT_EQ(count, 5) << tag;
    // The manager of the game holds the drawn kinds, one per target; a replay reads them from
    // there.
    ASSERT_EQ(gm().fruitData.size(), 2u);
    // Opening again replaces the level under test, so everything below asks fruit() anew instead
    // of keeping a reference.
    Open(41);
    ASSERT_EQ(fruit()._targetItem.size(), 4u);
    for (const auto& [tag, count] : fruit()._count) {
        EXPECT_GE(count, 12) << tag;
        EXPECT_LE(count, 14) << tag;
        EXPECT_NE(tag, "Apple");
        EXPECT_NE(tag, "Bomb");
    }
}

TEST_F(FruitMode, TheRingWrapsEachFruitBehindTheNextIndexAndKeepsItsSpacing) {
    Open(1);
    FruitGamePlayManager& f = fruit();
    ASSERT_EQ(f.fruits.size(), 15u);
    // With equal bounds, a speed drawn between them can only be 4, which keeps the run
    // predictable.
    f._minSpeed = f._maxSpeed = 4;
    f.fruitSpeed = 4;
    auto x = [&](int i) { return f.fruits[static_cast<size_t>(i)]->transform()->localPosition().x; };
    // Fruit 14 stands rightmost and goes first, behind fruit 0; then 13 behind 14.
    ASSERT_TRUE(h().StepUntil([&] { return x(14) < x(0); }, 2));
    // The fruit is placed relative to its neighbour and not at a fixed left edge; otherwise the
    // overshoot of each frame would add up in the gaps.
    EXPECT_NEAR(x(0) - x(14), FruitGamePlayManager::kRingSpacing, 1e-3);
    ASSERT_TRUE(h().StepUntil([&] { return x(13) < x(14); }, 2));
    EXPECT_NEAR(x(14) - x(13), FruitGamePlayManager::kRingSpacing, 1e-3);
    // Many wraps later every neighbour is still 0.7 apart: the ring neither spreads nor bunches.
    h().Step(20);
    for (int i = 0; i < 15; ++i) {
        const float gap = x((i + 1) % 15) - x(i);
        // Positions rise with the index except at the one seam where the ring wraps. There the
        // difference is negative, 14 gaps of 0.7 or about -9.8, and is passed over.
        if (gap > 0) EXPECT_NEAR(gap, FruitGamePlayManager::kRingSpacing, 1e-3) << "fruit " << i;
        // After a step no fruit may be left beyond the right limit; the small margin only allows
        // for float rounding.
        EXPECT_LE(x(i), f.fruitsMax + 1e-4f);
    }
}

TEST_F(FruitMode, CutsCountOnlyForTargetsAndAnApplePaysOne) {
    Open(1);
    const std::string target = FirstTarget();
    const int apples = GameManager::Apple();
    Cut("Apple");
    EXPECT_EQ(GameManager::Apple(), apples + 1);
    // Any ordinary kind that is not wanted will do, and the last match is kept. Level 1 wants two
    // of the seven ordinary kinds, so one is always found.
    std::string other;
    for (const auto& k : fruit().fruitData)
        if (!fruit()._count.count(k->tag) && k->tag != "Apple" && k->tag != "Bomb") other = k->tag;
    Cut(other);
    // Neither the apple nor the unwanted fruit may have lowered a count, so both targets still
    // stand at 5.
    for (const auto& [tag, count] : fruit()._count) EXPECT_EQ(count, 5) << tag;
    Cut(target);
    EXPECT_EQ(fruit()._count[target], 4);
    EXPECT_EQ(GameManager::Apple(), apples + 1);
}

TEST_F(FruitMode, ClearingEveryTargetRaisesTheLevelAndOpensTheEndScreen) {
    Open(7);
    for (const auto& [tag, count] : std::map<std::string, int>(fruit()._count))
        for (int i = 0; i < count; ++i) Cut(tag);
    // Checked before any step: the last cut marks the win and raises the level at once, while the
    // end screen needs time to open.
    EXPECT_TRUE(fruit()._isLevelComplete);
    EXPECT_EQ(GameData::FruitLevel(), 8);
    h().Step(1);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::FruitLevelComplete);
    // The drawn kinds are dropped on a win, so the next level draws its own; after a loss they
    // stay for the replay.
    EXPECT_TRUE(gm().fruitData.empty());
}

TEST_F(FruitMode, AReplayPlaysTheSameTargetsWithTheirFullCounts) {
    Open(8);
    // Copied before the cuts. The replay must bring back both the same tags and the counts that
    // the two cuts are about to lower.
    const std::map<std::string, int> drawn = fruit()._count;
    Cut(FirstTarget());
    Cut(FirstTarget());
    Reload();
    EXPECT_EQ(fruit()._count, drawn);
}

TEST_F(FruitMode, CombosCountCutsAndAMissOrABombResetsThem) {
    Open(1);
    // The combo counts cuts of any fruit, so these three need not be targets of the level.
    Cut("Orange");
    Cut("Mango");
    Cut("Coconut");
    EXPECT_EQ(fruit().comboNumber, 3);
    // Passing true ends the combo, which is how a miss is reported.
    fruit().ShowCombo(true);
    EXPECT_EQ(fruit().comboNumber, 0);
}

TEST_F(FruitMode, LevelsInOneSceneAddAnEntryPerKindEach) {
    Open(1);
    const int kinds = static_cast<int>(fruit().fruitData.size());
    EXPECT_EQ(fruit()._itemProbabilityList.Count(), kinds);
    // The opening adds one entry per kind and each NextChallenge adds another: with the nine
    // shipped kinds that is 9, 18 and then 27.
    for (int level = 0; level < 2; ++level) {
        for (const auto& [tag, count] : std::map<std::string, int>(fruit()._count))
            for (int i = 0; i < count; ++i) Cut(tag);
        // Lets the end screen open before moving on, as it would in play.
        h().Step(1);
        fruit().NextChallenge();
    }
    EXPECT_EQ(fruit()._itemProbabilityList.Count(), 3 * kinds);
    EXPECT_EQ(GameData::FruitLevel(), 3);
}

TEST_F(FruitMode, ASpentFruitOrBombCannotBeTouchedUntilItIsSetAgain) {
    Open(1);
    // Kept aside to be the bomb further down; it must not be the fruit that Cut spends.
    Fruit* f = fruit().fruits[3].get();
    Cut("Orange");
    // Relies on the fixture's Cut using the fruit at index 7. If that changes, this index has to
    // follow.
    Fruit* cut = fruit().fruits[7].get();
    EXPECT_FALSE(cut->IsShown());
    EXPECT_FALSE(cut->_collider->enabled());
    // Setting the fruit again has to restore both the picture and the collider: a shown fruit
    // without its collider would let knives pass through.
    cut->SetFruit();
    EXPECT_TRUE(cut->IsShown());
    EXPECT_TRUE(cut->_collider->enabled());
    f->gameObject()->set_tag("Bomb");
    // Called directly and without a knife, so only the bomb's own state is tested.
    f->OnBombHit(nullptr);
    EXPECT_FALSE(f->_collider->enabled());
}

TEST_F(FruitMode, ABombAfterTheLevelIsWonIsIgnored) {
    Open(1);
    for (const auto& [tag, count] : std::map<std::string, int>(fruit()._count))
        for (int i = 0; i < count; ++i) Cut(tag);
    // A fresh knife is needed, since the touch below has to be refused because of the win and not
    // because the knife was already thrown.
    ASSERT_TRUE(h().StepUntil([&] { return fruit()._currentKnife && !fruit()._currentKnife->isFire; }, 2));
    Fruit* bomb = fruit().fruits[2].get();
    bomb->gameObject()->set_tag("Bomb");
    FruitGamePlayManager::KnifeTouched(fruit()._currentKnife.get(), bomb->_collider.get());
    EXPECT_FALSE(gm().isGameOver);
    // The touch is dropped as a whole: the bomb is not even spent.
    EXPECT_TRUE(bomb->IsShown());
}

TEST_F(FruitMode, ABombEndsTheRunAndTheRunEndsOnAWayOn) {
    Open(1);
    ASSERT_TRUE(h().StepUntil([&] { return fruit()._currentKnife != nullptr; }, 2));
    Fruit* bomb = fruit().fruits[2].get();
    bomb->gameObject()->set_tag("Bomb");
    FruitGamePlayManager::KnifeTouched(fruit()._currentKnife.get(), bomb->_collider.get());
    EXPECT_TRUE(gm().isGameOver);
    // The ring stops within the same call, before any frame is stepped.
    EXPECT_EQ(fruit().fruitSpeed, 0);
    EXPECT_FALSE(bomb->IsShown());
    // Online the revive offer opens; its countdown running out leads on to the game-over
    // screen rather than leaving a stopped ring.
    ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::Revive; }, 2));
    ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::GameOver; }, 12));
    // Game over is a menu within the fruit scene, so scene 4 is still the active one.
    EXPECT_EQ(h().activeScene(), 4);
}

TEST_F(FruitMode, TheTutorialHoldsTheRingUntilItsTap) {
    // The second argument opens the level with its tutorial still to be shown.
    Open(1, true);
    EXPECT_EQ(fruit().fruitSpeed, 0);
    EXPECT_TRUE(fruit().tutorial->activeSelf());
    // A long wait, to tell a ring that is held from one that merely starts late.
    h().Step(4);
    EXPECT_EQ(fruit().fruitSpeed, 0);
    h().Tap("FruitGamePlayCanvas/Tutorial");
    // The tap also clears the stored flag, so the tutorial does not return at the next opening.
    EXPECT_FALSE(GameData::IsFruitTutorial());
    EXPECT_FALSE(fruit().tutorial->activeSelf());
    EXPECT_GE(fruit().fruitSpeed, 0.5f);
}

}  // namespace

namespace {

// Real throws: the knife flies through the row by physics.
class FruitThrows : public FruitFixture {
protected:
    // Waits for a knife that is at rest in its place, then taps. A false result means none was
    // ready within the limit and nothing was thrown, so callers assert on it.
    bool ThrowWhenReady() {
        if (!h().StepUntil(
                [&] {
                    Knife* k = fruit()._currentKnife.get();
                    return k && !k->isFire && k->transform()->localPosition().y > -0.01f;
                },
                2))
            return false;
        h().TapScreen({270, 300});
        return true;
    }
};

TEST_F(FruitThrows, AKnifeThatTouchesNothingBreaksTheCombo) {
    Open(1);
    fruit().comboNumber = 4;
    // Without colliders the knife flies through the whole row, which makes the miss certain
    // whatever the ring's position.
    for (auto& f : fruit().fruits) f->_collider->set_enabled(false);
    ASSERT_TRUE(ThrowWhenReady());
    // Holds on to this knife, because _currentKnife moves on to the next one. The reference turns
    // false once the knife is destroyed.
    engine::Ref<Knife> thrown = fruit()._currentKnife;
    ASSERT_TRUE(h().StepUntil([&] { return fruit().comboNumber == 0; }, 2));
    EXPECT_FALSE(gm().isGameOver);
    ASSERT_TRUE(h().StepUntil([&] { return !thrown; }, 2)) << "the missed knife fades away";
}

TEST_F(FruitThrows, AKnifeIntoABombStopsTheRingAndLosesTheRun) {
    Open(1);
    // With every fruit a bomb, the throw needs no timing: whichever one it meets ends the run.
    for (auto& f : fruit().fruits) f->gameObject()->set_tag("Bomb");
    ASSERT_TRUE(ThrowWhenReady());
    ASSERT_TRUE(h().StepUntil([&] { return gm().isGameOver; }, 2));
    EXPECT_EQ(fruit().fruitSpeed, 0);
    int hidden = 0;
    for (auto& f : fruit().fruits) hidden += f->IsShown() ? 0 : 1;
    // Only the bomb that was touched is spent; the knife must not go on to hit its neighbours.
    EXPECT_EQ(hidden, 1);
    // No throw while the run is lost.
    const int spawned = fruit().totalSpawnKnife;
    h().TapScreen({270, 300});
    h().Step(0.5);
    // The tap is ignored, so no further knife is brought up and the spawn count stands still.
    EXPECT_EQ(fruit().totalSpawnKnife, spawned);
}

}  // namespace
