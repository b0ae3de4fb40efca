#pragma once
// Base of the global managers: one reachable instance of T through T::Instance().
//
// Instance() finds a live T in the loaded scenes or creates an object named after the class;
// it returns none once the application has begun quitting, so every caller checks. Callers
// that must not create a manager where none lives use FindInstance().
//
// A manager that survives scene loads (withDoNotDestroy) keeps the first copy: a second copy
// brought in by a later scene removes itself. Subclasses overriding Awake call
// Singleton<T>::Awake() first and stop when removingSelf() is set.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace singleton_detail {

// Which manager classes saw the application quit, per running engine.
class QuitState : public engine::EngineSystem {
public:
    std::set<std::type_index> quitted;

    static QuitState* Of(engine::Engine& e) { return e.GetSystem<QuitState>(); }
    static QuitState& Ensure(engine::Engine& e) {
        if (QuitState* s = Of(e)) return *s;
        e.AddSystem(std::make_shared<QuitState>());
        return *Of(e);
    }
};

// "GameManager" for class GameManager (namespaces dropped).
inline std::string ShortName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace singleton_detail

template <typename T>
class Singleton : public engine::Behaviour {
public:
    // Survive scene loads (set on the object in the scene).
    bool withDoNotDestroy = true;

    static T* Instance() {
        if (ApplicationIsQuitting()) return nullptr;
        if (T* found = FindInstance()) return found;
        engine::GameObject* go = engine::GameObject::Create(singleton_detail::ShortName(typeid(T)));
        T* created = go->AddComponent<T>();
        if (!instance_) instance_ = engine::Ref<T>(created);
        return instance_.get();
    }
    static T* GetInstance() { return Instance(); }

    // The registered instance, else a live one found in the loaded scenes; never creates.
    static T* FindInstance() {
        if (ApplicationIsQuitting()) return nullptr;
        if (T* live = instance_.get(); live && !Leaving(live)) return live;
        T* found = engine::FindObjectOfType<T>();
        instance_ = engine::Ref<T>(found);
        return found;
    }

    static bool ApplicationIsQuitting() {
        engine::Engine* e = engine::Engine::TryCurrent();
        if (!e || e->isQuitting()) return true;
        auto* state = singleton_detail::QuitState::Of(*e);
        return state && state->quitted.count(std::type_index(typeid(T)));
    }

    // Set while a second copy of a surviving manager is on its way out.
    bool removingSelf() const { return removingSelf_; }

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* registered = instance_.get();
        if (registered && Leaving(registered)) registered = nullptr;
        if (!withDoNotDestroy) {
            if (!registered) instance_ = engine::Ref<T>(self);
            return;
        }
        if (!registered) {
            instance_ = engine::Ref<T>(self);
            engine::DontDestroyOnLoad(gameObject());
        } else if (registered != self) {
            removingSelf_ = true;
            engine::Destroy(gameObject());
        } else {
            engine::DontDestroyOnLoad(gameObject());
        }
    }

    void OnApplicationQuit() override {
        if (engine::Engine* e = engine::Engine::TryCurrent())
            singleton_detail::QuitState::Ensure(*e).quitted.insert(std::type_index(typeid(T)));
    }

    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_.reset();
    }

protected:
    Singleton() = default;

private:
    static bool Leaving(const T* t) { return t->destroyPending() || t->gameObject()->destroyPending(); }

    static inline engine::Ref<T> instance_;
    bool removingSelf_ = false;
};
