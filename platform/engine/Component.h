#pragma once
// Components and behaviours with the engine's life cycle:
//   Awake (creation step) -> OnEnable -> Start (once, before the first Update) ->
//   FixedUpdate / Update / LateUpdate ... -> OnDisable -> OnDestroy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Life cycle: overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}

    // Components that are not behaviours are always enabled.
    virtual bool IsBehaviour() const { return false; }
    bool isActiveAndEnabled() const { return enabledState_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }

    // Components of one size sit side by side in creation order, so the frame phases walk
    // memory forwards rather than hop across the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    uint64_t serial_ = 0;  // attach order
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable was the last of OnEnable/OnDisable called
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool enabledFlag_ = true;    // Behaviour::enabled
};

class Behaviour : public Component {
public:
    bool IsBehaviour() const override { return true; }
    bool enabled() const { return enabledFlag(); }
    void set_enabled(bool value);

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    RoutineHandle StartRoutine(Routine routine) { return StartCoroutine(std::move(routine)); }
    void StopRoutine(RoutineHandle handle) { StopCoroutine(handle); }
    void StopAllRoutines() { StopAllCoroutines(); }

private:
    bool enabledFlag() const;
};

using MonoBehaviour = Behaviour;

}  // namespace engine
