/*
 * Runs the world of objects, components, systems and routines one frame at a time. Step advances
 * the clocks, drains the main-thread queue, starts new components, goes through the fixed, update,
 * late and render phases, and ends with destroys and a requested scene load. Activation drives
 * Awake, OnEnable and OnDisable, and queues components for Start. Destruction has two stages:
 * DestroyNow runs callbacks and marks things, and FreeDead later releases the memory, so raw
 * pointers in the lists stay readable in between. Callbacks can change these lists, so loops use
 * indexes, copies or swapped-out batches.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// The most recently constructed engine. Each engine remembers its predecessor and puts it back on
// destruction, so nested engines must be destroyed in reverse order.
Engine* current = nullptr;
}  // namespace

// ---------------- Engine ----------------

Engine::Engine() : previous_(current) { current = this; }

Engine::~Engine() {
    quitting_ = true;
    for (GameObject* go : Roots()) DestroyNow(go);
    // Picks up what the callbacks of the roots queued through Destroy.
    ProcessDestroys();
    ReapRoutines();
    for (auto& r : routines_) DestroyRoutineChain(r.root);
    routines_.clear();
    FreeDead();
    frameList_.clear();
    owned_.clear();
    systems_.clear();
    // Restored last, because the callbacks above may still reach this engine through Current.
    current = previous_;
}

// Needs a live engine, as do the free helpers built on it; TryCurrent returns null when there is
// none.
Engine& Engine::Current() { return *current; }
Engine* Engine::TryCurrent() { return current; }

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

// Returns a copy in creation order, so callers can destroy the roots while walking it even if
// callbacks register new objects.
std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (GameObject* go : order_)
        if (!go->destroyed_ && !go->transform()->parent()) roots.push_back(go);
    return roots;
}

size_t Engine::liveObjectCount() const {
    // Destroyed objects stay in order_ until FreeDead, so they have to be left out of the count.
    return static_cast<size_t>(std::count_if(order_.begin(), order_.end(), [](GameObject* g) { return !g->destroyed_; }));
}

// ---- frame ----

void Engine::Step(double realDt) {
    TimeState& t = time_;
    realDt = std::max(0.0, realDt);
    // Counted at the start, so a routine started between frames resumes on the next one.
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realDt);
    // The cap applies before the scale. With a maximum of 0.1 and a timeScale of 2, a 0.5 s frame
    // gives a dt of 0.2, while the unscaled clocks still move by 0.5.
    float dt = static_cast<float>(std::min<double>(realDt, t.maximumDeltaTime)) * t.timeScale;
    t.deltaTime = dt;
    t.time += dt;
    t.unscaledTime += realDt;
    t.realtimeSinceStartup += realDt;

    MainThread().Advance(realDt);
    MainThread().Drain();
    // Components enabled by the drained work start here, in time for this frame's fixed steps.
    RunStarts();

    fixedAccumulator_ += dt;
    int steps = 0;
    // With a step of 0.02 and a dt of 0.05, two steps run and 0.01 carries over. The small
    // tolerance lets a sum that rounding left just short still count as a step. At most 32 steps
    // run per frame; what remains stays in the accumulator for the next one.
    while (t.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < 32) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // Code in the fixed phase reads the step length from deltaTime; the frame's value is put
        // back after each step for the phases that follow.
        t.deltaTime = t.fixedDeltaTime;
        ForEachBehaviour([](Component* c) { c->FixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(t.fixedDeltaTime);
        RunRoutines(Phase::Fixed);
        t.deltaTime = dt;
        t.inFixedStep = false;
    }

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PreUpdate();
    // Starts what the fixed steps and PreUpdate enabled, so that it already takes part in this
    // frame's Update.
    RunStarts();
    ForEachBehaviour([](Component* c) { c->Update(); });
    RunRoutines(Phase::Update);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(dt, static_cast<float>(realDt));
    ForEachBehaviour([](Component* c) { c->LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    RunRoutines(Phase::EndOfFrame);

    // The order matters: timed destroys that are due join the queue, the queue is processed, the
    // memory is freed, and only then may a new scene replace the old one.
    ProcessTimedDestroys();
    ProcessDestroys();
    FreeDead();
    ProcessSceneLoad();
}

template <typename Fn>
void Engine::ForEachBehaviour(Fn&& fn) {
    // Components attached during the walk are not started yet, so none of them is due now.
    ++walking_;
    // The size is fixed up front, so components appended by callbacks are left out of this walk.
    // Indexing is needed because such an append can move the array.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        // Deactivating or destroying an object clears its components' enabled state.
        if (c->destroyed_ || !c->enabledState_ || !c->started_) continue;
        fn(c);
    }
    // Walks can nest when a callback triggers another one, so waiting components are placed only
    // when the outermost walk ends.
    if (--walking_ == 0) PlacePending();
}

void Engine::Track(Component* c) {
    // The serial must be set before Place, which sorts by it. Objects and components draw from the
    // same counter.
    c->serial_ = nextSerial_++;
    Place(c);
}

void Engine::Place(Component* c) {
    // Sorts by the object's serial, then by the component's. If object 5 has components 6 and 7
    // and object 8 has component 9, a component 10 added to object 5 gives the order 6, 7, 10, 9.
    auto before = [](const Component* a, const Component* b) {
        const uint64_t ga = a->gameObject_->serial_, gb = b->gameObject_->serial_;
        return ga != gb ? ga < gb : a->serial_ < b->serial_;
    };
    if (frameList_.empty() || before(frameList_.back(), c)) {
        frameList_.push_back(c);
        return;
    }
    // A component added to an older object goes among that object's others, once no phase
    // is walking the list.
    if (walking_ > 0) {
        pendingPlaces_.push_back(c);
        return;
    }
    frameList_.insert(std::upper_bound(frameList_.begin(), frameList_.end(), c, before), c);
}

void Engine::PlacePending() {
    std::vector<Component*> pending;
    pending.swap(pendingPlaces_);
    for (Component* c : pending) Place(c);
}

void Engine::RunStarts() {
    // Start may enable more components; they land in the emptied list and are handled in the next
    // round. After 16 rounds the rest waits for the next call, so a chain of new components cannot
    // hold up the frame forever.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component disabled before its start is dropped here; enabling it again queues it
            // again. One that was queued twice starts only once.
            if (c->destroyed_ || c->started_ || !c->enabledState_) continue;
            // Set before the call, so a component that turns itself off and on inside Start is not
            // queued a second time.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::SetApplicationPause(bool paused) {
    ForEachBehaviour([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    ForEachBehaviour([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (quitting_) return;
    // Set first: a quit handler asking for a manager must not build a new one.
    quitting_ = true;
    // Handlers run while the objects still exist; the destruction follows.
    ForEachBehaviour([](Component* c) { c->OnApplicationQuit(); });
    for (GameObject* go : Roots()) DestroyNow(go);
    ProcessDestroys();
    FreeDead();
}

// ---- activation ----

GameObject* Engine::Register(std::unique_ptr<GameObject> go, Transform* parent) {
    GameObject* raw = go.get();
    raw->sceneIndex_ = activeScene_;
    raw->serial_ = nextSerial_++;
    // owned_ holds the object's lifetime, while order_ keeps raw pointers in creation order for
    // the scans.
    owned_.push_back(std::move(go));
    order_.push_back(raw);
    // Linked before RefreshActivation, which derives the object's active state from its parent.
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    // Inside a DeferScope the refresh below still sets activeInHierarchy_, but Awake waits until
    // the scope ends and this entry is refreshed.
    if (deferDepth_ > 0) deferred_.emplace_back(raw);
    RefreshActivation(raw);
    return raw;
}

void Engine::RefreshActivation(GameObject* go) {
    if (go->destroyed_) return;
    Transform* p = go->transform()->parent();
    // A root counts as having an active parent, so only its own flag decides.
    Activate(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

// Applies an active state to an object and everything below it. With an active parent but
// activeSelf_ false, now is false and each child is passed false in turn, whatever its own flag
// says.
void Engine::Activate(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_ && !go->destroyed_;
    go->activeInHierarchy_ = now;
    Ref<GameObject> self(go);
    // Components that callbacks attach are handled by AfterAttach, so the walk keeps to the
    // initial count; the second bound covers a list that has shrunk.
    size_t count = go->components_.size();
    for (size_t i = 0; i < count && i < go->components_.size(); ++i) {
        ApplyComponentState(go->components_[i].get(), now);
        // A callback may have changed this object's state; the nested call handled the rest.
        if (!self || go->destroyed_ || go->activeInHierarchy_ != now) return;
    }
    // Copied because callbacks may destroy or reparent children; those no longer under this object
    // are skipped.
    std::vector<Ref<GameObject>> kids;
    for (Transform* c : go->transform()->children()) kids.emplace_back(c->gameObject());
    for (auto& k : kids) {
        if (!k || k->destroyed_ || k->transform()->parent() != go->transform()) continue;
        Activate(k.get(), go->activeInHierarchy_);
    }
}

// Brings one component in line with its object's state. Awake runs once, when the object is first
// active, even if the behaviour itself is disabled; OnEnable and the later Start also need the
// enabled flag.
void Engine::ApplyComponentState(Component* c, bool goActive) {
    if (c->destroyed_) return;
    if (goActive && !c->awoken_) {
        if (deferDepth_ > 0) return;
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object, and the state passed in
        // is then out of date.
        if (c->destroyed_ || c->gameObject_->activeInHierarchy_ != goActive) return;
    }
    bool should = goActive && c->awoken_ && (!c->IsBehaviour() || c->enabledFlag_);
    if (should && !c->enabledState_) {
        // The state changes before the callback, so a nested call made from OnEnable or OnDisable
        // sees the new value and does not repeat it.
        c->enabledState_ = true;
        if (!c->started_) pendingStart_.push_back(c);
        c->OnEnable();
    } else if (!should && c->enabledState_) {
        c->enabledState_ = false;
        // Only deactivating the object stops the routines; a behaviour that is merely disabled
        // keeps them running.
        if (!goActive && c->IsBehaviour()) StopRoutinesOf(static_cast<Behaviour*>(c));
        c->OnDisable();
    }
}

void Engine::AfterAttach(GameObject* go, Component* c) {
    if (deferDepth_ > 0) {
        // Recording the object is enough, since the flush goes through all its components.
        deferred_.emplace_back(go);
        return;
    }
    ApplyComponentState(c, go->activeInHierarchy_);
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
    ApplyComponentState(b, b->gameObject()->activeInHierarchy_);
}

Engine::DeferScope::DeferScope() { ++Engine::Current().deferDepth_; }

Engine::DeferScope::~DeferScope() {
    Engine& e = Engine::Current();
    // Scopes nest, and only the outermost one flushes. The same engine must be current at both
    // ends for the depth to balance.
    if (--e.deferDepth_ == 0) e.FlushDeferred();
}

void Engine::FlushDeferred() {
    std::vector<Ref<GameObject>> batch;
    // The depth is already 0, so objects created by these callbacks wake at once. An object
    // recorded several times is refreshed again, but awoken_ and enabledState_ keep its callbacks
    // from repeating.
    batch.swap(deferred_);
    for (auto& go : batch)
        if (go) RefreshActivation(go.get());
}

// ---- destruction ----

void Engine::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0) {
        // Counts scaled time. The life token is kept because the object may be freed before the
        // delay ends, and its pointer could then no longer be read.
        timedDestroys_.push_back({time_.time + delay, object, object->lifeToken()});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The pending flag keeps an object from entering the queue twice.
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("[Engine] A transform cannot be destroyed on its own; destroy its object.");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    destroyQueue_.push_back(object);
}

// The callbacks run before this returns, but the memory stays until FreeDead.
void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

void Engine::ProcessTimedDestroys() {
    std::vector<TimedDestroy> due;
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (it->due <= time_.time) { due.push_back(*it); it = timedDestroys_.erase(it); }
        else ++it;
    }
    for (auto& d : due)
        if (d.life->alive) Destroy(d.object);
}

void Engine::ProcessDestroys() {
    // Callbacks may queue further destroys, so this repeats until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        // Memory is only freed at the end of the frame, so queued pointers stay valid here.
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else DestroyComponentNow(static_cast<Component*>(o));
        }
    }
}

void Engine::DestroyNow(GameObject* go) {
    if (go->destroyed_) return;
    // Set before any callback, so a nested destroy of the same object returns at once.
    go->destroyed_ = true;
    go->destroyPending_ = true;
    freeNeeded_ = true;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_ || !c->enabledState_) continue;
        c->enabledState_ = false;
        if (c->IsBehaviour()) StopRoutinesOf(static_cast<Behaviour*>(c));
        c->OnDisable();
    }
    // A second pass, so that each component has had its OnDisable before the first OnDestroy.
    // Components that never woke get no OnDestroy.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        if (c->awoken_) c->OnDestroy();
    }
    std::vector<GameObject*> kids;
    for (Transform* t : go->transform()->children()) kids.push_back(t->gameObject());
    for (GameObject* k : kids) DestroyNow(k);
    for (auto& c : go->components_) {
        c->destroyed_ = true;
        // Also catches routines of disabled behaviours, which the first pass skipped.
        if (c->IsBehaviour()) StopRoutinesOf(static_cast<Behaviour*>(c.get()));
        c->MarkDead();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDestroyed(go);
    Transform* parent = go->transform()->parent();
    // A parent that is itself being destroyed keeps its list; only a surviving one has to forget
    // this child.
    if (parent && !parent->gameObject()->destroyed_) parent->RemoveChild(go->transform());
    go->MarkDead();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    freeNeeded_ = true;
    // The component stays in its object's list until FreeDead removes it, but its routines must
    // not resume.
    if (c->IsBehaviour()) StopRoutinesOf(static_cast<Behaviour*>(c));
    c->MarkDead();
}

void Engine::FreeDead() {
    // Only a destroy leaves anything to free; most frames have none, so skip the scans.
    if (!freeNeeded_) {
        ReapRoutines();
        return;
    }
    freeNeeded_ = false;
    // The lists of raw pointers are purged before the component and object owners below, because
    // each test reads destroyed_ from the object it points to.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->destroyed_; }),
                        pendingStart_.end());
    for (auto& r : routines_)
        if (!r.hostLife->alive) r.stopped = true;
    ReapRoutines();
    auto dead = [](const Component* c) { return c->destroyed_; };
    std::erase_if(frameList_, dead);
    std::erase_if(pendingPlaces_, dead);
    for (GameObject* go : order_) {
        if (go->destroyed_) continue;
        auto& comps = go->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->destroyed_; }), comps.end());
    }
    // Must come before owned_ is trimmed, or the test would read objects that are already freed.
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](GameObject* g) { return g->destroyed_; }), order_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](auto& g) { return g->destroyed_; }), owned_.end());
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform()->root();
    if (root != go->transform())
        Log::Warning("[Engine] DontDestroyOnLoad only works for root objects; keeping its root.");
    // Scene loading spares roots marked -1. It looks only at roots, so the mark has to sit there,
    // and the children stay with it.
    root->gameObject()->sceneIndex_ = -1;
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Behaviour* host, Routine routine) {
    if (!routine.valid()) return {};
    if (!host || !host->gameObject()->activeInHierarchy()) {
        Log::Warningf("[Engine] A routine could not be started because the object '{}' is inactive.",
                      host ? host->gameObject()->name() : std::string("none"));
        return {};
    }
    uint64_t id = nextRoutineId_++;
    // The coroutine frame now belongs to routines_ and is destroyed when its record is reaped.
    Routine::Handle h = routine.Release();
    routines_.push_back({id, host, host->lifeToken(), h});
    // Marked running so that a nested pass neither resumes nor reaps it. The body runs up to its
    // first wait before this function returns.
    routines_.back().running = true;
    h.resume();
    // Looked up by id, because routines started or reaped inside the body may have moved the
    // records.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.id == id; });
    it->running = false;
    if (h.done()) it->stopped = true;
    return {id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id) r.stopped = true;
}

void Engine::StopRoutinesOf(const Behaviour* host) {
    for (auto& r : routines_)
        if (r.host == host) r.stopped = true;
}

size_t Engine::runningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.stopped; }));
}

// Decides whether a wait ends in this phase. waitStartTime has to come from the clock each case
// compares with: time, unscaledTime or fixedTime. laterFrame keeps a wait of zero seconds from
// ending in the frame it began.
bool Engine::WaitSatisfied(Routine::promise_type& p, Phase phase) const {
    const TimeState& t = time_;
    bool laterFrame = t.frameCount > p.waitStartFrame;
    switch (p.wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return phase == Phase::Update && laterFrame;
        // With a start frame of 10 and an amount of 3, the routine resumes in the Update phase of
        // frame 13.
        case WaitKind::Frames: return phase == Phase::Update && t.frameCount >= p.waitStartFrame + static_cast<long long>(p.wait.amount);
        case WaitKind::Seconds: return phase == Phase::Update && laterFrame && t.time >= p.waitStartTime + p.wait.amount - 1e-9;
        case WaitKind::RealSeconds: return phase == Phase::Update && laterFrame && t.unscaledTime >= p.waitStartTime + p.wait.amount - 1e-9;
        // Needs no later frame: a wait begun during Update ends in the same frame.
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        case WaitKind::FixedStep: return phase == Phase::Fixed && t.fixedTime > p.waitStartTime;
        case WaitKind::Until: return phase == Phase::Update && laterFrame && (!p.wait.predicate || p.wait.predicate());
        case WaitKind::While: return phase == Phase::Update && laterFrame && !(p.wait.predicate && p.wait.predicate());
        // A parent is not woken by a phase; Resume continues it when its child finishes.
        case WaitKind::Child: return false;
    }
    return false;
}

bool Engine::Resume(RoutineRecord& r, Phase phase) {
    // r lives in routines_, which a resumed routine may grow (starting another routine).
    const Routine::Handle root = r.root;
    // Only the innermost child is actually waiting, so its wait decides for the whole chain.
    Routine::Handle h = root;
    while (h.promise().child) h = h.promise().child;
    if (!WaitSatisfied(h.promise(), phase)) return false;
    h.resume();
    // Finished children hand control back to their parents in the same pass.
    while (h.done() && h.promise().parent) {
        Routine::Handle parent = h.promise().parent;
        // The link is cleared before the child's frame is destroyed, or the next pass would follow
        // it into freed memory.
        parent.promise().child = {};
        h.destroy();
        h = parent;
        h.resume();
    }
    // True only when the root itself has finished. Its frame is left for ReapRoutines to destroy.
    return h.done() && h == root;
}

void Engine::RunRoutines(Phase phase) {
    // Routines started during this pass are not resumed by it.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = routines_[i];
        if (r.stopped || r.running) continue;
        // The life token is tested first, because the host pointer may only be read while the host
        // is alive.
        if (!r.hostLife->alive || r.host->destroyed_ || !r.host->gameObject()->activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        uint64_t id = r.id;
        r.running = true;
        bool finished = Resume(r, phase);
        // The vector may have grown while the routine ran.
        RoutineRecord& again = routines_[i];
        if (again.id == id) {
            again.running = false;
            if (finished) again.stopped = true;
        }
    }
    ReapRoutines();
}

void Engine::ReapRoutines() {
    // The frames are destroyed after the list is compacted: their locals' destructors may start
    // or stop routines.
    std::vector<Routine::Handle> finished;
    std::erase_if(routines_, [&finished](const RoutineRecord& r) {
        // A stopped routine that is still executing keeps its record until it suspends, since its
        // frame cannot be destroyed while it runs.
        if (!r.stopped || r.running) return false;
        finished.push_back(r.root);
        return true;
    });
    for (Routine::Handle h : finished) DestroyRoutineChain(h);
}

// ---- scenes ----

void Engine::RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (!SceneManager::IsRegistered(buildIndex)) {
        Log::Errorf("[SceneManager] Scene {} is not registered.", buildIndex);
        // Marked done even though nothing loads, so code waiting on the operation does not wait
        // forever.
        if (op) op->isDone = true;
        return;
    }
    // Only records the request; the load happens at the end of Step, when no phase is walking the
    // objects.
    pendingScene_ = buildIndex;
    pendingOp_ = std::move(op);
}

void Engine::ProcessSceneLoad() {
    if (pendingScene_ < 0) return;
    if (pendingOp_ && !pendingOp_->allowSceneActivation) {
        // Progress holds at 0.9 and the request stays pending, to be checked again each frame
        // until activation is allowed.
        pendingOp_->progress = 0.9f;
        return;
    }
    int index = pendingScene_;
    // Cleared before any callback, so a load requested during unloading, building or by a listener
    // is kept for the next frame.
    pendingScene_ = -1;
    auto op = std::move(pendingOp_);
    int old = activeScene_;
    // Systems are told while the old scene's objects still exist.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(old);
    for (GameObject* go : Roots())
        if (go->sceneIndex_ != -1) DestroyNow(go);
    ProcessDestroys();
    FreeDead();
    // Set before the build, because Register stamps new objects with the active scene.
    activeScene_ = index;
    {
        // Holds back Awake until the whole scene is built. The scope closes before the operation
        // is marked done and the listeners run.
        DeferScope scope;
        SceneManager::Build(index);
    }
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
    // Iterates over a copy, since a listener may add or remove listeners.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) fn(index);
}

int Engine::AddSceneLoaded(std::function<void(int)> listener) {
    int id = nextListener_++;
    sceneLoaded_[id] = std::move(listener);
    return id;
}

void Engine::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

// ---- game-facing helpers ----

void Destroy(Object* object, float delay) { Engine::Current().Destroy(object, delay); }
void DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }
bool ApplicationIsQuitting() {
    Engine* e = Engine::TryCurrent();
    // Having no engine counts as quitting, so code that runs after the engine is gone gets the
    // same answer as during shutdown.
    return !e || e->isQuitting();
}

}  // namespace engine
