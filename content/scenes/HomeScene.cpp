// Scene 1: the home screen's controller with a stand-in main menu and exit dialog, and the
// popup layer on the first visit.
#include <vector>

#include "content/art/ArtLibrary.h"
#include "content/art/StartupArt.h"
#include "content/scenes/PlaceholderMenus.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/menu/MenuTweening.h"
#include "core/menu/TweenUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/Device.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

PlaceholderMainMenu* BuildMainMenu(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "MainMenu");
    auto* menu = root->gameObject()->AddComponent<PlaceholderMainMenu>();
    menu->_type = MenuType::Main;
    ui::Picture(root, "Title", "startup/title", {900, 318}, {0, 520})->set_raycastTarget(false);
    ui::Picture(root, "Knife", "game/knife_default", {90, 360}, {0, 60})->set_raycastTarget(false);
    engine::Button* play = ui::TextButton(root, "PlayBtn", WordIDs::PlayID, {560, 190}, {0, -420});
    menu->playBtn = engine::Ref<engine::Button>(play);
    return menu;
}

}  // namespace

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
    ui::MainCamera();
    if (!MenuControllerDdl::Instance()) BuildPopupLayer();

    GameObject* canvas = ui::MakeCanvas("Canvas", 1);
    engine::Image* background = ui::Picture(canvas->transform(), "Background", "bg/gradient", {});
    background->rectTransform()->Stretch();
    background->set_raycastTarget(false);

    std::vector<Menu*> menus;
    menus.push_back(BuildMainMenu(canvas->transform()));
    PlaceholderDialog* exit = BuildDialog(canvas->transform(), "ExitMenu", MenuType::Exit, WordIDs::QuitTitleID,
                                          WordIDs::AreyouSureID, WordIDs::YesID, WordIDs::NoID, false);
    exit->confirm = [] { engine::Device::RequestQuit(); };
    menus.push_back(exit);

    auto* controller = canvas->AddComponent<MenuController>();
    controller->defaultMenu = MenuType::Main;
    for (Menu* m : menus) controller->_menus.emplace_back(m);
}

}  // namespace content
