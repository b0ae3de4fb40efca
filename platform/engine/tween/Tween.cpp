/*
 * Turns calls on weak handles into changes of the shared TweenCore. Settings go through Edit,
 * which locks the weak pointer, runs the lambda if the tween still exists and returns the handle
 * for chaining. Control calls and queries lock the core themselves, so it stays alive until the
 * call returns even if a callback drops its last other owner. The Sequence methods cast that core
 * to SequenceCore and leave placement and refusal to it.
 */
#include "platform/engine/tween/Tween.h"

#include <limits>

#include "platform/engine/tween/TweenCore.h"

namespace engine {

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    // The curve is cleared because Progress prefers a curve to the ease, so one left from an
    // earlier call would hide the new ease.
    return Edit([&](detail::TweenCore& c) {
        c.ease = ease;
        c.curve.reset();
    });
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot, float period) {
    return Edit([&](detail::TweenCore& c) {
        c.ease = ease;
        c.curve.reset();
        c.overshoot = overshoot;
        c.period = period;
    });
}

template <class Self>
Self& TweenHandle<Self>::SetEase(AnimationCurve curve) {
    // Progress evaluates the curve whenever one is set, so the ease value stored here only marks
    // the tween as custom.
    return Edit([&](detail::TweenCore& c) {
        c.ease = Ease::INTERNAL_Custom;
        c.curve = std::make_shared<const AnimationCurve>(std::move(curve));
    });
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    return Edit([&](detail::TweenCore& c) {
        // Time is measured as elapsed minus delay, so changing the delay after the start would
        // make the value jump. Negative delays become 0.
        if (!c.started()) c.delay = std::max(0.0f, seconds);
    });
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    // The raw count is stored; EffectiveLoops turns 0 into 1 and any negative count into -1 when
    // it is read.
    return Edit([&](detail::TweenCore& c) {
        c.loops = loops;
        c.loopType = type;
    });
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
    return Edit([&](detail::TweenCore& c) { c.unscaled = unscaledTime; });
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    // The flag is read when the end values are worked out, at startup or in From, so setting it
    // later has no effect on them.
    return Edit([&](detail::TweenCore& c) { c.relative = relative; });
}

template <class Self>
Self& TweenHandle<Self>::From() {
    return Edit([](detail::TweenCore& c) { c.From(); });
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* key, std::function<bool()> alive) {
    // Both fields are replaced together: leaving out alive removes an earlier check, and the tween
    // then counts as alive.
    return Edit([&](detail::TweenCore& c) {
        c.target = key;
        c.alive = std::move(alive);
    });
}

template <class Self>
Self& TweenHandle<Self>::SetId(int id) {
    // The flag is needed because 0 is a valid id. The string id is separate and stays as it was.
    return Edit([&](detail::TweenCore& c) {
        c.hasIntId = true;
        c.intId = id;
    });
}

template <class Self>
Self& TweenHandle<Self>::SetId(std::string id) {
    return Edit([&](detail::TweenCore& c) { c.stringId = std::move(id); });
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    // Like the other callback setters, this replaces the previous callback instead of adding to
    // it.
    return Edit([&](detail::TweenCore& c) { c.onStart = std::move(callback); });
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    return Edit([&](detail::TweenCore& c) { c.onUpdate = std::move(callback); });
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    return Edit([&](detail::TweenCore& c) { c.onStepComplete = std::move(callback); });
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    return Edit([&](detail::TweenCore& c) { c.onComplete = std::move(callback); });
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    return Edit([&](detail::TweenCore& c) { c.onKill = std::move(callback); });
}

template <class Self>
void TweenHandle<Self>::Pause() {
    if (auto c = core(); c && !c->parent) c->SetPlaying(false);
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (auto c = core(); c && !c->parent && !c->killed()) c->SetPlaying(true);
}

template <class Self>
void TweenHandle<Self>::Restart() {
    auto c = core();
    if (!c || c->parent || c->killed()) return;
    // Rewind keeps the tween marked as started, so the start values captured the first time are
    // reused and OnStart does not fire again.
    c->Rewind();
    c->SetPlaying(true);
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (auto c = core()) c->Complete();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (auto c = core()) c->Kill(complete);
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    auto c = core();
    return c && !c->killed();
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto c = core();
    return c && !c->killed() && c->playing();
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    auto c = core();
    return c ? c->Elapsed(includeLoops) : 0.0f;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    auto c = core();
    if (!c) return 0;
    if (!includeLoops) return c->LoopDuration();
    // With 0.5 second loops, 3 loops give 1.5, 0 loops give 0.5 and -1 gives infinity.
    const int n = c->EffectiveLoops();
    return n < 0 ? std::numeric_limits<float>::infinity() : c->LoopDuration() * static_cast<float>(n);
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    auto c = core();
    return c ? c->completedLoops() : 0;
}

template <class Self>
float TweenHandle<Self>::Delay() const {
    auto c = core();
    return c ? c->delay : 0.0f;
}

// The member templates are defined in this source file, so both handle types must be instantiated
// here for other sources to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

// ---- Sequence ----

namespace {
// The cast is unchecked: a Sequence handle must only ever be built around a SequenceCore.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // An expired tween handle yields null, which the core refuses. The bool result is dropped, so
    // a refused item leaves the chain usable.
    if (auto c = core()) AsSequence(c)->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto c = core()) AsSequence(c)->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto c = core()) AsSequence(c)->Insert(atTime, tween.core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto c = core()) AsSequence(c)->Prepend(tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto c = core()) AsSequence(c)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto c = core()) AsSequence(c)->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The callback goes at the current end and adds no length, so two appended in a row share one
    // time and fire in the order added.
    if (auto c = core()) AsSequence(c)->InsertCallback(c->LoopDuration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto c = core()) AsSequence(c)->InsertCallback(atTime, std::move(callback));
    return *this;
}

}  // namespace engine
