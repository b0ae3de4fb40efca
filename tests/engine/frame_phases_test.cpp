// The parts of the life cycle the game leans on beyond the basic orders: the frame phases,
// a behaviour enabled or disabled mid-frame, pause, focus and quit, scene loads (sync,
// async, reload) and where each kind of routine wait resumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// Behaviours and the scene handler write to one list, so the order of events across objects can be
// compared. It has to be cleared before the part a test checks.
std::vector<std::string> trace;

// Turns engine callbacks into "id.event" lines. Tests compare the whole list, so an extra, missing
// or misplaced call fails alike; the flags keep frame callbacks out of traces that are about
// something else.
class Phases : public Behaviour {
public:
    std::string id = "?";
    bool everyFrame = true;  // log Update and LateUpdate
    bool fixedToo = false;   // and FixedUpdate
    std::function<void(Phases*)> onUpdate;
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { if (fixedToo) Say("Fixed"); }
    void Update() override {
        if (everyFrame) Say("Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { if (everyFrame) Say("Late"); }
    void OnDisable() override { Say("OnDisable"); }
    // The flag is read during the call, so a trace tells shutdown from an ordinary destroy.
    void OnDestroy() override { Say(ApplicationIsQuitting() ? "OnDestroy(quitting)" : "OnDestroy"); }
    void OnApplicationPause(bool paused) override { Say(paused ? "Pause(on)" : "Pause(off)"); }
    void OnApplicationFocus(bool focused) override { Say(focused ? "Focus(on)" : "Focus(off)"); }
    void OnApplicationQuit() override { Say("Quit"); }

private:
    void Say(const char* what) { trace.push_back(id + "." + what); }
};

// Frame callbacks are silent by default, and everyFrame turns on the fixed ones as well. A case
// that later sets the everyFrame field alone gets Update and Late lines but no Fixed lines.
Phases* Make(const std::string& id, bool active = true, bool everyFrame = false) {
    GameObject* go;
    {
        // Awake and OnEnable are held back until the scope closes, so their lines carry the id set
        // here and not "?".
        Engine::DeferScope scope;
        go = GameObject::Create(id);
        go->SetActive(active);
        auto* p = go->AddComponent<Phases>();
        p->id = id;
        p->everyFrame = everyFrame;
        p->fixedToo = everyFrame;
    }
    return go->GetComponent<Phases>();
}

struct OrderCase {
    const char* name;
    std::function<void(Engine&)> act;
    std::vector<std::string> expected;
};

TEST(FramePhases, OrdersTable) {
    const std::vector<OrderCase> cases = {
        {"fixed steps before update, late update after it",
         [](Engine& e) {
             Make("a", true, true);
             e.Step(0.05);  // two fixed steps of 0.02 s
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Fixed", "a.Fixed", "a.Update", "a.Late"}},
        {"no fixed step in a frame shorter than one",
         [](Engine& e) {
             Make("a", true, true);
             // Time is carried over: 0.01 s is too short for a fixed step of 0.02 s, and the
             // second frame brings the sum to 0.02 s, so Fixed appears there, ahead of Update.
             e.Step(0.01);
             e.Step(0.01);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Late", "a.Fixed", "a.Update", "a.Late"}},
        {"activated during another's update: awake at once, start next frame",
         [](Engine& e) {
             Phases* a = Make("a");
             Phases* b = Make("b", false);
             a->onUpdate = [b](Phases*) { b->gameObject()->SetActive(true); };
             e.Step(0.016);
             a->onUpdate = nullptr;
             // Frame lines are switched on after the first frame, so the Update that activated b
             // is not in the trace, and b.Start opens the second frame.
             a->everyFrame = b->everyFrame = true;
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update", "a.Late",
          "b.Late"}},
        {"disabled in its own update and enabled again: start runs once",
         [](Engine& e) {
             Phases* a = Make("a");
             a->onUpdate = [](Phases* self) { self->set_enabled(false); };
             e.Step(0.016);
             a->onUpdate = nullptr;
             // Enabling again brings a second OnEnable but no second Start, so the next frame goes
             // straight to Update.
             a->set_enabled(true);
             a->everyFrame = true;
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable", "a.Update", "a.Late"}},
        {"a destroyed component leaves its object and its neighbours running",
         [](Engine& e) {
             Phases* a = Make("a");
             Phases* second;
             {
                 Engine::DeferScope scope;
                 second = a->gameObject()->AddComponent<Phases>();
                 second->id = "a2";
                 second->everyFrame = false;
             }
             e.Step(0.016);
             // Passing the component and not its object ends a alone; a2 on the same object must
             // not see OnDisable.
             Destroy(a);
             e.Step(0.016);
             second->everyFrame = true;
             e.Step(0.016);
             EXPECT_TRUE(second->gameObject()->activeInHierarchy());
         },
         {"a.Awake", "a.OnEnable", "a2.Awake", "a2.OnEnable", "a.Start", "a2.Start", "a.OnDisable", "a.OnDestroy",
          "a2.Update", "a2.Late"}},
        {"a component added to an older object during an update runs with that object, before newer ones",
         [](Engine& e) {
             Phases* a = Make("a");
             Phases* b = Make("b");
             b->onUpdate = [a](Phases*) {
                 // The callback is still set in the second frame, and the count keeps it from
                 // adding another component.
                 if (a->gameObject()->GetComponents<Phases>().size() > 1) return;
                 Engine::DeferScope scope;
                 // a2 keeps everyFrame at its default of true, so the lack of an a2.Update in the
                 // first frame shows that it waits. In the second it starts, then updates between
                 // a and b.
                 a->gameObject()->AddComponent<Phases>()->id = "a2";
             };
             e.Step(0.016);
             a->everyFrame = b->everyFrame = true;
             e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a2.Awake", "a2.OnEnable", "a2.Start",
          "a.Update", "a2.Update", "b.Update", "a.Late", "a2.Late", "b.Late"}},
        {"a timed destroy waits for its game time",
         [](Engine& e) {
             Phases* a = Make("a");
             Destroy(a->gameObject(), 0.1f);
             for (int i = 0; i < 5; ++i) e.Step(0.016);  // 0.08 s
             // Splits the trace where the object must still be alive. Three more frames take the
             // game time from 0.08 s to 0.128 s, past the delay of 0.1 s.
             trace.push_back("0.08 s");
             for (int i = 0; i < 3; ++i) e.Step(0.016);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "0.08 s", "a.OnDisable", "a.OnDestroy"}},
        {"pause and focus reach started, active behaviours only; quit ends everything",
         [](Engine& e) {
             Make("a");
             // An object that was never activated gets no pause or focus call, and no OnDisable or
             // OnDestroy at quit either.
             Make("sleeping", false);
             e.Step(0.016);
             e.SetApplicationPause(true);
             e.SetApplicationFocus(false);
             e.SetApplicationPause(false);
             e.SetApplicationFocus(true);
             // No step follows, so the whole shutdown has to run inside this call: Quit, then
             // OnDisable, then OnDestroy with the quitting flag set.
             e.Quit();
             e.Quit();  // a second quit is harmless
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Pause(on)", "a.Focus(off)", "a.Pause(off)", "a.Focus(on)", "a.Quit",
          "a.OnDisable", "a.OnDestroy(quitting)"}},
    };
    for (const auto& c : cases) {
        // A new engine has to start without objects or leftover fixed time from the previous case.
        // The trace is compared while it is alive, so calls made by its destruction do not count.
        Engine local;
        trace.clear();
        c.act(local);
        EXPECT_EQ(trace, c.expected) << c.name;
    }
}

// The expected traces spell these numbers out, as in "loaded 121", so both must change together.
constexpr int kFirst = 120;
constexpr int kSecond = 121;

class SceneLoading : public ::testing::Test {
protected:
    // Runs once, before the fixture's first Engine is built, so the registrations have to outlast
    // the engines of the single tests.
    static void SetUpTestSuite() {
        SceneManager::Register(kFirst, "First", [] { Make("s1"); });
        SceneManager::Register(kSecond, "Second", [] { Make("s2"); });
    }
    void SetUp() override {
        trace.clear();
        SceneManager::AddSceneLoaded([](int i) { trace.push_back("loaded " + std::to_string(i)); });
    }
    Engine engine;
};

TEST_F(SceneLoading, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsThePersistentObject) {
    SceneManager::LoadScene(kFirst);
    engine.Step(0.016);
    Phases* keeper = Make("keep");
    DontDestroyOnLoad(keeper->gameObject());
    // Lets s1 and keep start now; otherwise their Start lines would land in the trace checked
    // below.
    engine.Step(0.016);
    trace.clear();

    SceneManager::LoadScene(kSecond);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), kFirst) << "nothing changes inside the call";
    EXPECT_NE(GameObject::Find("s1"), nullptr);
    keeper->everyFrame = true;
    // The frame's updates come first, then the old scene is torn down, and then the new one is
    // built and reported. s2 is too late for this frame, so its Start opens the next.
    engine.Step(0.016);
    EXPECT_EQ(trace, (std::vector<std::string>{"keep.Update", "keep.Late", "s1.OnDisable", "s1.OnDestroy", "s2.Awake",
                                             "s2.OnEnable", "loaded 121"}));
    trace.clear();
    engine.Step(0.016);
    EXPECT_EQ(trace, (std::vector<std::string>{"s2.Start", "keep.Update", "keep.Late"}));
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), kSecond);
    EXPECT_EQ(keeper->gameObject()->sceneIndex(), -1);
}

TEST_F(SceneLoading, AsyncLoadWaitsForActivationAndReportsProgress) {
    SceneManager::LoadScene(kFirst);
    engine.Step(0.016);
    auto op = SceneManager::LoadSceneAsync(kSecond);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone);
    // Set before a step has run, so the load cannot complete first. It then holds at 0.9 with the
    // old scene still active.
    op->allowSceneActivation = false;
    for (int i = 0; i < 3; ++i) engine.Step(0.016);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), kFirst);
    EXPECT_NE(GameObject::Find("s1"), nullptr);

    op->allowSceneActivation = true;
    engine.Step(0.016);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), kSecond);
    EXPECT_EQ(GameObject::Find("s1"), nullptr);
    EXPECT_NE(GameObject::Find("s2"), nullptr);
}

TEST_F(SceneLoading, ReloadBuildsTheActiveSceneAfresh) {
    SceneManager::LoadScene(kFirst);
    engine.Step(0.016);
    // The scene is built at the end of the first step, so s1.Start falls in this one and stays out
    // of the trace below.
    engine.Step(0.016);
    // The rebuilt object has the same name, so Find cannot tell the two apart; the Ref turns null
    // when the old one is destroyed.
    Ref<GameObject> old(GameObject::Find("s1"));
    ASSERT_TRUE(old);
    trace.clear();
    SceneManager::ReloadActive();
    engine.Step(0.016);
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("s1"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), kFirst);
    EXPECT_EQ(trace, (std::vector<std::string>{"s1.OnDisable", "s1.OnDestroy", "s1.Awake", "s1.OnEnable", "loaded 120"}));
}

TEST_F(SceneLoading, AnUnknownSceneIsRefusedWithALogLineAndNothingIsUnloaded) {
    SceneManager::LoadScene(kFirst);
    engine.Step(0.016);
    Log::SetQuiet(true);
    Log::StartCapture();
    Log::ClearCaptured();
    SceneManager::LoadScene(77);
    engine.Step(0.016);
    Log::StopCapture();
    Log::SetQuiet(false);
    EXPECT_TRUE(Log::Contains("[SceneManager] Scene 77 is not registered."));
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), kFirst);
    EXPECT_NE(GameObject::Find("s1"), nullptr);
}

// Where each kind of wait resumes: the frame number and the phase seen by the behaviour.
class Waiter : public Behaviour {
public:
    std::vector<std::string> seen;
    std::string phase = "before";
    void FixedUpdate() override { phase = "fixed"; }
    void Update() override { phase = "update"; }
    void LateUpdate() override { phase = "late"; }
    // Logs the last phase this behaviour went through, so "update" means after its own Update and
    // before its LateUpdate. The name is kept as a pointer across the wait, so its text must
    // outlive the routine; the callers pass literals.
    Routine Wait(WaitSpec spec, const char* name) {
        co_await spec;
        seen.push_back(std::string(name) + "@" + std::to_string(Time::frameCount()) + ":" + phase);
    }
};

TEST(RoutineWaits, EachWaitResumesWhereItShould) {
    Engine e;
    e.Step(0.016);  // frame 1, so started routines count from there
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    e.Step(0.016);  // frame 2: Start has run
    bool flag = false;
    w->StartCoroutine(w->Wait(NextFrame(), "next"));
    w->StartCoroutine(w->Wait(Frames(3), "frames3"));
    w->StartCoroutine(w->Wait(EndOfFrame(), "endOfFrame"));
    w->StartCoroutine(w->Wait(Until([] { return true; }), "untilTrue"));
    w->StartCoroutine(w->Wait(Until([&flag] { return flag; }), "untilFlag"));
    // Three frames of 0.016 s make 0.048 s, which passes the second fixed step at 0.04 s, so one
    // is due in frame 3.
    w->StartCoroutine(w->Wait(FixedStep(), "fixed"));
    // Counted from frame 2, three frames give 0.048 s, just short of 0.05 s; the fourth gives
    // 0.064 s, so the routine resumes in frame 6.
    w->StartCoroutine(w->Wait(Seconds(0.05), "seconds"));
    e.Step(0.016);  // frame 3
    e.Step(0.016);  // frame 4
    // The condition reads the flag by reference, so a change between frames 4 and 5 is seen in
    // frame 5.
    flag = true;
    for (int i = 0; i < 4; ++i) e.Step(0.016);  // frames 5-8
    // Fixed steps run before Update; EndOfFrame after LateUpdate of the same frame; a
    // condition is first tested on the next frame.
    EXPECT_EQ(w->seen, (std::vector<std::string>{
                           "fixed@3:fixed", "next@3:update", "untilTrue@3:update", "endOfFrame@3:late",
                           "frames3@5:update", "untilFlag@5:update", "seconds@6:update"}))
        << ::testing::PrintToString(w->seen);
}

}  // namespace
