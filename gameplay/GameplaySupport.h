#pragma once
// Small helpers the gameplay classes share: sounds, sprite fades and the running state.
#include "core/SoundController.h"
#include "platform/engine/tween/Tween.h"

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
// The sprite's alpha to endValue in duration seconds, linear; killed with the renderer.
engine::Tween FadeSprite(engine::SpriteRenderer* sprite, float endValue, float duration);
// Kills the tweens on the renderer (the fades above).
void KillSpriteTweens(engine::SpriteRenderer* sprite);
// Sets every sprite renderer under root (itself included) to alpha.
void SetHierarchyAlpha(engine::Transform* root, float alpha);

}  // namespace gameplay
