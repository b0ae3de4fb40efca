#pragma once
// The result of an asynchronous stand-in call, shaped like the task objects the cloud SDKs
// hand out: poll it each frame (IsCompleted) or continue from it. Continuations always run
// on the main thread on a later frame, never inside the call that registered or finished them.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Dispatcher.h"

namespace engine::services {

// Which service a failure comes from, so callers can tell e.g. a leaderboard failure
// (with its reason code) from a network or sign-in failure.
enum class ServiceDomain { General, Firebase, RemoteConfig, Ads, Auth, Leaderboard, Update, Network };

struct ServiceError {
    ServiceDomain domain = ServiceDomain::General;
    int code = 0;
    std::string message;
};

class ServiceException : public std::runtime_error {
public:
    explicit ServiceException(ServiceError error) : std::runtime_error(error.message), error_(std::move(error)) {}
    const ServiceError& error() const { return error_; }

private:
    ServiceError error_;
};

struct Unit {};

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <typename T>
class TaskSource;

template <typename T = Unit>
class Task {
public:
    using Continuation = std::function<void(const Task&)>;

    Task() : state_(std::make_shared<State>()) {}

    TaskStatus Status() const { return state_->status; }
    // True once the task has finished in any way (succeeded, faulted or canceled).
    bool IsCompleted() const { return state_->status != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return state_->status == TaskStatus::Succeeded; }
    bool IsFaulted() const { return state_->status == TaskStatus::Faulted; }
    bool IsCanceled() const { return state_->status == TaskStatus::Canceled; }

    // The value of a succeeded task; any other state throws the task's error.
    const T& Result() const {
        if (state_->status != TaskStatus::Succeeded || !state_->result) {
            ServiceError e = state_->error;
            if (state_->status == TaskStatus::Pending) e.message = "the task has not finished";
            throw ServiceException(e);
        }
        return *state_->result;
    }
    const ServiceError& Error() const { return state_->error; }

    void ContinueWith(Continuation next) const {
        if (!IsCompleted()) {
            state_->continuations.push_back(std::move(next));
            return;
        }
        Task self = *this;
        MainThread().Post([self, next = std::move(next)] { next(self); });
    }

private:
    friend class TaskSource<T>;
    struct State {
        TaskStatus status = TaskStatus::Pending;
        std::optional<T> result;
        ServiceError error;
        std::vector<Continuation> continuations;
    };

    void Finish() const {
        auto pending = std::move(state_->continuations);
        state_->continuations.clear();
        for (auto& next : pending) {
            Task self = *this;
            MainThread().Post([self, next = std::move(next)] { next(self); });
        }
    }

    std::shared_ptr<State> state_;
};

// The producing side; main thread only. Each setter returns false when the task had already finished.
template <typename T = Unit>
class TaskSource {
public:
    Task<T> GetTask() const { return task_; }

    bool SetResult(T value) const {
        if (task_.IsCompleted()) return false;
        task_.state_->result = std::move(value);
        task_.state_->status = TaskStatus::Succeeded;
        task_.Finish();
        return true;
    }
    bool SetError(ServiceError error) const {
        if (task_.IsCompleted()) return false;
        task_.state_->error = std::move(error);
        task_.state_->status = TaskStatus::Faulted;
        task_.Finish();
        return true;
    }
    bool SetCanceled() const {
        if (task_.IsCompleted()) return false;
        task_.state_->error.message = "canceled";
        task_.state_->status = TaskStatus::Canceled;
        task_.Finish();
        return true;
    }

private:
    Task<T> task_;
};

}  // namespace engine::services
