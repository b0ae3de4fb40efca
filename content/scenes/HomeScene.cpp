// Scene 1: the home screen, the apple counter and the bottom bar over the background, the
// exit dialog, and the popup layer on the first visit.
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/HomeArt.h"
#include "content/art/StartupArt.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/PlaceholderMenus.h"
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
#include "platform/engine/Device.h"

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

PlaceholderDialog* BuildDialog(engine::Transform* parent, const char* name, MenuType type, WordIDs title,
                               WordIDs body, WordIDs confirm, WordIDs close, bool onPopupLayer) {
    engine::RectTransform* root = ui::Fill(parent, name);
    auto* dialog = root->gameObject()->AddComponent<PlaceholderDialog>();
    dialog->_type = type;
    dialog->onPopupLayer = onPopupLayer;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {880, 700}, {0, 40});
    ui::Label(panel->transform(), "Title", title, {780, 120}, {0, 240}, 76, ui::colors::kDarkText);
    ui::Label(panel->transform(), "Body", body, {760, 220}, {0, 50}, 50, ui::colors::kDarkText);
    const bool twoButtons = confirm != close;
    if (twoButtons) {
        dialog->confirmBtn = engine::Ref<engine::Button>(
            ui::TextButton(panel->transform(), "ConfirmBtn", confirm, {340, 150}, {-190, -220}, "ui/button_red", 56));
    }
    dialog->closeBtn = engine::Ref<engine::Button>(ui::TextButton(
        panel->transform(), "CloseBtn", close, {340, 150}, {twoButtons ? 190.0f : 0.0f, -220}, "ui/button_green", 56));
    Animate(dialog, panel->transform());
    return dialog;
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
    PlaceholderDialog* exit = BuildDialog(canvas->transform(), "ExitMenu", MenuType::Exit, WordIDs::QuitTitleID,
                                          WordIDs::AreyouSureID, WordIDs::YesID, WordIDs::NoID, false);
    exit->confirm = [] { engine::Device::RequestQuit(); };
    menus.push_back(exit);

    auto* controller = canvas->AddComponent<MenuController>();
    controller->defaultMenu = MenuType::Main;
    for (Menu* m : menus) controller->_menus.emplace_back(m);
}

}  // namespace content
