#pragma once
// The wave mode's screens beyond the run labels: the boss cut-in and boss-defeat screen,
// the power-up buttons and their purchase dialog, the run screen's menu, the pause dialog
// and the wave map.
#include "platform/engine/Math.h"

namespace engine {
class Transform;
}
class BossDefeatMenu;
class BossFight;
class GamePlayManager;
class Menu;
class MultiplierSelector;
class WaveScrollViewManager;

namespace content {

// World layout of the knife-throwing scenes (units; the camera shows 19.2 units of height).
// The board sits low enough that a knife stuck at its top stays clear of the stage label.
inline constexpr engine::Vector3 kBoardPoint{0, 1.4f, 0};
inline constexpr engine::Vector3 kKnifePoint{0, -6.3f, 0};

// On a canvas of its own above the run screen, hidden.
BossFight* BuildBossCutIn();
BossDefeatMenu* BuildBossDefeat(engine::Transform* parent);
// The sweeping multiplier strip with its claim button (the boss-defeat and fruit level-end screens).
MultiplierSelector* BuildMultiplierSelector(engine::Transform* parent, engine::Vector2 pos);
// The three buttons at the right edge, listed in the manager's powerUps.
void BuildPowerUpButtons(engine::Transform* canvas, GamePlayManager* manager);
// On the popup layer.
Menu* BuildAddPowerUpDialog(engine::Transform* parent);
// The run screen's menu (the scene controller's default) and the pause dialog (popup layer).
Menu* BuildGamePlayMenu(engine::Transform* canvas);
Menu* BuildPauseDialog(engine::Transform* parent);
// The 999-wave map in a scroll view of the given size (the home screen places it).
WaveScrollViewManager* BuildWaveMap(engine::Transform* parent, engine::Vector2 size);

}  // namespace content
