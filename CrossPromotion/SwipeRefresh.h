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
}  // namespace engine

class SwipeRefresh : public engine::Behaviour {
public:
    static constexpr float kRefreshSeconds = 1;
    static constexpr float kSpinDegreesPerSecond = 180;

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

private:
    static inline engine::Ref<SwipeRefresh> instance_;
    Timer _timer;
};
