#pragma once
// A smoothed frames-per-second label, shown only while the ad layer's test mode is on.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

class FPSCounterManager : public Singleton<FPSCounterManager> {
public:
    bool isShowFPS = false;
    engine::Ref<engine::Text> fpsText;

    // Lives in the canvas of the scene that shows it, so it is not kept across loads.
    FPSCounterManager() { withDoNotDestroy = false; }

    void Awake() override;
    void Update() override;

    float smoothedFrameTime() const { return _deltaTime; }
    // "60 FPS" for a frame time of 1/60 s; empty for a frame time that is not positive.
    static std::string Label(float frameTime);

private:
    float _deltaTime = 0;
};
