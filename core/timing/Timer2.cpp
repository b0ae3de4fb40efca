/*
 * Accumulates elapsed time in a coroutine on the host until it reaches the duration, then raises
 * OnComplete. Start resets the state and launches Run, which checks running_ and generation_ each
 * frame to learn whether it is still the current run. The routine holds a shared pointer, so the
 * timer outlives callers that drop theirs.
 */
#include "core/timing/Timer2.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

Timer2::Timer2(engine::Behaviour* host, float duration, bool useScaledTime)
    : host_(host), duration_(duration), useScaledTime_(useScaledTime) {}

std::shared_ptr<Timer2> Timer2::Create(engine::Behaviour* host, float duration, bool useScaledTime,
                                       bool startImmediately, std::function<void()> startAction) {
    // Start calls shared_from_this, which needs the object to be owned by a shared_ptr already.
    auto timer = std::make_shared<Timer2>(host, duration, useScaledTime);
    if (startAction) timer->OnStart.Add(nullptr, std::move(startAction));
    if (startImmediately) timer->Start();
    return timer;
}

Timer2& Timer2::Start() {
    if (running_) return *this;
    paused_ = false;
    elapsed_ = 0;
    completed_ = false;
    if (!host_) {
        engine::Log::Warning("[Timer2] The host of the timer is gone; it does not start.");
        return *this;
    }
    running_ = true;
    // If IsRunning was cleared and Start comes before the old routine's next step, running_ is
    // true again; the new number still makes the old loop end.
    routine_ = host_->StartCoroutine(Run(shared_from_this(), ++generation_));
    OnStart.Raise();
    return *this;
}

Timer2& Timer2::AddCompleteCallback(std::function<void()> callback) {
    OnComplete.Add(nullptr, std::move(callback));
    return *this;
}

float Timer2::Progress() const {
    // A duration of 0 or less counts as finished, which also avoids the division.
    if (duration_ <= 0) return 1.0f;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

float Timer2::InverseProgress() const {
    if (duration_ <= 0) return 0.0f;
    return std::clamp((duration_ - elapsed_) / duration_, 0.0f, 1.0f);
}

engine::Routine Timer2::Run(std::shared_ptr<Timer2> self, unsigned generation) {
    // Locals of a coroutine are destroyed before its parameters, so the raw pointer in end stays
    // valid through self.
    const RunEnd end{self.get(), generation};
    while (self->running_ && self->generation_ == generation) {
        // While paused the loop keeps polling each frame but adds no time.
        if (!self->paused_) {
            self->elapsed_ += self->useScaledTime_ ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
            if (self->elapsed_ >= self->duration_) {
                self->completed_ = true;
                self->OnComplete.Raise();
                self->running_ = false;
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}
