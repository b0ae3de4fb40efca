/*
 * Steps the engine's tweens and holds them as shared pointers in two lists. The factory calls
 * build a core, store it and return a handle to it; the core goes to active_, or to pending_ while
 * Update is running, and Update merges the two once its pass is over. The kill and query calls
 * share one walk over both lists, which skips cores that are already killed or have a parent, so a
 * core that has joined a sequence is left to that sequence.
 */
#include "platform/engine/tween/TweenManager.h"

#include <algorithm>

#include "platform/engine/tween/PunchShake.h"
#include "platform/engine/tween/TweenCore.h"

namespace engine {

TweenManager::~TweenManager() {
    // Nothing may run while the engine is torn down: drop every tween without callbacks.
    for (auto& t : active_) t->Kill(false, true);
    for (auto& t : pending_) t->Kill(false, true);
}

// The handle is made first because the core pointer is moved into the list on the next line.
// CreateSequence repeats these steps itself, since it returns a Sequence and not a Tween.
Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    Tween handle(core);
    (updating_ ? pending_ : active_).push_back(std::move(core));
    return handle;
}

template <class T>
Tween TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    // The body is visible only in this file, so callers elsewhere link against the explicit
    // instantiations below. A new value type has to be added here, there and to the extern
    // declarations in the header.
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                  std::is_same_v<T, Color>);
    return Add(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), endValue,
                                                       std::max(0.0f, duration)));
}

template Tween TweenManager::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween TweenManager::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween TweenManager::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween TweenManager::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                          float duration, int vibrato, float elasticity) {
    // Captured by value, because the tween calls the shape long after this function has returned.
    auto shape = [=](float t) { return PunchOffset(punch, t, vibrato, elasticity); };
    return Add(std::make_shared<detail::OffsetTween>(std::move(getter), std::move(setter), shape,
                                                     std::max(0.0f, duration)));
}

Tween TweenManager::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                          Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto path = std::make_shared<const ShakePath>(duration, strength, vibrato, randomness, fadeOut);
    // Capturing a shared pointer lets every copy of the lambda read the same path, which is built
    // once.
    auto shape = [path](float t) { return path->Evaluate(t); };
    return Add(std::make_shared<detail::OffsetTween>(std::move(getter), std::move(setter), shape,
                                                     std::max(0.0f, duration)));
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    // The whole wait is in the delay; the tween itself has zero length.
    return Add(std::make_shared<detail::EmptyTween>(0.0f))
        .SetDelay(delay)
        .SetUpdate(unscaledTime)
        .OnComplete(std::move(callback));
}

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Sequence handle(core);
    (updating_ ? pending_ : active_).push_back(std::move(core));
    return handle;
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // Negative deltas count as zero, so the clock cannot run a tween backwards.
    scaledDt = std::max(0.0f, scaledDt);
    unscaledDt = std::max(0.0f, unscaledDt);
    updating_ = true;
    // Indexing, not iterators: new tweens go to pending_, so active_ does not move.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> t = active_[i];  // alive through its callbacks
        // Tested at each step and not up front, because the callback of an earlier tween in this
        // same pass may have killed this one or put it in a sequence.
        if (t->killed() || t->parent) continue;
        if (!t->IsAlive()) {
            t->Kill(false, true);
            continue;
        }
        if (!t->playing()) continue;
        // Each tween picks its own clock: with deltas of 0 and 0.016, only the unscaled ones move.
        t->Advance(t->unscaled ? unscaledDt : scaledDt);
        // The callbacks run by Advance may have killed the tween already, hence the second test.
        if (t->finished() && !t->killed()) t->Kill(false);
    }
    updating_ = false;
    // Erasing waits for the end of the pass, since the loop above relies on stable indexes.
    std::erase_if(active_, [](const auto& t) { return t->killed() || t->parent; });
    for (auto& t : pending_)
        if (!t->killed() && !t->parent) active_.push_back(std::move(t));
    pending_.clear();
}

// f runs while the lists are being iterated, so it must not add tweens: a push_back could
// invalidate the iterators.
template <class F>
void TweenManager::ForEachLive(F&& f) const {
    for (const auto* list : {&active_, &pending_})
        for (const auto& t : *list)
            if (!t->killed() && !t->parent) f(t);
}

int TweenManager::KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete) {
    // Collected first: completing may run callbacks that add or kill tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> hit;
    ForEachLive([&](const std::shared_ptr<detail::TweenCore>& t) {
        if (match(*t)) hit.push_back(t);
    });
    int killed = 0;
    for (auto& t : hit) {
        // A callback of an earlier kill may have reached this one. If the first of two matches
        // kills the second on completing, the result is 1.
        if (t->killed()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

int TweenManager::Kill(const void* target, bool complete) {
    // A null target matches nothing, instead of every tween whose own target is null.
    if (!target) return 0;
    return KillWhere([target](const detail::TweenCore& t) { return t.target == target; }, complete);
}

int TweenManager::KillById(int id, bool complete) {
    return KillWhere([id](const detail::TweenCore& t) { return t.hasIntId && t.intId == id; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    // Tweens without a string id are ruled out first, so an empty id kills nothing.
    return KillWhere([id](const detail::TweenCore& t) { return !t.stringId.empty() && t.stringId == id; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
    bool found = false;
    ForEachLive([&](const std::shared_ptr<detail::TweenCore>& t) { found = found || (target && t->target == target); });
    return found;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    ForEachLive([&](const std::shared_ptr<detail::TweenCore>&) { ++n; });
    return n;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    ForEachLive([&](const std::shared_ptr<detail::TweenCore>& t) { n += t->playing() ? 1 : 0; });
    return n;
}

}  // namespace engine
