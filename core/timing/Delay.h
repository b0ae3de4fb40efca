#pragma once
// Runs a callback after some seconds, some frames, or once a condition holds. The wait is a
// routine on the host behaviour: deactivating or destroying the host drops the callback.
// Calls chain: Delay::Create(this).Wait(0.2f, [] { ... });
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Delay {
public:
    static Delay Create(engine::Behaviour* host);

    // Scaled time by default; real time keeps running while the game's time scale is 0.
    Delay& Wait(float duration, std::function<void()> callback, bool useScaledTime = true);
    // With frameCount 0 or less the callback runs at once, inside this call.
    Delay& WaitFrames(int frameCount, std::function<void()> callback);
    // The condition is first tested on the next frame.
    Delay& WaitUntil(std::function<bool()> condition, std::function<void()> callback);
    // Stops the last wait this Delay started; earlier ones keep running.
    Delay& CancelDelay();

    engine::RoutineHandle lastRoutine() const { return last_; }

private:
    explicit Delay(engine::Behaviour* host) : host_(host) {}
    Delay& Start(engine::Routine routine);

    engine::Ref<engine::Behaviour> host_;
    engine::RoutineHandle last_;
};
