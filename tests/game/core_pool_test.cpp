/*
 * Checks how pooled copies of a prefab are handed out and taken back, and how a weighted list
 * accepts and picks its items. The pool tests share one registered prefab and one empty scene, set
 * up once for the suite. They follow copies through pull, push, deactivation, scene change and the
 * end of the pool itself. The list tests check the accepted weights first and then the share of
 * draws each weight earns.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/containers/ItemProbabilityList.h"
#include "core/containers/ObjectPool.h"
#include "core/containers/PoolObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr int kPoolScene = 102;

class Pools : public GameFixture {
protected:
    // The prefab's builder must add a PoolObject, because the pools below hand out that component
    // rather than the bare object. The scene builds nothing, so loading it only clears away what
    // the previous scene held.
    static void SetUpTestSuite() {
        engine::Prefab::Register("PooledIcon", [] {
            engine::GameObject* go = engine::GameObject::Create("PooledIcon");
            go->AddComponent<PoolObject>();
            return go;
        });
        engine::SceneManager::Register(kPoolScene, "Pools", [] {});
    }
    // The scene list is the process's: later suites count the build's scenes.
    static void TearDownTestSuite() { engine::SceneManager::Unregister(kPoolScene); }
    engine::Prefab Icon() { return engine::Prefab::Get("PooledIcon"); }
};

// Both orders run through the same steps, and only the third pull tells them apart: with a pushed
// before b, the queue gives a and the stack gives b.
TEST_F(Pools, QueueGivesTheFirstReturnedCopyAndStackTheLast) {
    for (bool isStack : {false, true}) {
        engine::GameObject* parent = engine::GameObject::Create("Container");
        ObjectPool<PoolObject> pool(isStack, Icon(), parent->transform(), 0, true);
        EXPECT_EQ(pool.PooledCount(), 0);
        PoolObject* a = pool.Pull();  // created, none stored
        PoolObject* b = pool.Pull();
        ASSERT_TRUE(a && b);
        // The copy's name is the prefab's name followed by a number that starts at 0.
        EXPECT_EQ(a->gameObject()->name(), "PooledIcon0");
        EXPECT_EQ(a->transform()->parent(), parent->transform());
        EXPECT_TRUE(a->gameObject()->activeSelf());
        pool.Push(a);
        pool.Push(b);
        EXPECT_EQ(pool.PooledCount(), 2);
        EXPECT_FALSE(a->gameObject()->activeSelf());
        EXPECT_EQ(pool.Pull(), isStack ? b : a) << (isStack ? "stack" : "queue");
        // Three pulls but two creations: the third pull reused a stored copy and is not counted.
        EXPECT_EQ(pool.totalSpawn(), 2);
    }
    EXPECT_TRUE(engine::Log::Contains("Ad Item 1"));
}

TEST_F(Pools, SpawnedCopiesWaitInactive) {
    ObjectPool<PoolObject> pool(Icon(), 3);
    EXPECT_EQ(pool.PooledCount(), 3);
    // Copies made in advance by the constructor do not count as spawned, so the total is still 0
    // with three of them waiting.
    EXPECT_EQ(pool.totalSpawn(), 0);
    PoolObject* p = pool.Pull({2, 3, 0});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform()->position(), engine::Vector3(2, 3, 0));
    EXPECT_EQ(pool.PooledCount(), 2);
}

// Hiding a copy and pushing it are two ways back to the pool, and using both must store it once.
// If it were stored twice, two later pulls would hand the same object to two owners.
TEST_F(Pools, ACopyReturnsOnceHoweverItComesBack) {
    ObjectPool<PoolObject> pool(false, Icon(), nullptr, 0, false);
    PoolObject* p = pool.Pull();
    p->gameObject()->SetActive(false);  // its owner hides it
    // No Push has happened yet: deactivation alone brought the copy back.
    EXPECT_EQ(pool.PooledCount(), 1);
    pool.Push(p);  // and pushes it too
    pool.Push(p);
    EXPECT_EQ(pool.PooledCount(), 1);
    EXPECT_EQ(pool.Pull(), p);
    EXPECT_EQ(pool.PooledCount(), 0);
    // The single stored copy is already out, so this pull has to create another.
    PoolObject* fresh = pool.Pull();
    EXPECT_NE(fresh, p);
}

// One copy is out and one is stored when the scene is replaced. The stored one must drop out of
// the count, or the next pull would hand out a destroyed object.
TEST_F(Pools, CopiesDestroyedWithTheirSceneLeaveThePool) {
    ObjectPool<PoolObject> pool(Icon(), 2);
    PoolObject* out = pool.Pull();
    ASSERT_NE(out, nullptr);
    engine::SceneManager::LoadScene(kPoolScene);
    StepFrames(1);
    EXPECT_EQ(pool.PooledCount(), 0);
    PoolObject* fresh = pool.Pull();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->activeInHierarchy());
}

// Deactivation normally sends a copy back to its pool. Here the inner scope has already ended the
// pool, so the copy must not reach for it.
TEST_F(Pools, ACopyOutlivingItsPoolIsHarmless) {
    PoolObject* out = nullptr;
    {
        ObjectPool<PoolObject> pool(Icon(), 1);
        out = pool.Pull();
    }
    out->gameObject()->SetActive(false);
    SUCCEED();
}

TEST_F(Pools, WeightsOutsideOneToHundredAreRefused) {
    test_support::ExpectErrorLine("Probability must be between 1 and 100.");
    ItemProbabilityList<std::string> list(7);
    // Both ends of the range are included: 1 and 100 are accepted, while 0.5 and 101 fall just
    // outside.
    const std::pair<double, bool> cases[] = {{0.5, false}, {101, false}, {1, true}, {100, true}, {-3, false}};
    for (auto [weight, accepted] : cases) EXPECT_EQ(list.AddItem("x", weight), accepted) << weight;
    // The two accepted adds carry the same text "x" and still count as two entries, so equal items
    // are not merged.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(engine::Log::Contains("Probability must be between 1 and 100."));
}

TEST_F(Pools, WeightedPicks) {
    test_support::ExpectErrorLine("No items to choose from.");
    ItemProbabilityList<std::string> empty(1);
    // With nothing to pick, the result is an empty optional and an error line, not an exception.
    EXPECT_FALSE(empty.GetRandomItem().has_value());
    EXPECT_TRUE(engine::Log::Contains("No items to choose from."));

    ItemProbabilityList<std::string> single(2);
    single.AddItem("only", 37);
    // A lone item is picked on each of the 20 draws although its weight is 37, so weights need not
    // add up to 100.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(single.GetRandomItem(), "only");

    ItemProbabilityList<std::string> list(3);
    list.AddItem("a", 10);
    list.AddItem("b", 30);
    list.AddItem("c", 60);
    std::map<std::string, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[*list.GetRandomItem()];
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so a tolerance
    // of 0.02 leaves more than five deviations of room.
    EXPECT_NEAR(counts["a"] / double(kDraws), 0.10, 0.02);
    EXPECT_NEAR(counts["b"] / double(kDraws), 0.30, 0.02);
    EXPECT_NEAR(counts["c"] / double(kDraws), 0.60, 0.02);
}

}  // namespace
