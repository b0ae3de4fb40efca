#include "core/menu/LevelLoader.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

void LevelLoader::LoadLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= engine::SceneManager::sceneCountInBuildSettings() ||
        !engine::SceneManager::IsRegistered(levelIndex)) {
        engine::Log::Warning("LEVELLOADER LoadLevel Error: invalid scene specified");
        return;
    }
    engine::SceneManager::LoadScene(levelIndex);
}

void LevelLoader::ReloadLevel() { LoadLevel(engine::SceneManager::GetActiveSceneIndex()); }
