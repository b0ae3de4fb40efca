#include "content/scenes/Scenes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace content {

namespace {

// Stands in for the start-up screen until its own scene exists: moves on to the home scene.
class PlaceholderStartup : public engine::Behaviour {
public:
    void Start() override { engine::SceneManager::LoadScene(1); }
};

void Empty(const char* name) { engine::GameObject::Create(name); }

}  // namespace

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::Register(0, "Loading", [] { engine::GameObject::Create("Loading")->AddComponent<PlaceholderStartup>(); });
    SceneManager::Register(1, "Home", [] { Empty("Home"); });
    SceneManager::Register(2, "GamePlay", [] { Empty("GamePlay"); });
    SceneManager::Register(3, "Challenge", [] { Empty("Challenge"); });
    SceneManager::Register(4, "FruitHit", [] { Empty("FruitHit"); });
}

}  // namespace content
