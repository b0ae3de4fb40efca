/*
 * Checks when the engine calls a behaviour and when it lets go of one, along with scene loads,
 * routines, the dispatcher and reparenting. Probes append their callbacks to one shared list while
 * the test drives the engine with Step, so the list shows where in a frame a creation, a switch or
 * a destroy took effect. It must be cleared before each run. Routine tests read counters instead,
 * since a routine's progress shows in the fields of its host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// A hook runs after its callback has been logged, so whatever it causes stands later in the list.
class Probe : public Behaviour {
public:
    std::string id = "?";
    std::function<void(Probe*)> onUpdate;
    std::function<void(Probe*)> onAwake;
    void Awake() override { calls.push_back(id + ".Awake"); if (onAwake) onAwake(this); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); if (onUpdate) onUpdate(this); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

Probe* MakeProbe(const std::string& id, Transform* parent = nullptr, bool active = true) {
    GameObject* go;
    {
        // Awake waits for the scope to close; by then the probe has its id and the object its
        // active state.
        Engine::DeferScope scope;
        go = GameObject::Create(id, parent);
        go->SetActive(active);
        go->AddComponent<Probe>()->id = id;
    }
    return go->GetComponent<Probe>();
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(Lifecycle, OrdersTable) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"active object", [](Engine& e) { MakeProbe("a"); e.Step(0.016); },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
        {"inactive object waits for activation", [](Engine& e) {
             Probe* p = MakeProbe("a", nullptr, false);
             // Two steps but one Update in the expected list: this frame passes over the inactive
             // object.
             e.Step(0.016);
             p->gameObject()->SetActive(true);
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
        {"disabled behaviour awakes but does not enable", [](Engine& e) {
             GameObject* go;
             {
                 Engine::DeferScope s;
                 go = GameObject::Create("a");
                 auto* p = go->AddComponent<Probe>();
                 p->id = "a";
                 // Switched off before the scope closes, so OnEnable and Start have to wait for
                 // set_enabled(true).
                 p->set_enabled(false);
             }
             e.Step(0.016);
             go->GetComponent<Probe>()->set_enabled(true);
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
        {"created during update starts next frame", [](Engine& e) {
             Probe* a = MakeProbe("a");
             bool made = false;
             // a updates in both frames, and the flag limits it to one b. b awakes inside a's
             // Update but gets its own first Update a frame later.
             a->onUpdate = [&made](Probe*) { if (!made) { made = true; MakeProbe("b"); } };
             e.Step(0.016);
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update"}},
        {"disable during update", [](Engine& e) {
             Probe* a = MakeProbe("a");
             Probe* b = MakeProbe("b");
             // Starts run before the first Update, so b.Start is in the list. By the time b's
             // Update is due, b is off, so that line is missing.
             a->onUpdate = [b](Probe*) { b->gameObject()->SetActive(false); };
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.OnDisable"}},
        {"destroy during update is at end of frame", [](Engine& e) {
             Probe* a = MakeProbe("a");
             Probe* b = MakeProbe("b");
             Ref<Probe> rb(b);
             // Two Destroy calls must give one OnDisable and one OnDestroy, and b still updates in
             // that frame. In the next frame the Ref is null and the callback returns early.
             a->onUpdate = [rb](Probe*) {
                 if (!rb) return;
                 Destroy(rb->gameObject());
                 Destroy(rb->gameObject());
             };
             e.Step(0.016);
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
          "b.OnDisable", "b.OnDestroy", "a.Update"}},
        {"destroy from another object's creation step", [](Engine& e) {
             Probe* victim = MakeProbe("v");
             Ref<Probe> ref(victim);
             GameObject* go;
             {
                 Engine::DeferScope s;
                 go = GameObject::Create("k");
                 auto* k = go->AddComponent<Probe>();
                 k->id = "k";
                 // Runs as the scope closes, before the step. The victim still starts and updates
                 // in the frame that follows and goes at its end.
                 k->onAwake = [ref](Probe*) { Destroy(ref->gameObject()); };
             }
             e.Step(0.016);
         },
         {"v.Awake", "v.OnEnable", "k.Awake", "k.OnEnable", "v.Start", "k.Start", "v.Update", "k.Update",
          "v.OnDisable", "v.OnDestroy"}},
        {"children awake after the whole template exists", [](Engine& e) {
             // The ids are set without a DeferScope, so Instantiate has to hold the Awake calls
             // back until this function has returned. The parent then goes first, with OnEnable
             // directly after Awake.
             Prefab::Register("pair", [] {
                 GameObject* root = GameObject::Create("p");
                 root->AddComponent<Probe>()->id = "p";
                 GameObject* child = GameObject::Create("c", root->transform());
                 child->AddComponent<Probe>()->id = "c";
                 return root;
             });
             Instantiate(Prefab::Get("pair"));
             e.Step(0.016);
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update"}},
    };
    for (auto& c : cases) {
        // A case runs on an engine of its own; the fixture's engine is not stepped in this test.
        Engine local;
        calls.clear();
        c.act(local);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjects) {
    SceneManager::Register(0, "Zero", [] { MakeProbe("s0"); });
    SceneManager::Register(1, "One", [] { MakeProbe("s1"); });
    std::vector<int> loaded;
    SceneManager::AddSceneLoaded([&](int i) { loaded.push_back(i); });
    SceneManager::LoadScene(0);
    engine.Step(0.016);
    Probe* keeper = MakeProbe("keep");
    // The object was created while scene 0 was active and would otherwise go when scene 1 replaces
    // it.
    DontDestroyOnLoad(keeper->gameObject());
    Ref<Probe> keep(keeper);
    Ref<GameObject> s0(GameObject::Find("s0"));
    ASSERT_TRUE(s0);
    SceneManager::LoadScene(1);
    engine.Step(0.016);
    EXPECT_FALSE(s0);
    EXPECT_TRUE(keep);
    EXPECT_NE(GameObject::Find("s1"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

TEST_F(Lifecycle, RefReadsNullAfterDestroy) {
    Probe* p = MakeProbe("a");
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(p->gameObject());
    Destroy(p->gameObject());
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    engine.Step(0.016);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
}

namespace {
class Counter : public Behaviour {
public:
    int ticks = 0;
    bool finished = false;
    // The wait comes before the count, so after n steps ticks is n, up to the given number;
    // finished is set together with the last tick.
    Routine Tick(int times) {
        for (int i = 0; i < times; ++i) {
            co_await NextFrame();
            ++ticks;
        }
        finished = true;
    }
    Routine Inner() { co_await Seconds(0.5); ++ticks; }
    Routine Outer() {
        // Awaiting a routine suspends this one until the inner one is through, so Inner's tick
        // comes before the one below.
        co_await Inner();
        ++ticks;
        finished = true;
    }
};
}  // namespace

TEST_F(Lifecycle, RoutinesStopSilentlyWithTheirHost) {
    GameObject* go = GameObject::Create("r");
    auto* c = go->AddComponent<Counter>();
    c->StartCoroutine(c->Tick(10));
    engine.Step(0.016);
    engine.Step(0.016);
    EXPECT_EQ(c->ticks, 2);
    go->SetActive(false);
    engine.Step(0.016);
    go->SetActive(true);
    engine.Step(0.016);
    EXPECT_EQ(c->ticks, 2) << "deactivation stops the routine for good";
    EXPECT_EQ(engine.runningRoutineCount(), 0u);

    c->StartCoroutine(c->Tick(10));
    engine.Step(0.016);
    // Once the next step has destroyed the object, c must not be used, so the check asks the
    // engine for its count of running routines.
    Destroy(go);
    engine.Step(0.016);
    engine.Step(0.016);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(Lifecycle, RoutineWaitsAndNesting) {
    GameObject* go = GameObject::Create("r");
    auto* c = go->AddComponent<Counter>();
    RoutineHandle h = c->StartCoroutine(c->Outer());
    EXPECT_TRUE(h);
    for (int i = 0; i < 20; ++i) engine.Step(0.02);  // 0.4 s
    EXPECT_EQ(c->ticks, 0);
    // Six more steps bring the total from 0.4 s to 0.52 s, past the wait of 0.5 s, and both the
    // inner and the outer tick are there.
    for (int i = 0; i < 6; ++i) engine.Step(0.02);
    EXPECT_EQ(c->ticks, 2);
    EXPECT_TRUE(c->finished);

    auto* d = go->AddComponent<Counter>();
    RoutineHandle t = d->StartCoroutine(d->Tick(5));
    engine.Step(0.016);
    // Stopped after one tick of five; the next step must not add a second.
    d->StopCoroutine(t);
    engine.Step(0.016);
    EXPECT_EQ(d->ticks, 1);
}

TEST_F(Lifecycle, UnscaledWaitIgnoresTimeScale) {
    struct Waiter : Behaviour {
        bool scaled = false, real = false;
        Routine A() { co_await Seconds(1); scaled = true; }
        Routine B() { co_await RealSeconds(1); real = true; }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->A());
    w->StartCoroutine(w->B());
    // At scale 0 the 60 steps of 0.02 s add up to 1.2 s of real time but no game time, so just the
    // wait on real seconds ends.
    Time::set_timeScale(0);
    for (int i = 0; i < 60; ++i) engine.Step(0.02);
    EXPECT_TRUE(w->real);
    EXPECT_FALSE(w->scaled);
}

TEST_F(Lifecycle, DispatcherRunsInOrderOnALaterDrain) {
    Dispatcher d;
    std::vector<int> order;
    // Work posted from inside a running task has to wait for a later Drain; otherwise a task that
    // posts itself again would keep one Drain going forever.
    d.Post([&] { order.push_back(1); d.Post([&] { order.push_back(3); }); });
    d.PostDelayed(0.5, [&] { order.push_back(4); });
    d.Post([&] { order.push_back(2); });
    d.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // 0.1 s is too early for the task delayed by 0.5 s; the later 0.5 s makes 0.6 s and releases
    // it.
    d.Advance(0.1);
    d.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    d.Advance(0.5);
    d.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Lifecycle, ReparentingKeepsWorldPose) {
    GameObject* board = GameObject::Create("board");
    board->transform()->set_position({0, 2, 0});
    board->transform()->set_localRotationZ(90);
    GameObject* knife = GameObject::Create("knife");
    knife->transform()->set_position({1, 2, 0});
    // Keeping the world pose means a new local one: the offset (1, 0), seen from a board turned by
    // 90, becomes (0, -1), and the rotation 0 becomes -90.
    knife->transform()->SetParent(board->transform(), true);
    Vector3 p = knife->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // At 180 the local offset (0, -1) turns into (0, 1), which puts the knife at (0, 3); its
    // rotation is 180 - 90 = 90.
    board->transform()->set_localRotationZ(180);
    p = knife->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4) << "the offset turns with the board";
    EXPECT_NEAR(knife->transform()->rotationZ(), 90, 1e-4);
}
