/*
 * Both entry points end in one scene load by build index, so a restart passes the same range and
 * registration checks as any other load.
 */
#include "core/menu/LevelLoader.h"

#include "core/Contract.h"
#include "platform/engine/Scene.h"

void LevelLoader::LoadLevel(int levelIndex) {
    TV_FAIL_IF(levelIndex < 0 || levelIndex >= engine::SceneManager::sceneCountInBuildSettings() ||
                   !engine::SceneManager::IsRegistered(levelIndex),
               "LEVELLOADER LoadLevel Error: invalid scene specified");
    engine::SceneManager::LoadScene(levelIndex);
}

void LevelLoader::ReloadLevel() { LoadLevel(engine::SceneManager::GetActiveSceneIndex()); }
