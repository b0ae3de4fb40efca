#include "platform/engine/tween/TweenSystem.h"

namespace engine {

void InstallTweens(Engine& engine) {
    if (!engine.GetSystem<TweenSystem>()) engine.AddSystem(std::make_shared<TweenSystem>());
}

TweenManager& Tweens() {
    Engine& engine = Engine::Current();
    InstallTweens(engine);
    return engine.GetSystem<TweenSystem>()->manager();
}

}  // namespace engine
