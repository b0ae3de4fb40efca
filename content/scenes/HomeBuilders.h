#pragma once
// Builders of the home scene's screens and of the home screens kept on the popup layer.
#include <string>
#include <vector>

#include "core/localization/WordIDs.h"
#include "platform/engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class AppleManager;
class MainMenu;
class Menu;

namespace content {

// The bottom bar's height; the tab screens on the popup layer keep their content above it.
inline constexpr float kNavBarHeight = 230;

// The home screen (MenuType::Main) over the whole canvas.
MainMenu* BuildMainMenu(engine::Transform* canvas);
// The bottom bar with its five tabs.
void BuildNavBar(engine::Transform* canvas);
// An apple counter with its shop button, pinned at the parent's top right.
AppleManager* BuildAppleCounter(engine::Transform* parent, const std::string& name, engine::Vector2 offset);
// A red close button over the panel's top-right corner.
engine::Button* CornerCloseButton(engine::Transform* panel);
// The wave-mode scene's knife collection (MenuType::Collection).
Menu* BuildCollectionMenu(engine::Transform* canvas);
// The task tab's screen (MenuType::DailyTask) on the popup layer.
Menu* BuildDailyTaskMenu(engine::Transform* layer);
// The challenge list (MenuType::Challenges) on the popup layer.
Menu* BuildChallengesMenu(engine::Transform* layer);
// The popup layer's home screens: the task tab, the challenge list and the apple shop.
void BuildHomePopups(engine::Transform* layer, std::vector<Menu*>& menus);
// The seven-day reward calendar and the first-days reward (popup layer).
Menu* BuildDailyRewardMenu(engine::Transform* canvas);
Menu* BuildFirstDailyReward(engine::Transform* canvas);
// The older apple dialogs on the popup layer, which nothing opens.
void BuildAppleDialogs(engine::Transform* layer, std::vector<Menu*>& menus);

}  // namespace content
