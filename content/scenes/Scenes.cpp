#include "content/scenes/Scenes.h"

#include "content/scenes/SceneBuilders.h"
#include "content/scenes/WaveScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace content {

namespace {

void Empty(const char* name) { engine::GameObject::Create(name); }

}  // namespace

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::Register(0, "Loading", [] { BuildStartupScene(); });
    SceneManager::Register(1, "Home", [] { BuildHomeScene(); });
    SceneManager::Register(2, "GamePlay", [] { BuildWaveScene(); });
    SceneManager::Register(3, "Challenge", [] { Empty("Challenge"); });
    SceneManager::Register(4, "FruitHit", [] { Empty("FruitHit"); });
}

}  // namespace content
