// The run screen's menu (pause and home buttons) and the pause dialog of the popup layer.
#include <string>

#include "content/scenes/SceneBuilders.h"
#include "content/scenes/WaveScreens.h"
#include "content/ui/UiKit.h"
#include "gameplay/ui/GamePlayMenu.h"
#include "gameplay/ui/PauseMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

namespace content {

using engine::Ref;

namespace {

constexpr engine::Color kOffMark{0.89f, 0.2f, 0.2f, 1};

// A round switch with its icon and a red slash shown while the switch is off.
engine::Button* Switch(engine::Transform* parent, const char* name, const char* icon, float x, Ref<engine::GameObject>& offMark) {
    engine::Button* button = ui::IconButton(parent, name, "ui/button_blue", {190, 190}, {x, 40});
    ui::Picture(button->transform(), "Icon", icon, {120, 120})->set_raycastTarget(false);
    // Added after the icon so that it lies across it, a thin bar turned by 45 degrees. It is left
    // active, so a switch reads as off until its mark is hidden; offMark gives the menu the object
    // to show or hide.
    engine::Image* slash = ui::Picture(button->transform(), "Off", "ui/white", {170, 18}, {}, kOffMark);
    slash->set_raycastTarget(false);
    slash->transform()->set_localRotationZ(45);
    offMark = Ref<engine::GameObject>(slash->gameObject());
    return button;
}

}  // namespace

// Lays out the buttons that stay on screen during a run, so there is no dim and no Animate call.
// They are pinned to the top left corner instead of placed from the centre, which keeps them there
// on other screen shapes. The steps of 130 between buttons 110 wide leave 20 both across and down.
Menu* BuildGamePlayMenu(engine::Transform* canvas) {
    engine::RectTransform* root = ui::Fill(canvas, "GamePlayMenu");
    auto* menu = root->gameObject()->AddComponent<GamePlayMenu>();
    menu->_type = MenuType::Gameplay;
    engine::Button* pause = ui::IconButton(root, "PauseBtn", "ui/button_blue", {110, 110}, {});
    ui::Pin(pause->gameObject()->rectTransform(), {0, 1}, {50, -170});
    // The pause sign is two bars 18 wide centred at -16 and 16, which leaves a gap of 14 between
    // them. Neither takes touches, so a press on a bar still reaches the button.
    for (float x : {-16.0f, 16.0f}) ui::Picture(pause->transform(), "Bar", "ui/white", {18, 56}, {x, 0})->set_raycastTarget(false);
    engine::Button* home = ui::IconButton(root, "HomeBtn", "ui/button_blue", {110, 110}, {});
    ui::Pin(home->gameObject()->rectTransform(), {0, 1}, {180, -170});
    ui::Picture(home->transform(), "Icon", "icon/home", {70, 70})->set_raycastTarget(false);
    engine::Button* collection = ui::IconButton(root, "CollectBtn", "ui/button_blue", {110, 110}, {});
    ui::Pin(collection->gameObject()->rectTransform(), {0, 1}, {50, -300});
    ui::Picture(collection->transform(), "Icon", "icon/knife", {80, 80})->set_raycastTarget(false);
    menu->pauseBtn = Ref<engine::Button>(pause);
    menu->homeBtn = Ref<engine::Button>(home);
    menu->collectBtn = Ref<engine::Button>(collection);
    return menu;
}

Menu* BuildPauseDialog(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "PauseMenu");
    auto* menu = root->gameObject()->AddComponent<PauseMenu>();
    menu->_type = MenuType::Pause;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {860, 820}, {0, 40});
    ui::Label(panel->transform(), "Title", WordIDs::PauseID, {700, 130}, {0, 300}, 90, ui::colors::kDarkText);
    // Switch writes the off mark straight into the menu field passed as its last argument, so each
    // call sets two fields at once. Take care to pair the button with the mark of the same
    // setting. At 190 wide and 230 apart the switches leave gaps of 40.
    menu->soundBtn = Ref<engine::Button>(Switch(panel->transform(), "SoundBtn", "icon/sound_on", -230, menu->soundImage));
    menu->musicBtn = Ref<engine::Button>(Switch(panel->transform(), "MusicBtn", "icon/music", 0, menu->musicImage));
    menu->vibrateBtn = Ref<engine::Button>(Switch(panel->transform(), "VibrateBtn", "icon/vibrate", 230, menu->vibrateImage));
    engine::Button* home = ui::IconButton(panel->transform(), "HomeBtn", "ui/button_red", {300, 150}, {-170, -250});
    ui::Picture(home->transform(), "Icon", "icon/home", {90, 90})->set_raycastTarget(false);
    engine::Button* share = ui::IconButton(panel->transform(), "ShareBtn", "ui/button_yellow", {300, 150}, {170, -250});
    ui::Picture(share->transform(), "Icon", "icon/star", {90, 90})->set_raycastTarget(false);
    menu->homeBtn = Ref<engine::Button>(home);
    menu->shareBtn = Ref<engine::Button>(share);
    // The panel's corner is at (430, 410) from its centre. A cross of 110 centred at (380, 360)
    // reaches (435, 415), so it sits on the corner and overhangs it slightly.
    menu->closeBtn = Ref<engine::Button>(ui::IconButton(panel->transform(), "CloseBtn", "icon/close", {110, 110}, {380, 360}));
    // The panel is passed and not the full-screen root, so the dim behind it takes no part in the
    // pop-in.
    Animate(menu, panel->transform());
    return menu;
}

}  // namespace content
