/*
 * Checks the life of managers that exist once: created on first access, found if a scene already
 * holds one, and refused once the application quits. Two manager types cover the two lifetimes,
 * one surviving scene loads and one belonging to its scene. Registered scenes build a copy on each
 * load, which is how duplicates and replacements come about.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "tests/support/GameFixture.h"

namespace {

class TestManager : public Singleton<TestManager> {
public:
    int awakes = 0;
    void Awake() override {
        Singleton<TestManager>::Awake();
        // The base Awake has to run first, because it decides whether this copy is a duplicate. A
        // copy that is removing itself leaves before doing any set-up of its own.
        if (removingSelf()) return;
        ++awakes;
    }
};

class LocalManager : public Singleton<LocalManager> {};

constexpr int kSceneWithCopy = 100;
constexpr int kSceneWithLocal = 101;

class Singletons : public GameFixture {
protected:
    static void SetUpTestSuite() {
        engine::SceneManager::Register(kSceneWithCopy, "WithCopy", [] {
            engine::GameObject::Create("TestManager")->AddComponent<TestManager>();
        });
        engine::SceneManager::Register(kSceneWithLocal, "WithLocal", [] {
            // With withDoNotDestroy cleared the manager stays in its scene and goes away with it.
            // TestManager keeps the flag's default and ends up with scene index -1.
            engine::GameObject::Create("LocalManager")->AddComponent<LocalManager>()->withDoNotDestroy = false;
        });
    }
    // The scene list is the process's: later suites count the build's scenes.
    static void TearDownTestSuite() {
        engine::SceneManager::Unregister(kSceneWithCopy);
        engine::SceneManager::Unregister(kSceneWithLocal);
    }
    // The checks that follow a load look at the scene after two frames have run, not at the moment
    // of the request.
    void Load(int index) {
        engine::SceneManager::LoadScene(index);
        StepFrames(2);
    }
};

TEST_F(Singletons, FirstAccessCreatesOneObjectNamedAfterTheClass) {
    TestManager* m = TestManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "TestManager");
    EXPECT_EQ(TestManager::Instance(), m);
    EXPECT_EQ(engine::FindObjectsOfType<TestManager>().size(), 1u);
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(m->gameObject()->sceneIndex(), -1);  // survives scene loads
}

// The first manager survives the load and then meets the copy built by the scene. The older one
// must win, since pointers to it may already be held, and its Awake must not run again.
TEST_F(Singletons, ASecondCopyInALaterSceneRemovesItself) {
    TestManager* first = TestManager::Instance();
    Load(kSceneWithCopy);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<TestManager>().size(), 1u);
    EXPECT_EQ(first->awakes, 1);
}

// Here the scene supplies the manager, so Instance has to search before it creates; otherwise two
// would exist.
TEST_F(Singletons, ASceneCopyIsFoundBeforeAnythingIsCreated) {
    Load(kSceneWithCopy);
    TestManager* placed = TestManager::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<TestManager>().size(), 1u);
    Load(kSceneWithCopy);  // the placed copy survived; the new scene's copy leaves
    EXPECT_EQ(TestManager::Instance(), placed);
}

// Asks for managers while the application quits: one that heard of it already, and one that
// never existed (nothing may build it now).
class QuitProbe : public engine::Behaviour {
public:
    // The answers are static because quitting destroys the probe, and the test reads them
    // afterwards.
    static inline bool asked = false;
    static inline TestManager* answer = nullptr;
    static inline LocalManager* unseen = nullptr;
    void OnApplicationQuit() override {
        asked = true;
        answer = TestManager::Instance();
        unseen = LocalManager::Instance();
    }
};

TEST_F(Singletons, NothingIsCreatedOnceTheApplicationQuits) {
    // Creates the manager in advance, so that the probe asks for one type that exists and one that
    // does not. Both answers must be null.
    TestManager::Instance();
    engine::GameObject::Create("Probe")->AddComponent<QuitProbe>();
    StepFrames(1);
    eng.Quit();
    EXPECT_TRUE(QuitProbe::asked);
    EXPECT_EQ(QuitProbe::answer, nullptr);
    EXPECT_EQ(QuitProbe::unseen, nullptr);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::FindInstance(), nullptr);
    // A manager created during or after the shutdown would show up here as a live object.
    EXPECT_EQ(eng.liveObjectCount(), 0u);
}

TEST_F(Singletons, AManagerOfAReplacedSceneIsFoundAnew) {
    Load(kSceneWithLocal);
    // A Ref turns false when its object is destroyed, so the old manager can be tested after the
    // reload. A raw pointer would dangle.
    engine::Ref<LocalManager> first(LocalManager::Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject()->sceneIndex(), kSceneWithLocal);
    Load(kSceneWithLocal);
    EXPECT_FALSE(first);
    LocalManager* second = LocalManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->sceneIndex(), kSceneWithLocal);
    EXPECT_EQ(engine::FindObjectsOfType<LocalManager>().size(), 1u);
}

TEST_F(Singletons, FindInstanceNeverCreates) {
    EXPECT_EQ(TestManager::FindInstance(), nullptr);
    // A null result alone would not prove that no object was made, so the live objects are counted
    // too.
    EXPECT_EQ(eng.liveObjectCount(), 0u);
}

}  // namespace
