#pragma once
// The running engine: every object, the frame phases, routines, scenes and the systems
// (physics, tweens, input, audio, rendering) that plug into the frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace engine {

// A subsystem driven by the frame loop. Order of calls within a frame:
// FixedStep (per fixed step, after FixedUpdate) -> PreUpdate -> [Start, Update, routines] ->
// Update -> [LateUpdate] -> LateUpdate -> Render -> [end-of-frame routines, destroys, scene load].
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float dt) {}
    virtual void PreUpdate() {}
    virtual void Update(float dt, float unscaledDt) {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void SceneUnloading(int buildIndex) {}
    virtual void ObjectDestroyed(GameObject* go) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of `realDt` seconds.
    void Step(double realDt);
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    // Calls OnApplicationQuit everywhere, then destroys every object.
    void Quit();
    bool isQuitting() const { return quitting_; }

    TimeState& time() { return time_; }
    void AddSystem(std::shared_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const {
        for (auto& s : systems_) if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The system of type T, added on first use.
    template <typename T>
    T& EnsureSystem() {
        if (T* s = GetSystem<T>()) return *s;
        auto system = std::make_shared<T>();
        T& ref = *system;
        AddSystem(std::move(system));
        return ref;
    }

    // Objects.
    void Destroy(Object* object, float delay = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* go);
    const std::vector<GameObject*>& objects() const { return order_; }
    std::vector<GameObject*> Roots() const;
    size_t liveObjectCount() const;

    // While a deferral is open, creation steps wait until the outermost one closes, so a
    // tree built by a template or a scene builder is complete before anything in it awakes.
    class DeferScope {
    public:
        DeferScope();
        ~DeferScope();
        DeferScope(const DeferScope&) = delete;
        DeferScope& operator=(const DeferScope&) = delete;
    };

    // Routines.
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Behaviour* host);
    size_t runningRoutineCount() const;

    // Scenes.
    void RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);
    int activeSceneIndex() const { return activeScene_; }
    int AddSceneLoaded(std::function<void(int)> listener);
    void RemoveSceneLoaded(int id);

    // Internal hooks for GameObject / Behaviour. Register takes a new object, links it under
    // parent and activates it.
    GameObject* Register(std::unique_ptr<GameObject> go, Transform* parent);
    void RefreshActivation(GameObject* go);
    // Adds an attached component to the frame list, in (object creation, attach) order.
    void Track(Component* c);
    void AfterAttach(GameObject* go, Component* c);
    void OnBehaviourEnabledChanged(Behaviour* b);

private:
    enum class Phase { Fixed, Update, EndOfFrame };
    struct RoutineRecord {
        uint64_t id;
        Behaviour* host;
        std::shared_ptr<const LifeToken> hostLife;
        Routine::Handle root;
        bool stopped = false;
        bool running = false;
    };
    struct TimedDestroy {
        double due;
        Object* object;
        std::shared_ptr<const LifeToken> life;
    };

    void Activate(GameObject* go, bool parentActive);
    void ApplyComponentState(Component* c, bool goActive);
    void RunStarts();
    template <typename Fn>
    void ForEachBehaviour(Fn&& fn);
    void Place(Component* c);
    void PlacePending();
    void RunRoutines(Phase phase);
    bool Resume(RoutineRecord& r, Phase phase);
    bool WaitSatisfied(Routine::promise_type& p, Phase phase) const;
    void ReapRoutines();
    void ProcessTimedDestroys();
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FreeDead();
    void ProcessSceneLoad();
    void FlushDeferred();

    TimeState time_;
    double fixedAccumulator_ = 0;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;  // creation order of live objects
    // Every attached component (transforms aside) in the order the frame phases call them,
    // one contiguous walk per phase instead of a hop through each object.
    std::vector<Component*> frameList_;
    std::vector<Component*> pendingPlaces_;  // due mid-list while a phase walks it
    int walking_ = 0;
    uint64_t nextSerial_ = 1;
    std::vector<Object*> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Component*> pendingStart_;
    std::vector<RoutineRecord> routines_;
    uint64_t nextRoutineId_ = 1;
    int deferDepth_ = 0;
    std::vector<Ref<GameObject>> deferred_;
    int activeScene_ = -2;  // none loaded yet
    int pendingScene_ = -1;
    std::shared_ptr<AsyncOperation> pendingOp_;
    std::map<int, std::function<void(int)>> sceneLoaded_;
    int nextListener_ = 1;
    bool quitting_ = false;
    bool freeNeeded_ = false;  // something was destroyed since the last FreeDead
    Engine* previous_ = nullptr;
};

// Game-facing helpers, as the engine API the game was written against.
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* go);
bool ApplicationIsQuitting();

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : Engine::Current().objects()) {
        if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components()) {
            if (c->destroyPending()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : Engine::Current().objects()) {
        if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components()) {
            if (c->destroyPending()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

}  // namespace engine
