#pragma once
// Waits on a service answer inside a routine, for at most a time-out of real time, so a
// service that never answers cannot leave a flow (or the screen that waits on it) hanging.
#include <functional>
#include <utility>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/services/Task.h"

namespace service_wait {

// Seconds a flow waits for any one answer of a service before it gives up.
inline constexpr double kAnswerTimeout = 15.0;

inline engine::WaitSpec UntilAnswered(std::function<bool()> answered, double timeout = kAnswerTimeout) {
    const double deadline = engine::Time::unscaledTimeAsDouble() + timeout;
    return engine::Until([answered = std::move(answered), deadline] {
        return answered() || engine::Time::unscaledTimeAsDouble() >= deadline;
    });
}

// Until the stand-in's task has finished, or the time-out.
template <typename T>
engine::WaitSpec UntilDone(const engine::services::Task<T>& task) {
    return UntilAnswered([task] { return task.IsCompleted(); });
}

}  // namespace service_wait
