#pragma once
// Small helpers the gameplay classes share: sounds, fades and the running state.
#include "core/sound/SoundController.h"

#include <string>

#include "platform/engine/Prefab.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class GameManager;
class Knife;

namespace gameplay {

// The sound controller plays type at volume, when one lives.
void PlaySound(AudioType type, float volume);
// The global state, when it lives.
GameManager* Manager();
// True while the run is lost.
bool RunLost();
// The remote delay before a revive offer shows its refusal button, at most
// kMaxRefusalDelay seconds: the refusal is the way on when no ad comes.
inline constexpr float kMaxRefusalDelay = 10;
float RefusalDelay();
// Sets every sprite renderer under root (itself included) to alpha.
void SetHierarchyAlpha(engine::Transform* root, float alpha);
// The next knife to throw: made `drop` below point as its child, sized to `heightShare` of
// the screen's world height, sliding up onto the point and named `name`. Null (reported)
// when the template makes no knife.
Knife* SpawnWaitingKnife(const engine::Prefab& prefab, engine::Transform* point, float drop, float heightShare,
                         const std::string& name);
// The knife side of reviving a lost run: the waiting knife goes, the lost knife is handed out
// again and the counter shows it; the caller then restarts its knife supply. False (logged as
// owner) when the run is not lost, so a second payment hands out no extra knife.
bool ReviveKnives(const char* owner, engine::Transform* knifeSpawnPoint, int& totalSpawnKnife);

}  // namespace gameplay
