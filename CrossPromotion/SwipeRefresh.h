#pragma once
// The pull-to-refresh spinner of the more-games screens: shown while the list is pulled
// down past its top, turning with the pull, and spinning for a second once released.
#include <functional>

#include "core/timing/Timer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

class SwipeRefresh : public engine::Behaviour {
public:
    static constexpr float kRefreshSeconds = 1;
    static constexpr float kSpinDegreesPerSecond = 180;
    static constexpr float kShowAbove = 1.01f;
    static constexpr float kPullTurn = 60;

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::RectTransform> image;
    bool isRefreshing = false;

    static SwipeRefresh* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void StartRefresh(std::function<void()> done);
    void ShowLoading(bool shown);
    void ShowLoading(float y, bool shown);
    void UpdateRotation(float value);

    // A screen's pull: while view is pulled down past its top the spinner shows belowContent
    // under the content's top and turns; otherwise it hides unless a refresh runs.
    void FollowPull(engine::ScrollRect* view, float belowContent, bool refreshing);
    // In a frame the pointer was released with view pulled past refreshAbove: starts the
    // refresh (done at its end) and answers true.
    bool ReleasePull(engine::ScrollRect* view, float refreshAbove, std::function<void()> done);

private:
    static inline engine::Ref<SwipeRefresh> instance_;
    Timer _timer;
};
