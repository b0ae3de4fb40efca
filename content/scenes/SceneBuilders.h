#pragma once
// The builders of the start-up and home scenes and of the persistent popup layer.
#include "core/menu/MenuType.h"
#include "core/localization/WordIDs.h"

class IAPMenu;
class Menu;
class RemoveAdsMenu;

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class Menu;

namespace content {

void BuildStartupScene();
void BuildHomeScene();
// The popup layer with its gift display, apple button, banner space and popups.
engine::GameObject* BuildPopupLayer();
// The canvas of the promotion popups (kept across scenes; built once).
engine::GameObject* BuildCrossPromotionCanvas();
// The panel pops in and fades out; the dialog closes once the fade has finished.
void Animate(Menu* menu, engine::Transform* panel);
// The knife shop's object on the popup layer (its service runs while its screen is hidden),
// and the knife-unlock and congratulations dialogs.
Menu* BuildShopMenu(engine::Transform* parent);
Menu* BuildKnifeUnlockDialog(engine::Transform* parent);
Menu* BuildCongratulationsDialog(engine::Transform* parent);
// The spin wheel (home scene) and the doubling dialog of its apple wins (popup layer).
Menu* BuildSpinWheelMenu(engine::Transform* parent);
Menu* BuildReward2XDialog(engine::Transform* parent);
// The close cross at the top right of a full screen of the home scene.
engine::Button* ScreenCloseCross(engine::Transform* screen);
// The timed free-reward chain (home scene).
Menu* BuildDailyRewardTimeBasedMenu(engine::Transform* parent);
// The store menu's ad-free panel and the progress dialog of ad-free time (popup layer).
IAPMenu* BuildStoreMenu(engine::Transform* parent);
RemoveAdsMenu* BuildRemoveAdsMenu(engine::Transform* parent);
// The settings screen and the welcome gift and quit dialogs of the home scene; the language
// picker of the popup layer; a yes/no dialog acting by its type (ExitMenu).
Menu* BuildSettingsMenu(engine::Transform* parent);
Menu* BuildWelcomeMenu(engine::Transform* parent);
Menu* BuildQuitMenu(engine::Transform* parent);
Menu* BuildLanguageMenu(engine::Transform* parent);
Menu* BuildExitDialog(engine::Transform* parent, const char* name, MenuType type, WordIDs title, WordIDs body,
                      bool fromDDl);
// The title's "display" motion: a pop-in with a settling swing.
void RegisterStartupMotions();

}  // namespace content
