/*
 * Defines the state and time stepping shared by all tweens, and the kinds built on it. A caller
 * feeds time to Advance, which goes through GotoElapsed to OnStartup once and then to ApplyAt with
 * a local time and loop index. Subclasses supply the loop length and what to apply; they call
 * Progress for the eased position. SequenceCore is itself a tween whose ApplyAt drives its
 * children, so sequences can be nested.
 */
#pragma once
// Internal to the tween engine: the state machine behind a Tween handle.
// Time model: elapsed runs from 0 over the delay, then over loops x loop duration.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/Tween.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings, written through the handles.
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    // Takes precedence over ease when set.
    std::shared_ptr<const AnimationCurve> curve;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    const void* target = nullptr;
    // Empty means the target is taken to be alive.
    std::function<bool()> alive;
    bool hasIntId = false;
    int intId = 0;
    std::string stringId;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // A plain pointer because the sequence owns its children through shared pointers. While it is
    // set, Complete does nothing and Kill does not complete first.
    TweenCore* parent = nullptr;  // the sequence driving this tween

    virtual float LoopDuration() const = 0;
    // Does nothing by default; ValueTween is the kind that overrides it.
    virtual void From() {}

    int EffectiveLoops() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
    float FullDuration() const;  // delay included; infinity for infinite loops
    float Elapsed(bool includeLoops) const;

    // Does not look at playing_, so the caller must leave out paused tweens.
    void Advance(float dt) { GotoElapsed(elapsed_ + dt); }
    void GotoElapsed(float elapsed);
    void Rewind();  // back to elapsed 0 and the start values, without callbacks
    void Complete();
    void Kill(bool complete, bool silent = false);
    bool IsAlive() const { return !alive || alive(); }

    bool killed() const { return killed_; }
    bool playing() const { return playing_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    int completedLoops() const { return completedLoops_; }
    float elapsed() const { return elapsed_; }
    void SetPlaying(bool playing) { playing_ = playing; }

protected:
    // Runs once, after the delay and before onStart, to capture start values.
    virtual void OnStartup() {}
    // local is the time within the loop, from 0 to LoopDuration; loop counts from 0.
    virtual void ApplyAt(float local, int loop) = 0;
    virtual void ApplyStart() { ApplyAt(0, 0); }
    // Runs after killed_ is set and before the tween's own onKill.
    virtual void OnKilled(bool silent) {}
    virtual Ease DefaultEase() const { return Ease::OutQuad; }
    // Eased progress of one loop, reversed on the backward loops of a yoyo.
    float Progress(float local, int loop) const;
    static void Fire(const std::function<void()>& callback);

    // Includes the delay and is not capped at the full duration.
    float elapsed_ = 0;
    // Stays true after a rewind, so start values are captured once in a tween's life.
    bool started_ = false;

private:
    bool finished_ = false;
    bool completeFired_ = false;
    bool killed_ = false;
    // Tweens run from creation, without a call to Play.
    bool playing_ = true;
    int completedLoops_ = 0;
};

// These overloads let ValueTween use one formula for all its value types. Colours are combined by
// component, alpha included, without clamping.
inline float Plus(float a, float b) { return a + b; }
inline Vector2 Plus(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Plus(Vector3 a, Vector3 b) { return a + b; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Minus(float a, float b) { return a - b; }
inline Vector2 Minus(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 Minus(Vector3 a, Vector3 b) { return a - b; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Times(float a, float s) { return a * s; }
inline Vector2 Times(Vector2 a, float s) { return a * s; }
inline Vector3 Times(Vector3 a, float s) { return a * s; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// A getter/setter pair driven from a start value to an end value. The value is not
// wrapped, so an angle goes past 360.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue), duration_(duration) {}

    float LoopDuration() const override { return duration_; }

    void From() override {
        // A second call would read the value this one has already written and lose the original,
        // so it is refused.
        if (started_ || fromApplied_ || !IsAlive()) return;
        end_ = getter_();
        // With a current value of 10 and a given value of 5, the tween runs from 5 to 10, or from
        // 15 to 10 when relative.
        start_ = relative ? Plus(end_, endValue_) : endValue_;
        fromApplied_ = true;
        setter_(start_);
    }

protected:
    void OnStartup() override {
        // From has already fixed both ends, and the getter would now return the start value.
        if (fromApplied_) return;
        start_ = getter_();
        end_ = relative ? Plus(start_, endValue_) : endValue_;
    }

    void ApplyAt(float local, int loop) override {
        const T change = Minus(end_, start_);
        T base = start_;
        // Each loop begins where the last one ended: from 0 to 10, halfway through loop 2 with
        // linear easing gives 20 + 5 = 25.
        if (loopType == LoopType::Incremental) base = Plus(base, Times(change, static_cast<float>(loop)));
        // Progress may leave the range 0 to 1 with an overshooting ease, and the value then goes
        // past its ends.
        setter_(Plus(base, Times(change, Progress(local, loop))));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    // As given by the caller; end_ holds the resolved target.
    T endValue_;
    T start_{};
    T end_{};
    float duration_;
    bool fromApplied_ = false;
};

// Start value plus an offset shaped over eased time (punch, shake).
class OffsetTween final : public TweenCore {
public:
    OffsetTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                std::function<Vector3(float)> offset, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), offset_(std::move(offset)), duration_(duration) {}

    float LoopDuration() const override { return duration_; }

protected:
    void OnStartup() override { start_ = getter_(); }
    // The offset is added to the captured start each time, so it never accumulates from step to
    // step.
    void ApplyAt(float local, int loop) override { setter_(start_ + offset_(Progress(local, loop))); }
    // The offset function has its own shape, so time is passed to it evenly by default.
    Ease DefaultEase() const override { return Ease::Linear; }

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::function<Vector3(float)> offset_;
    Vector3 start_;
    float duration_;
};

// Nothing to drive: a delayed call is an empty tween that only completes.
class EmptyTween final : public TweenCore {
public:
    explicit EmptyTween(float duration) : duration_(duration) {}
    float LoopDuration() const override { return duration_; }

protected:
    void ApplyAt(float, int) override {}
    Ease DefaultEase() const override { return Ease::Linear; }

private:
    float duration_;
};

// A timeline of child tweens and callbacks that is filled before it starts. It remembers the last
// position and loop so that each step covers the stretch in between, forward or backward.
class SequenceCore final : public TweenCore {
public:
    float LoopDuration() const override;

    bool Insert(float atTime, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(LoopDuration(), tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool InsertCallback(float atTime, std::function<void()> callback);

protected:
    void ApplyAt(float local, int loop) override;
    void ApplyStart() override;
    void OnKilled(bool silent) override;
    // Any other ease bends the timeline itself and so changes the pace of the children.
    Ease DefaultEase() const override { return Ease::Linear; }

private:
    // Holds either a tween or a callback. Driving code tests the callback first and otherwise uses
    // the tween without a null check.
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };

    bool CanAdd(const TweenCore* tween) const;
    void Place(Item item);
    void Shift(float seconds);
    void Drive(float from, float to);
    void DriveForward(float from, float to);
    void DriveBackward(float from, float to);

    std::vector<Item> items_;  // by start time, insertion order among equals
    // End of the last interval, and the least length the sequence can have.
    float intervalEnd_ = 0;
    // Where Join puts its tween; updated by each successful addition.
    float lastStart_ = 0;
    float lastPos_ = -1;  // -1: before the start, so items at time 0 are reached
    // -1 means no loop has been applied yet, so the first step does not count as a change of loop.
    int lastLoop_ = -1;
};

}  // namespace engine::detail
