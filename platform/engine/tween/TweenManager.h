#pragma once
// Runs every tween of one engine. The frame loop calls Update once per frame; tweens never
// run on their own. Everything here is main-thread only.
//
// Callbacks may create, kill or complete any tween (their own included) during Update:
// kills take effect at once, tweens created during Update get their first step on the
// next Update.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // T: float, Vector2, Vector3 or Color. The start value is read when the tween starts
    // (after its delay). Default ease OutQuad.
    template <class T>
    Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
             T endValue, float duration);
    Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                int vibrato = 10, float elasticity = 1);
    Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
                int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Calls callback after delay seconds (an empty tween: OnComplete is the callback).
    Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);
    Sequence CreateSequence();

    void Update(float scaledDt, float unscaledDt);

    // Each returns how many top-level tweens it killed. complete: jump them to their end
    // first (firing OnComplete). Tweens inside sequences follow their sequence.
    int KillAll(bool complete = false);
    int Kill(const void* target, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);

    bool IsTweening(const void* target) const;
    int ActiveCount() const;   // top-level tweens not killed (paused ones included)
    int PlayingCount() const;  // of which not paused

private:
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    int KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete);
    template <class F>
    void ForEachLive(F&& f) const;

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;  // created during Update
    bool updating_ = false;
};

extern template Tween TweenManager::To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween TweenManager::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
extern template Tween TweenManager::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
extern template Tween TweenManager::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace engine
