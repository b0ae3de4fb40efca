// A scripted player of the fruit mode: it watches the ring and throws when a fruit still
// wanted will be over the knife as the knife arrives, never at a bomb, until the level is won.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "core/menu/MenuController.h"
#include "tests/game/FruitFixture.h"

namespace {

using FruitBotTest = FruitFixture;

// The fruit that will stand nearest the knife's path (x 0) after lead seconds.
Fruit* Ahead(FruitGamePlayManager& f, float lead) {
    // Takes the nearest fruit whatever its tag and even if it is hidden, so the callers test
    // IsShown and the tag themselves.
    Fruit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& fruit : f.fruits) {
        // A positive fruitSpeed carries the ring to the right, so the lead is added: at speed 3
        // and lead 0.08 a fruit at -0.2 is expected at -0.2 + 0.24 = 0.04.
        const float x = fruit->transform()->position().x + f.fruitSpeed * lead;
        if (std::fabs(x) < bestDistance) {
            bestDistance = std::fabs(x);
            best = fruit.get();
        }
    }
    // Neighbours stand 0.7 apart, so at most one fruit can be within 0.12 of the path. In the gap
    // between two fruits, or with an empty ring, the result is null and the bot waits.
    return bestDistance < 0.12f ? best : nullptr;
}

harness::Config Pictures() {
    harness::Config config;
    config.render = true;
    return config;
}

TEST_F(FruitBotTest, PlaysLevelOneToItsEndScreen) {
    Open(1, false, {}, Pictures());
    FruitGamePlayManager& f = fruit();
    const int apples = GameManager::Apple();
    int throws = 0;
    // The condition does the playing as a side effect: it is true only once the level is won, and
    // each false return means keep stepping, whether or not it threw.
    const bool won = h().StepUntil(
        [&] {
            if (f._isLevelComplete) return true;
            Knife* knife = f._currentKnife.get();
            // A throw needs a knife that exists, is not already flying and has come up to within
            // 0.01 of its resting height.
            if (!knife || knife->isFire || knife->transform()->localPosition().y < -0.01f) return false;
            Fruit* next = Ahead(f, 0.08f);
            if (!next || !next->IsShown() || next->CompareTag("Bomb")) return false;
            // Looked up with find, because the index operator would add a zero entry to _count for
            // a fruit that is no target. A count of 0 means that target is already done.
            auto it = f._count.find(next->tag());
            if (it == f._count.end() || it->second == 0) return false;
            h().TapScreen({270, 300});
            ++throws;
            return false;
        },
        120);
    ASSERT_TRUE(won) << "after " << throws << " throws";
    EXPECT_FALSE(gm().isGameOver);
    ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::FruitLevelComplete; }, 2));
    h().Screenshot("/tmp/fruit_level_end.png");
    // The win itself raises the level, so it reads 2 before Next is tapped.
    EXPECT_EQ(GameData::FruitLevel(), 2);
    h().Tap("FruitGamePlayCanvas/FruitLevelComplete/Panel/Middle/NextBtn");
    // A lower bound, because the drawn reward varies from 10 upwards and an apple cut on the way
    // pays too.
    EXPECT_GE(GameManager::Apple(), apples + 10);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Gameplay);
    EXPECT_FALSE(f._isLevelComplete);
}

TEST_F(FruitBotTest, MidLevelPicture) {
    Open(3, false, {}, Pictures());
    h().Step(2.5);
    ASSERT_TRUE(h().Screenshot("/tmp/fruit_mid_level.png"));
}

}  // namespace

namespace {

TEST_F(FruitBotTest, RevivePicture) {
    Open(2, false, {}, Pictures());
    ASSERT_TRUE(h().StepUntil([&] { return fruit()._currentKnife != nullptr; }, 2));
    // Turning a ring fruit into a bomb and reporting the touch directly ends the run without
    // having to time a throw.
    Fruit* bomb = fruit().fruits[2].get();
    bomb->gameObject()->set_tag("Bomb");
    FruitGamePlayManager::KnifeTouched(fruit()._currentKnife.get(), bomb->_collider.get());
    ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::Revive; }, 2));
    h().Step(2.6);
    ASSERT_TRUE(h().Screenshot("/tmp/fruit_revive.png"));
}

}  // namespace

namespace {

TEST_F(FruitBotTest, LosesALevelDeclinesTheReviveAndRestartsFromGameOver) {
    Open(2, false, {}, Pictures());
    // A copy, since cuts lower the live counts and the replay must be compared with the full ones.
    const std::map<std::string, int> targets = fruit()._count;
    FruitGamePlayManager& f = fruit();
    // This time it throws at the first bomb that comes over the knife.
    const bool lost = h().StepUntil(
        [&] {
            if (gm().isGameOver) return true;
            Knife* knife = f._currentKnife.get();
            if (!knife || knife->isFire || knife->transform()->localPosition().y < -0.01f) return false;
            Fruit* next = Ahead(f, 0.08f);
            if (next && next->IsShown() && next->CompareTag("Bomb")) h().TapScreen({270, 300});
            return false;
        },
        90);
    ASSERT_TRUE(lost);
    ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::Revive; }, 2));
    const std::string refuse = "FruitGamePlayCanvas/FruitRevive/Panel/NoThanksBtn";
    // The refusal button is waited for on its own: the revive menu being open does not yet mean
    // that the button can be found.
    ASSERT_TRUE(h().StepUntil([&] { return h().Find(refuse) != nullptr; }, 11));
    ASSERT_TRUE(h().Tap(refuse));
    ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::GameOver; }, 2));
    h().Step(1);
    ASSERT_TRUE(h().Screenshot("/tmp/fruit_game_over.png"));
    ASSERT_TRUE(h().Tap("FruitGamePlayCanvas/GameOverMenu/Body/RestartBtn"));
    h().StepFrames(3);
    ASSERT_NE(FruitGamePlayManager::FindInstance(), nullptr);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Gameplay);
    // Asked through fruit() again rather than through f, which refers to the manager from before
    // the restart.
    EXPECT_EQ(fruit()._count, targets) << "the replay plays the same level";
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_TRUE(fruit().mainBg->activeSelf());
}

}  // namespace
