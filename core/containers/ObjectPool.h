/*
 * Pull takes a stored copy or instantiates one, activates it and passes it a return action through
 * Initialize; that action and Push both end in Store, which keeps the copy and deactivates it. The
 * list, template and counter live in a shared State that return actions hold only weakly, so a
 * copy that outlives its pool returns to nothing. Stored copies can be destroyed from outside, so
 * Prune runs before the list is read or added to.
 */
#pragma once
// Keeps inactive copies of a template for reuse. T is a component class implementing
// IPoolable<T>; a copy comes back when it is pushed or when its object is deactivated.
// Pushing twice stores once, and a copy destroyed with its scene drops out of the pool.
#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "core/Contract.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

template <typename T>
class ObjectPool {
public:
    // Copies made here have no parent and do not raise totalSpawn, which stays 0 until Pull has to
    // create one.
    ObjectPool(engine::Prefab prefab, int numToSpawn) : ObjectPool(false, std::move(prefab), nullptr, 0, false) {
        for (int i = 0; i < numToSpawn; ++i)
            if (T* t = Create(nullptr)) Push(t);
    }

    ObjectPool(bool isStack, engine::Prefab prefab, engine::Transform* parent, int numToSpawn, bool withIndex)
        : state_(std::make_shared<State>()) {
        state_->prefab = std::move(prefab);
        state_->parent = engine::Ref<engine::Transform>(parent);
        state_->isStack = isStack;
        state_->withIndex = withIndex;
        for (int i = 0; i < numToSpawn; ++i) {
            T* t = Create(parent);
            // A template that fails once would fail again, so the loop stops.
            if (!t) break;
            // The number is read before it is raised, so three copies of "Coin" become Coin0,
            // Coin1 and Coin2, and Pull names the next new one Coin3.
            if (withIndex) t->gameObject()->set_name(state_->prefab.name() + std::to_string(state_->totalSpawn));
            ++state_->totalSpawn;
            Push(t);
        }
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A stored copy (newest for a stack, oldest for a queue), or a new one; activated.
    T* Pull() {
        T* t = TakeStored();
        if (!t) {
            t = Create(state_->parent.get());
            if (!t) return nullptr;
            if (state_->withIndex) t->gameObject()->set_name(state_->prefab.name() + std::to_string(state_->totalSpawn));
            engine::Log::Infof("Ad Item {}", state_->totalSpawn);
            ++state_->totalSpawn;
        }
        t->gameObject()->SetActive(true);
        std::weak_ptr<State> weak = state_;
        // Set on each Pull, after activation, and replaces the action from an earlier use.
        t->Initialize([weak](T* item) {
            if (auto s = weak.lock()) Store(*s, item);
        });
        return t;
    }
    // The copy is already active and initialised when it is moved. Null when Pull could not create
    // one.
    T* Pull(engine::Vector3 position) {
        T* t = Pull();
        if (t) t->transform()->set_position(position);
        return t;
    }
    T* Pull(engine::Vector3 position, engine::Vector3 eulerAngles) {
        T* t = Pull(position);
        if (t) t->transform()->set_eulerAngles(eulerAngles);
        return t;
    }
    engine::GameObject* PullGameObject() {
        T* t = Pull();
        return t ? t->gameObject() : nullptr;
    }

    void Push(T* t) { Store(*state_, t); }

    int PooledCount() const {
        Prune(*state_);
        return static_cast<int>(state_->stored.size());
    }
    int totalSpawn() const { return state_->totalSpawn; }

private:
    struct State {
        engine::Prefab prefab;
        engine::Ref<engine::Transform> parent;
        bool isStack = false;
        bool withIndex = false;
        int totalSpawn = 0;
        std::deque<engine::Ref<T>> stored;
    };

    // Null when instantiation fails or the template lacks the component; in the second case the
    // useless object is destroyed first.
    T* Create(engine::Transform* parent) {
        engine::GameObject* go = engine::Instantiate(state_->prefab, parent);
        if (!go) return nullptr;
        T* t = go->GetComponent<T>();
        if (!t) {
            ContractBroken(fmt::format("[ObjectPool] The template \"{}\" has no component of the pooled kind.",
                                       state_->prefab.name()));
            engine::Destroy(go);
        }
        return t;
    }

    // A copy whose destruction is only pending still has a live reference, so it is tested
    // separately and dropped too.
    static void Prune(State& s) {
        s.stored.erase(std::remove_if(s.stored.begin(), s.stored.end(),
                                      [](const engine::Ref<T>& r) { return !r || r->gameObject()->destroyPending(); }),
                       s.stored.end());
    }

    static void Store(State& s, T* t) {
        if (!t || t->gameObject()->destroyPending()) return;
        Prune(s);
        const bool already = std::any_of(s.stored.begin(), s.stored.end(), [t](const engine::Ref<T>& r) { return r == t; });
        // Stored before it is deactivated because, for a PoolObject, switching off runs OnDisable,
        // which calls Store again; that inner call finds the copy present and adds nothing.
        if (!already) s.stored.emplace_back(t);
        t->gameObject()->SetActive(false);
    }

    T* TakeStored() {
        Prune(*state_);
        auto& stored = state_->stored;
        if (stored.empty()) return nullptr;
        // New copies go in at the back, so the back is the newest and the front the oldest.
        engine::Ref<T> r = state_->isStack ? stored.back() : stored.front();
        if (state_->isStack) {
            stored.pop_back();
        } else {
            stored.pop_front();
        }
        return r.get();
    }

    std::shared_ptr<State> state_;
};
