#pragma once
// Handles to running tweens. A handle is weak: it never keeps a tween alive, and every call
// on a handle whose tween was killed or completed is a no-op (queries read "inactive").
// Tweens are created by TweenManager; settings are chained on the handle:
//   manager.To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
class TweenCore;
}

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshoot, float period = 0);
    Self& SetEase(AnimationCurve curve);
    Self& SetDelay(float seconds);
    // loops: -1 (any negative) = infinite; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: driven by unscaled time (runs while the game is paused). Ignored inside sequences.
    Self& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value (captured when the tween starts).
    Self& SetRelative(bool relative = true);
    // Turns a "to" tween into a "from" tween: the target jumps to the given value now and
    // tweens back to the value it had. Call after SetRelative when combining them.
    Self& From();
    // Target key for TweenManager::Kill(target); alive(), when given, is asked before every
    // step: once it reads false the tween is killed without any callback.
    Self& SetTarget(const void* key, std::function<bool()> alive = {});
    Self& SetId(int id);
    Self& SetId(std::string id);
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);  // end of every loop
    Self& OnComplete(std::function<void()> callback);      // once, at the end of the last loop
    Self& OnKill(std::function<void()> callback);          // when removed (after OnComplete too)

    // Control calls act on top-level tweens only; a tween inside a sequence is driven by it.
    void Pause();
    void Play();
    void Restart();  // back to the start values, delay included
    // Jumps to the end (an infinite tween: the end of its current loop), fires what it
    // passes and OnComplete, then kills.
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the delay ended; includeLoops false: within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for infinite loops). Delay not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;
    explicit operator bool() const { return IsActive(); }

    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    // Applies edit to the tween when it still exists; instantiated in Tween.cpp only.
    template <class F>
    Self& Edit(F&& edit) {
        if (auto c = core()) edit(*c);
        return self();
    }
    std::weak_ptr<detail::TweenCore> core_;
};

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

// A timeline of tweens and callbacks. Items are added before the sequence first updates;
// later additions are refused with a warning. A tween added to a sequence leaves the
// manager's own list and is driven by the sequence (its SetUpdate and infinite loops are
// ignored; its delay and finite loops count).
class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;
    operator Tween() const { return Tween(core_); }

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);  // at the start of the last item added
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace engine
