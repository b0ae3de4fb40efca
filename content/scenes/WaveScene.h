#pragma once
// Scene 2, the wave mode, and what it needs registered before any scene loads; the pieces of
// its run screen that the challenge scene shares.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Transform;
struct Sprite;
}  // namespace engine
class TextAnimation;

namespace content {

// The wave-mode art and templates, and the board-level loader of the start-up.
void RegisterWaveContent();
void BuildWaveScene();
// The dark gradient behind the run scenes' world.
void RunBackground();
// The board's break effect at position (hidden by its user once set up).
engine::GameObject* BuildBreakEffect(engine::Vector3 position);
// A row of stage icons at the top, the last one the boss's; and the four icon sprites
// (stage to come, stage reached, boss ahead, boss now).
std::vector<engine::Ref<engine::Image>> BuildStageIcons(engine::Transform* canvas, int count);
std::array<std::shared_ptr<engine::Sprite>, 4> StageIconSprites();
// The knife counter column at the bottom left.
void BuildKnifeCounter(engine::Transform* canvas);
// The floating praise word (Good, Perfect).
TextAnimation* BuildPraise(engine::Transform* canvas);

}  // namespace content
