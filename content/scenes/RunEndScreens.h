#pragma once
// The run-end screens: the wave scene's revive offers (Revive, Revive2) and game-over
// screens (GameOver, GameOver2), and the fruit scene's game-over screen, each registered on
// its scene's menu controller.
class Menu;

namespace engine {
class Transform;
}

namespace content {

Menu* BuildReviveMenu(engine::Transform* parent);
Menu* BuildReviveMenu2(engine::Transform* parent);
Menu* BuildGameOverMenu(engine::Transform* parent);
Menu* BuildGameOverMenu2(engine::Transform* parent);
// The fruit scene's copy of the game-over screen: the fruit level in place of wave and score.
Menu* BuildFruitGameOverMenu(engine::Transform* parent);

}  // namespace content
