/*
 * Keeps the table of scene builders and passes load requests to the current engine. Register fills
 * the table, LoadScene and LoadSceneAsync only queue a request, and the engine later comes back
 * through Build to run the builder.
 */
#include "platform/engine/Scene.h"

#include <map>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};
// A function-local static is created on first use, so a scene can be registered during static
// initialisation of another source file.
std::map<int, SceneEntry>& SceneRegistry() {
    static std::map<int, SceneEntry> registry;
    return registry;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    // Registering an index again replaces its name and builder.
    SceneRegistry()[buildIndex] = {std::move(name), std::move(builder)};
}
bool SceneManager::IsRegistered(int buildIndex) { return SceneRegistry().count(buildIndex) > 0; }
void SceneManager::Unregister(int buildIndex) { SceneRegistry().erase(buildIndex); }
std::string SceneManager::NameOf(int buildIndex) {
    auto it = SceneRegistry().find(buildIndex);
    return it == SceneRegistry().end() ? std::string() : it->second.name;
}
void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex, nullptr); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    // The request and the caller share this object, which is how the caller can follow the load.
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().RequestLoad(buildIndex, op);
    return op;
}
void SceneManager::ReloadActive() { LoadScene(GetActiveSceneIndex()); }
int SceneManager::GetActiveSceneIndex() { return Engine::Current().activeSceneIndex(); }
// Counts the entries, so with only indexes 0 and 5 registered it gives 2, not 6.
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(SceneRegistry().size()); }
int SceneManager::AddSceneLoaded(std::function<void(int)> l) { return Engine::Current().AddSceneLoaded(std::move(l)); }
void SceneManager::RemoveSceneLoaded(int id) { Engine::Current().RemoveSceneLoaded(id); }
void SceneManager::Build(int buildIndex) {
    auto it = SceneRegistry().find(buildIndex);
    if (it != SceneRegistry().end() && it->second.builder) it->second.builder();
}

}  // namespace engine
