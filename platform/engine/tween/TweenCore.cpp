/*
 * Moves tweens and sequences to a point in time and fires the callbacks passed on the way.
 * GotoElapsed is the centre: it checks that the target is alive, handles the delay, captures start
 * values once, works out the loop and local time, then applies the value and reports progress. A
 * sequence does the same for itself, and its ApplyAt passes the time on to its children's
 * GotoElapsed. User callbacks may kill the tween at any point, so killed_ is tested again after
 * they run.
 */
#include "platform/engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace engine::detail {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

float TweenCore::FullDuration() const {
    // With a delay of 0.2 and three loops of 0.5, this gives 1.7.
    const int n = EffectiveLoops();
    if (n < 0) return kInfinity;
    return delay + LoopDuration() * static_cast<float>(n);
}

float TweenCore::Elapsed(bool includeLoops) const {
    const float played = std::max(0.0f, elapsed_ - delay);
    if (includeLoops) return played;
    const float d = LoopDuration();
    // With delay 0.2, loops of 0.5 and elapsed 1.4, 1.2 has been played and two loops are
    // complete, leaving 0.2.
    return std::clamp(played - d * static_cast<float>(completedLoops_), 0.0f, d);
}

float TweenCore::Progress(float local, int loop) const {
    const float d = LoopDuration();
    // A zero duration counts as already at the end, which also avoids dividing by zero.
    float t = d > 0 ? std::clamp(local / d, 0.0f, 1.0f) : 1.0f;
    // Time is reversed before easing, so a backward loop retraces the forward path: a quarter into
    // loop 1 gives the same value as three quarters into loop 0.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    if (curve) return curve->Evaluate(t);
    return EvaluateEase(ease == Ease::Unset ? DefaultEase() : ease, t, overshoot, period);
}

void TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace or destroy the one stored on the tween.
    auto call = callback;
    call();
}

void TweenCore::GotoElapsed(float elapsed) {
    if (killed_) return;
    // This comes before anything calls the getter or setter, which may use a destroyed target.
    if (!IsAlive()) {
        Kill(false, true);
        return;
    }
    elapsed_ = std::max(0.0f, elapsed);
    if (elapsed_ < delay) {
        // Time can move back into the delay, for example in a sequence playing backward; the start
        // value is then restored.
        if (started_) ApplyAt(0, 0);
        finished_ = completeFired_ = false;
        completedLoops_ = 0;
        return;
    }
    if (!started_) {
        started_ = true;
        // Start values are captured only once the delay is over, so they include changes made to
        // the target while it waited.
        OnStartup();
        Fire(onStart);
        if (killed_) return;
    }

    const float d = LoopDuration();
    const int n = EffectiveLoops();
    const float t = elapsed_ - delay;
    int loop = 0;
    float local = 0;
    bool finished = false;
    // Without length there is nothing to loop over, so even an infinite tween finishes at once.
    if (d <= 0) {
        loop = n > 0 ? n - 1 : 0;
        finished = true;
    } else if (n > 0 && t >= d * static_cast<float>(n)) {
        // The end stays in the last loop. With two loops of 0.5 and t = 1.0, the division below
        // would give loop 2 at 0, a loop that does not exist; this gives loop 1 at 0.5.
        loop = n - 1;
        local = d;
        finished = true;
    } else {
        // With t = 1.2 and loops of 0.5, this gives loop 2 at 0.2.
        loop = static_cast<int>(std::floor(t / d));
        local = std::clamp(t - d * static_cast<float>(loop), 0.0f, d);
    }

    const int before = completedLoops_;
    completedLoops_ = finished ? loop + 1 : loop;
    ApplyAt(local, loop);
    if (killed_) return;
    Fire(onUpdate);
    // A long step fires once for each loop it completed, while onUpdate fires once per step.
    // Moving backward fires none, since the count then falls.
    for (int i = before; i < completedLoops_ && !killed_; ++i) Fire(onStepComplete);
    if (killed_) return;
    if (!finished) {
        // Leaving the end arms onComplete again, so a tween replayed by its sequence can report
        // completion once more.
        finished_ = completeFired_ = false;
        return;
    }
    finished_ = true;
    if (completeFired_) return;
    // Set before the callback runs, so a nested or later call at the end does not fire it twice.
    completeFired_ = true;
    Fire(onComplete);
}

void TweenCore::Rewind() {
    elapsed_ = 0;
    finished_ = completeFired_ = false;
    completedLoops_ = 0;
    // A tween that never started has no captured start values to write back.
    if (started_ && !killed_ && IsAlive()) ApplyStart();
}

void TweenCore::Complete() {
    if (killed_ || parent) return;
    if (!IsAlive()) {
        Kill(false, true);
        return;
    }
    // An infinite tween ends with the loop it is in.
    if (EffectiveLoops() < 0) loops = completedLoops_ + 1;
    // The loop count is finite by now: an infinite tween with 3 completed loops was set to 4, so
    // this is a real end time.
    GotoElapsed(FullDuration());
    // A callback may have rewound the tween, which clears finished_ and keeps it alive.
    if (finished_ && !killed_) Kill(false);
}

void TweenCore::Kill(bool complete, bool silent) {
    if (killed_) return;
    if (complete && !silent && !parent) {
        Complete();
        if (killed_) return;
    }
    // Marked before the hooks run, so a Kill from inside onKill returns at once.
    killed_ = true;
    playing_ = false;
    OnKilled(silent);
    if (!silent) Fire(onKill);
}

// ---- SequenceCore ----

float SequenceCore::LoopDuration() const {
    float end = intervalEnd_;
    // Callbacks count as zero length, and intervalEnd_ keeps a trailing gap that no item covers.
    for (const Item& item : items_) end = std::max(end, item.start + (item.tween ? item.tween->FullDuration() : 0.0f));
    return end;
}

bool SequenceCore::CanAdd(const TweenCore* tween) const {
    if (started_ || killed()) {
        Log::Warning("[Tween] A sequence cannot change once it has started.");
        return false;
    }
    // Null stands for a callback or an interval, which need only the sequence check above.
    if (!tween) return true;
    if (tween == this || tween->parent || tween->killed() || tween->started()) {
        Log::Warning("[Tween] Only a fresh tween can be added to a sequence.");
        return false;
    }
    return true;
}

void SequenceCore::Place(Item item) {
    lastStart_ = item.start;
    // upper_bound lands after equal start times, which keeps the order of insertion.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](float t, const Item& i) { return t < i.start; });
    items_.insert(at, std::move(item));
}

void SequenceCore::Shift(float seconds) {
    for (Item& item : items_) item.start += seconds;
    // Moving the interval end as well lets an interval prepended to an empty sequence count
    // towards its length.
    intervalEnd_ += seconds;
    lastStart_ += seconds;
}

bool SequenceCore::Insert(float atTime, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanAdd(tween.get())) return false;
    if (tween->EffectiveLoops() < 0) {
        Log::Warning("[Tween] Infinite loops inside a sequence play once.");
        // An infinite child would make the sequence's own length infinite.
        tween->loops = 1;
    }
    tween->parent = this;
    Place({std::max(0.0f, atTime), tween, {}});
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanAdd(tween.get())) return false;
    // Must precede the shift, which would otherwise move the items to infinity. Prepending 0.3
    // seconds moves items at 0 and 0.5 to 0.3 and 0.8.
    if (tween->EffectiveLoops() < 0) tween->loops = 1;
    Shift(tween->FullDuration());
    tween->parent = this;
    Place({0, tween, {}});
    return true;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CanAdd(nullptr)) return false;
    // With the end at 1.0 and a gap of 0.5, a following Join starts at 1.0 and a following Append
    // at 1.5.
    lastStart_ = LoopDuration();
    intervalEnd_ = lastStart_ + std::max(0.0f, seconds);
    return true;
}

bool SequenceCore::PrependInterval(float seconds) {
    if (!CanAdd(nullptr)) return false;
    Shift(std::max(0.0f, seconds));
    lastStart_ = 0;
    return true;
}

bool SequenceCore::InsertCallback(float atTime, std::function<void()> callback) {
    if (!callback || !CanAdd(nullptr)) return false;
    Place({std::max(0.0f, atTime), nullptr, std::move(callback)});
    return true;
}

void SequenceCore::ApplyAt(float local, int loop) {
    const float d = LoopDuration();
    const float pos = std::clamp(Progress(local, loop) * d, 0.0f, d);
    if (lastLoop_ >= 0 && loop != lastLoop_) {
        const bool wasBackward = loopType == LoopType::Yoyo && lastLoop_ % 2 == 1;
        // The old loop is first played out to its own end, so items between the last position and
        // that end are not skipped.
        Drive(lastPos_, wasBackward ? 0 : d);
        if (killed()) return;
        // A yoyo turns round where it is; the other types start again from the items' start
        // values.
        if (loopType != LoopType::Yoyo) ApplyStart();
    }
    lastLoop_ = loop;
    Drive(lastPos_, pos);
}

void SequenceCore::ApplyStart() {
    // Goes backward so that when several items drive one property, the earliest item's start value
    // is written last and stays.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && it->tween->started()) it->tween->Rewind();
    lastPos_ = -1;
    lastLoop_ = -1;
}

void SequenceCore::OnKilled(bool silent) {
    for (Item& item : items_)
        if (item.tween) item.tween->Kill(false, silent);
}

void SequenceCore::Drive(float from, float to) {
    if (to >= from) DriveForward(from, to);
    else DriveBackward(from, to);
    lastPos_ = to;
}

void SequenceCore::DriveForward(float from, float to) {
    // Items are only added before the start, so the list is stable while callbacks run.
    for (size_t i = 0; i < items_.size() && !killed(); ++i) {
        const Item& item = items_[i];
        if (item.start > to) break;
        if (item.callback) {
            // The start is excluded and the end included, so consecutive steps fire a callback
            // once. The initial -1 lets one at time 0 fire.
            if (item.start > from) Fire(item.callback);
            continue;
        }
        TweenCore& child = *item.tween;
        if (child.killed()) continue;
        const float length = child.FullDuration();
        if (item.start + length < from) continue;
        // An item at 0.5 with length 1 is sent to 0.3 when the sequence reaches 0.8, and to 1 from
        // 1.5 onward.
        const float target = std::clamp(to - item.start, 0.0f, length);
        // Skips children already in place, which would otherwise write their value and fire
        // onUpdate again.
        if (child.started() && child.elapsed() == target) continue;
        child.GotoElapsed(target);
    }
}

void SequenceCore::DriveBackward(float from, float to) {
    for (size_t i = items_.size(); i-- > 0 && !killed();) {
        const Item& item = items_[i];
        if (item.start > from) continue;
        if (item.callback) {
            // The mirror of the forward range: a callback exactly at the turning point has fired
            // on the way there and does not fire again.
            if (item.start >= to && item.start < from) Fire(item.callback);
            continue;
        }
        TweenCore& child = *item.tween;
        // A child that never started has no start value to go back to.
        if (child.killed() || !child.started()) continue;
        const float length = child.FullDuration();
        if (item.start + length < to) continue;
        const float target = std::clamp(to - item.start, 0.0f, length);
        if (child.elapsed() == target) continue;
        child.GotoElapsed(target);
    }
}

}  // namespace engine::detail
