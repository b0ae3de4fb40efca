/*
 * Connects each game scene's index and name to the function that builds its contents. Registering
 * builds nothing by itself: the builders are wrapped in lambdas for the scene manager to call, so
 * this has to run before a scene is loaded.
 */
#include "content/scenes/Scenes.h"

#include "core/GameConstants.h"
#include "content/scenes/ChallengeScene.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/FruitScene.h"
#include "content/scenes/WaveScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace content {

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::Register(GameScene::Startup, "Loading", [] { BuildStartupScene(); });
    SceneManager::Register(GameScene::Home, "Home", [] { BuildHomeScene(); });
    SceneManager::Register(GameScene::Wave, "GamePlay", [] { BuildWaveScene(); });
    SceneManager::Register(GameScene::Challenge, "Challenge", [] { BuildChallengeScene(); });
    SceneManager::Register(GameScene::Fruit, "FruitHit", [] { BuildFruitScene(); });
}

}  // namespace content
