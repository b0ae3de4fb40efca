#pragma once
// A countdown object with start and completion callbacks, pause, and scaled or real time.
// It runs as a routine on a host behaviour and stops silently when the host is deactivated.
//   auto t = Timer2::Create(this, 3.0f);
//   t->AddCompleteCallback([] { ... }).Start();
#include <functional>
#include <memory>

#include "core/containers/MulticastEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Timer2 : public std::enable_shared_from_this<Timer2> {
public:
    static std::shared_ptr<Timer2> Create(engine::Behaviour* host, float duration, bool useScaledTime = true,
                                          bool startImmediately = false, std::function<void()> startAction = {});

    // No effect while running; otherwise restarts from zero and then raises OnStart.
    Timer2& Start();
    Timer2& AddCompleteCallback(std::function<void()> callback);

    MulticastEvent<> OnStart;
    MulticastEvent<> OnComplete;

    float Duration() const { return duration_; }
    float ElapsedTime() const { return elapsed_; }
    bool IsRunning() const { return running_; }
    // Clearing it ends the run on its next step, without completion.
    void set_IsRunning(bool value) { running_ = value; }
    bool IsCompleted() const { return completed_; }
    bool IsPaused() const { return paused_; }
    void set_IsPaused(bool value) { paused_ = value; }
    bool UseScaledTime() const { return useScaledTime_; }

    float RemainingTime() const { return duration_ - elapsed_; }
    float Progress() const;
    float InverseProgress() const;

    Timer2(engine::Behaviour* host, float duration, bool useScaledTime);

private:
    // Ends a run however its routine ends, also when it dies with a hidden or destroyed host:
    // otherwise the timer would read as running for ever and refuse every later start.
    struct RunEnd {
        Timer2* timer;
        unsigned generation;
        ~RunEnd() {
            if (timer->generation_ == generation) timer->running_ = false;
        }
    };
    static engine::Routine Run(std::shared_ptr<Timer2> self, unsigned generation);

    engine::Ref<engine::Behaviour> host_;
    engine::RoutineHandle routine_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
    bool completed_ = false;
    bool paused_ = false;
    bool useScaledTime_ = true;
    unsigned generation_ = 0;  // a run left over from before a restart ends quietly
};
