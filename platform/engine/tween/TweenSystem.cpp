/*
 * Fetches the engine's tween system through EnsureSystem, either to install it or to reach its
 * manager.
 */
#include "platform/engine/tween/TweenSystem.h"

namespace engine {

void InstallTweens(Engine& engine) { engine.EnsureSystem<TweenSystem>(); }

TweenManager& Tweens() { return Engine::Current().EnsureSystem<TweenSystem>().manager(); }

}  // namespace engine
