#pragma once
// Drives the running engine's tweens once per frame, after Update.
#include "platform/engine/Engine.h"
#include "platform/engine/tween/TweenManager.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    void Update(float dt, float unscaledDt) override { manager_.Update(dt, unscaledDt); }
    TweenManager& manager() { return manager_; }

private:
    TweenManager manager_;
};

void InstallTweens(Engine& engine);
// The running engine's tweens; installs them on first use.
TweenManager& Tweens();

}  // namespace engine
