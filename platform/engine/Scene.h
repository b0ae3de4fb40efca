#pragma once
// Scenes by build index, each made by a registered builder.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);
    // Removes a scene a test registered for itself, so the build's scene count stays true.
    static void Unregister(int buildIndex);
    static std::string NameOf(int buildIndex);
    // Runs a registered scene's builder; the engine calls it while it loads that scene.
    static void Build(int buildIndex);

    // Both replace the active scene at the end of the frame.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static void ReloadActive();
    static int GetActiveSceneIndex();
    static int sceneCountInBuildSettings();

    // Raised once a scene's objects are created and awake, before their Start.
    static int AddSceneLoaded(std::function<void(int)> listener);
    static void RemoveSceneLoaded(int id);
};

}  // namespace engine
