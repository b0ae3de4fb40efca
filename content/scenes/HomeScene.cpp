// Scene 1: the home screen, the apple counter and the bottom bar over the background, the
// exit dialog, and the popup layer on the first visit.
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/HomeArt.h"
#include "content/art/StartupArt.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/menu/MenuTweening.h"
#include "core/menu/TweenUI.h"
#include "home/BottomBtn.h"
#include "home/MainMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

// The panel pops in and fades out; the dialog closes once the fade has finished.
void Animate(Menu* menu, engine::Transform* panel) {
    auto* tween = panel->gameObject()->AddComponent<TweenUI>();
    tween->_onEnable = {0.25f, 0, {0.7f, 0.7f, 1}, {1, 1, 1}, AnimationTypes::Scale, engine::Ease::OutBack, {}};
    tween->_onDisable = {0.15f, 0, {1, 0, 0}, {0, 0, 0}, AnimationTypes::Fade, engine::Ease::Linear, {}};
    auto* tweening = menu->gameObject()->AddComponent<MenuTweening>();
    tweening->_objectToAnimate.emplace_back(tween);
    menu->_useAnimation = true;
}

void BuildHomeScene() {
    RegisterBaseArt();
    RegisterStartupArt();
    RegisterHomeArt();
    ui::MainCamera();
    if (!MenuControllerDdl::Instance()) BuildPopupLayer();
    // The scene has its own apple counter, above the bar's screens.
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->AppleSetActive(false);

    // The background lies under the popup layer, which shows the other tabs' screens while
    // the scene canvas is raised above it with the bar.
    GameObject* back = ui::MakeCanvas("BackgroundCanvas", 0);
    engine::Image* background = ui::Picture(back->transform(), "Background", "bg/gradient", {});
    background->rectTransform()->Stretch();
    background->set_raycastTarget(false);

    GameObject* canvas = ui::MakeCanvas("Canvas", BottomBtn::kHomeSortingOrder);
    std::vector<Menu*> menus;
    menus.push_back(BuildMainMenu(canvas->transform()));
    BuildAppleCounter(canvas->transform(), "AppleCounter", {-30, -46});
    BuildNavBar(canvas->transform());
    menus.push_back(BuildSpinWheelMenu(canvas->transform()));
    menus.push_back(BuildDailyRewardTimeBasedMenu(canvas->transform()));
    menus.push_back(BuildSettingsMenu(canvas->transform()));
    menus.push_back(BuildWelcomeMenu(canvas->transform()));
    menus.push_back(BuildQuitMenu(canvas->transform()));

    auto* controller = canvas->AddComponent<MenuController>();
    controller->defaultMenu = MenuType::Main;
    for (Menu* m : menus) controller->_menus.emplace_back(m);
}

}  // namespace content
