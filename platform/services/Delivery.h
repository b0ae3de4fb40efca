#pragma once
// How a stand-in answers: through the main-thread dispatcher, on a later frame, never inside
// the call. Each stand-in owns one Delivery; answers still queued when it is destroyed
// (Services::Reset) are dropped instead of reaching a dead object.
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/ServiceScript.h"
#include "platform/services/Task.h"

namespace engine::services {

class Delivery {
public:
    Delivery() : alive_(std::make_shared<char>(0)) {}
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // Runs work once `seconds` of unscaled time have passed, and at the earliest on the next frame.
    // Safe to call from any thread.
    void After(double seconds, std::function<void()> work) const;
    void NextFrame(std::function<void()> work) const { After(0, std::move(work)); }

    // Schedules an answer the way the script says: after the script's delay (or usualDelay,
    // or the late delay), or not at all for "never". Returns false for "never".
    bool Answer(const CallScript& call, double usualDelay, std::function<void()> work) const;

    // Answers a task the way the script says: on the later frame, work fills the result or
    // returns the error the task faults with.
    template <typename T, typename Work>
    Task<T> AnswerTask(const CallScript& call, double usualDelay, Work work) const {
        TaskSource<T> source;
        Answer(call, usualDelay, [source, work]() mutable {
            T result{};
            if (std::optional<ServiceError> error = work(result)) source.SetError(std::move(*error));
            else source.SetResult(std::move(result));
        });
        return source.GetTask();
    }

    // Wraps work for someone else to call later (the presenter): it runs only while the owner lives.
    std::function<void()> Guard(std::function<void()> work) const {
        std::weak_ptr<char> alive = alive_;
        return [alive, work = std::move(work)] {
            if (alive.lock() && work) work();
        };
    }

private:
    std::shared_ptr<char> alive_;
};

}  // namespace engine::services
