// The settings screen, the language picker, the welcome gift and the confirmation dialogs
// (quit, back home, no internet).
#include <string>

#include "content/art/GameplayArt.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/LanguageItem.h"
#include "home/ExitMenu.h"
#include "home/LanguageMenu.h"
#include "home/SettingsMenu.h"
#include "home/WelcomeMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;
using engine::Vector2;

namespace {

// Builds each dialog as a tree of UI objects under a given parent and returns it as a Menu whose
// component already holds references to its controls. Shell lays down the shared frame of root,
// dim, panel and title and hands back the panel; the builder then adds its own controls and passes
// menu and panel to Animate. No press handlers are attached here and no menu is added to a
// controller, so the caller has to keep the returned pointer for that.
constexpr const char* kLanguageRow = "LanguageRow";
constexpr engine::Color kOffMark{0.93f, 0.25f, 0.27f, 1};
constexpr engine::Color kBluePanel{0.2f, 0.25f, 0.43f, 1};

// A dimmed dialog of class T with a bright panel and its title.
template <typename T>
T* Shell(engine::Transform* parent, const char* name, MenuType type, WordIDs title, Vector2 size, engine::Image*& panel,
         engine::Color color = ui::colors::kPanel, engine::Color titleColor = ui::colors::kDarkText) {
    // The root fills the parent and carries the T component, with the dim and the panel as its
    // children, so hiding the root's object hides the whole dialog. The panel goes back through
    // the reference parameter because the return value is taken by the dialog.
    engine::RectTransform* root = ui::Fill(parent, name);
    auto* dialog = root->gameObject()->AddComponent<T>();
    dialog->_type = type;
    ui::Dim(root);
    panel = ui::Panel(root, "Panel", size, {0, 40}, "ui/panel", color);
    // The title sits 110 below the panel's top edge with 50 free on either side: a panel of 880 by
    // 1120 gives a title 780 wide at y 450.
    ui::Label(panel->transform(), "Title", title, {size.x - 100, 130}, {0, size.y / 2 - 110}, 84, titleColor);
    return dialog;
}

// The button is pinned to the top right corner and pushed 30 outwards both ways, so it overhangs
// the panel's edge. The icon ignores raycasts, which leaves the button's own image as the press
// target.
engine::Button* CloseCorner(engine::Transform* panel) {
    engine::Button* close = ui::IconButton(panel, "CloseBtn", "ui/button_red", {120, 120}, {});
    ui::Pin(close->gameObject()->rectTransform(), {1, 1}, {30, 30});
    ui::Picture(close->transform(), "Icon", "icon/close", {74, 74}, {0, 4})->set_raycastTarget(false);
    return close;
}

// A round switch with its icon and the red slash shown while the setting is off.
engine::Button* Switch(engine::Transform* panel, const std::string& name, const char* icon, Vector2 pos,
                       Ref<engine::GameObject>& offMark) {
    engine::Button* button = ui::IconButton(panel, name, "ui/button_blue", {210, 210}, pos);
    ui::Picture(button->transform(), "Icon", icon, {130, 130}, {0, 6})->set_raycastTarget(false);
    // The slash is a white strip tinted red and turned by 45 degrees, added after the icon so that
    // it lies over it.
    engine::Image* slash = ui::Picture(button->transform(), "Off", "ui/white", {190, 22}, {0, 6}, kOffMark);
    slash->set_raycastTarget(false);
    slash->transform()->set_localEulerAngles({0, 0, 45});
    // The slash is left active here, so whoever holds offMark must show or hide it to match the
    // setting.
    offMark = Ref<engine::GameObject>(slash->gameObject());
    return button;
}

// Registers the row template once; the guard turns later calls into no-ops, so BuildLanguageMenu
// can call this each time it runs.
void RegisterLanguageRow() {
    if (engine::Prefab::Has(kLanguageRow)) return;
    engine::Prefab::Register(kLanguageRow, [] {
        engine::GameObject* go = engine::GameObject::CreateUI(kLanguageRow);
        // Matches the grid's cellSize in BuildLanguageMenu; change both together.
        go->rectTransform()->set_sizeDelta({380, 130});
        auto* image = go->AddComponent<engine::Image>();
        image->set_sprite("ui/button_blue");
        image->set_type(engine::Image::Type::Sliced);
        auto* button = go->AddComponent<engine::Button>();
        button->set_targetGraphic(image);
        button->pressedScale = 0.95f;
        engine::Text* label = ui::PlainLabel(go->transform(), "Text", "", {340, 100}, {0, 6}, 54);
        auto* row = go->AddComponent<LanguageItem>();
        row->text = Ref<engine::Text>(label);
        row->image = Ref<engine::Image>(image);
        row->button = Ref<engine::Button>(button);
        // This list and the next are paired by index: entry 0 is the blue sprite with white, entry
        // 1 the yellow sprite with dark text. Reordering one alone would put a colour on the wrong
        // background.
        row->sprites = {engine::SpriteRegistry::Get("ui/button_blue"), engine::SpriteRegistry::Get("ui/button_yellow")};
        row->materials = {engine::Color::white(), ui::colors::kDarkText};
        return go;
    });
}

}  // namespace

Menu* BuildSettingsMenu(engine::Transform* parent) {
    engine::Image* panel = nullptr;
    auto* menu = Shell<SettingsMenu>(parent, "SettingsMenu", MenuType::Setting, WordIDs::SettingsID, {880, 1120}, panel,
                                     kBluePanel, ui::colors::kTitle);
    engine::Transform* p = panel->transform();
    menu->close = Ref<engine::Button>(CloseCorner(p));
    // Each Switch call writes its slash straight into the menu's matching image field. The
    // switches are 210 wide and 250 apart, which leaves gaps of 40 and keeps the row within 355 of
    // the centre, on a panel with a half width of 440.
    menu->musicBtn = Ref<engine::Button>(Switch(p, "MusicBtn", "icon/music", {-250, 230}, menu->musicImage));
    menu->soundBtn = Ref<engine::Button>(Switch(p, "SoundBtn", "icon/sound_on", {0, 230}, menu->soundImage));
    menu->vibrateBtn = Ref<engine::Button>(Switch(p, "VibrateBtn", "icon/vibrate", {250, 230}, menu->vibrateImage));
    menu->languageBtn = Ref<engine::Button>(
        ui::TextButton(p, "LanguageBtn", WordIDs::LanguageID, {640, 150}, {0, -20}, "ui/button_yellow", 60));
    menu->privacy = Ref<engine::Button>(
        ui::TextButton(p, "PrivacyBtn", WordIDs::PrivacyPolicyID, {640, 150}, {0, -200}, "ui/button_green", 56));
    // Runs before the icon buttons below are built, so that the art it registers is there for them
    // to look up.
    RegisterRunEndArt();
    engine::Button* shareBtn = ui::IconButton(p, "ShareBtn", "ui/button_blue", {150, 150}, {-100, -390});
    ui::Picture(shareBtn->transform(), "Icon", "icon/share", {96, 96}, {0, 6})->set_raycastTarget(false);
    menu->share = Ref<engine::Button>(shareBtn);
    engine::Button* community = ui::IconButton(p, "DiscordBtn", "ui/button_blue", {150, 150}, {100, -390});
    ui::Picture(community->transform(), "Icon", "icon/star", {96, 96}, {0, 6})->set_raycastTarget(false);
    menu->discordBtn = Ref<engine::Button>(community);
    // Animate gets the panel rather than the root, because the root also holds the dim.
    Animate(menu, panel->transform());
    return menu;
}

// The row template must be registered before Prefab::Get asks for it further down, hence the first
// call. The content node is left without rows; the menu receives the node and the template to make
// them from.
Menu* BuildLanguageMenu(engine::Transform* parent) {
    RegisterLanguageRow();
    engine::Image* panel = nullptr;
    auto* menu = Shell<LanguageMenu>(parent, "LanguageMenu", MenuType::Language, WordIDs::LanguageID, {880, 1240}, panel,
                                     kBluePanel, ui::colors::kTitle);
    menu->closeBtn = Ref<engine::Button>(CloseCorner(panel->transform()));
    engine::RectTransform* content = ui::Node(panel->transform(), "Content", {800, 940}, {0, -90});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Two columns of 380 with a gap of 30 take 790 of the 800 available. Six rows take 6 x 130 + 5
    // x 30 = 930 of the node's 940, so twelve languages fit and a thirteenth needs more height.
    grid->cellSize = {380, 130};
    grid->spacing = {30, 30};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    menu->content = Ref<engine::Transform>(content);
    menu->rowTemplate = engine::Prefab::Get(kLanguageRow);
    Animate(menu, panel->transform());
    return menu;
}

Menu* BuildWelcomeMenu(engine::Transform* parent) {
    engine::Image* panel = nullptr;
    auto* menu = Shell<WelcomeMenu>(parent, "WelcomeMenu", MenuType::Welcome, WordIDs::FreeGiftID, {860, 1000}, panel);
    // Created before the gift picture so that the gift is drawn on top of the burst.
    engine::Image* burst =
        ui::Picture(panel->transform(), "Particle", "fx/spark", {620, 620}, {0, 60}, engine::Color(1, 0.86f, 0.35f, 0.6f));
    burst->set_raycastTarget(false);
    menu->particle = Ref<engine::GameObject>(burst->gameObject());
    ui::Picture(panel->transform(), "Gift", "icon/gift", {300, 300}, {0, 80})->set_raycastTarget(false);
    ui::Label(panel->transform(), "Info", WordIDs::FreeLootForYouID, {760, 110}, {0, -150}, 56, ui::colors::kDarkText);
    menu->claimBtn = Ref<engine::Button>(
        ui::TextButton(panel->transform(), "ClaimBtn", WordIDs::ClaimID, {420, 160}, {0, -330}, "ui/button_green", 64));
    Animate(menu, panel->transform());
    return menu;
}

Menu* BuildQuitMenu(engine::Transform* parent) {
    engine::Image* panel = nullptr;
    auto* menu = Shell<QuitMenu>(parent, "QuitMenu", MenuType::Exit, WordIDs::QuitTitleID, {880, 960}, panel);
    engine::Image* gift = ui::Picture(panel->transform(), "GiftBox", "icon/gift", {200, 200}, {0, 170});
    gift->set_raycastTarget(false);
    menu->giftBox = Ref<engine::Transform>(gift->transform());
    engine::Image* track = ui::Picture(panel->transform(), "Slider", "ui/bar_bg", {600, 60}, {-40, 0});
    engine::Image* fill = ui::Picture(track->transform(), "Fill", "ui/bar_fill", {0, 0});
    // The fill is created with no size because stretching ties it to the track instead.
    fill->rectTransform()->Stretch();
    fill->set_raycastTarget(false);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // The bar only displays progress and cannot be dragged. With a range of 0 to 3, a value of 2
    // fills two thirds of it; the "0/3" label repeats that maximum and has to change with it.
    slider->set_interactable(false);
    slider->set_fillRect(fill->rectTransform());
    slider->set_minValue(0);
    slider->set_maxValue(3);
    menu->slider = Ref<engine::Slider>(slider);
    // The bar spans -340 to 260, and this label, 160 wide and centred on 340, begins exactly where
    // it ends.
    menu->text = Ref<engine::Text>(
        ui::PlainLabel(panel->transform(), "Text", "0/3", {160, 80}, {340, 0}, 56, ui::colors::kDarkText));
    menu->yesBtn = Ref<engine::Button>(
        ui::TextButton(panel->transform(), "YesBtn", WordIDs::YesID, {340, 150}, {-190, -320}, "ui/button_red", 60));
    menu->noBtn = Ref<engine::Button>(
        ui::TextButton(panel->transform(), "NoBtn", WordIDs::NoID, {340, 150}, {190, -320}, "ui/button_green", 60));
    Animate(menu, panel->transform());
    return menu;
}

// One ExitMenu class serves several yes/no questions, since the name, type and words all come from
// the caller. The type is also what tells the dialogs apart afterwards.
Menu* BuildExitDialog(engine::Transform* parent, const char* name, MenuType type, WordIDs title, WordIDs body,
                      bool fromDDl) {
    engine::Image* panel = nullptr;
    auto* menu = Shell<ExitMenu>(parent, name, type, title, {880, 760}, panel);
    menu->fromDDl = fromDDl;
    // NoInternet gets the cross; any other type falls back to the home icon.
    const char* icon = type == MenuType::NoInternet ? "icon/close" : "icon/home";
    ui::Picture(panel->transform(), "Icon", icon, {150, 150}, {0, 120}, kBluePanel)->set_raycastTarget(false);
    ui::Label(panel->transform(), "Body", body, {760, 160}, {0, -40}, 50, ui::colors::kDarkText);
    menu->yesBtn = Ref<engine::Button>(
        ui::TextButton(panel->transform(), "YesBtn", WordIDs::YesID, {340, 150}, {-190, -240}, "ui/button_red", 60));
    menu->noBtn = Ref<engine::Button>(
        ui::TextButton(panel->transform(), "NoBtn", WordIDs::NoID, {340, 150}, {190, -240}, "ui/button_green", 60));
    Animate(menu, panel->transform());
    return menu;
}

}  // namespace content
