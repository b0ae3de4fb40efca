#pragma once
// Small helpers the gameplay classes share: sounds, fades and the running state.
#include "core/sound/SoundController.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class GameManager;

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

}  // namespace gameplay
