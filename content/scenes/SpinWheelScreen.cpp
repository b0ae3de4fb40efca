// The spin wheel (home scene) and its doubling dialog (popup layer).
#include <cmath>
#include <string>

#include "content/art/SpinArt.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "home/Reward2XMenu.h"
#include "home/SpinWheelMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;
using engine::Vector2;

namespace {

// The other parts of the wheel are derived from this: the rim is 940 across, the disc 840, and the
// pointer sits 10 above the 430 radius.
constexpr float kWheelSize = 860;
constexpr float kWheelY = 230;
// Distance from the hub to the centre of a slot. A slot is 260 high, so it reaches from 150 to
// 410, which keeps it inside the disc's radius of 420.
constexpr float kItemRadius = 280;

// The slot's picture and label, turned so they read outwards from the hub.
ItemSpin* Slot(engine::Transform* wheel, int i) {
    // Slot 0 is at the top and the index grows clockwise, which is why x takes the sine and y the
    // cosine. With eight slots, for example, slot 2 would be at 90 degrees, so at (280, 0), right
    // of the hub.
    const float degrees = 360.0f / kSpinSlots * static_cast<float>(i);
    const float a = degrees * engine::kPi / 180.0f;
    engine::RectTransform* node =
        ui::Node(wheel, "Slot" + std::to_string(i), {200, 260}, {kItemRadius * std::sin(a), kItemRadius * std::cos(a)});
    // Positive rotation is counterclockwise while the slots run clockwise, hence the minus sign.
    // Without it the pictures away from the top and bottom would no longer point outwards.
    node->set_localRotationZ(-degrees);
    auto* item = node->gameObject()->AddComponent<ItemSpin>();
    engine::Image* picture = ui::Picture(node, "Image", "icon/apple", {120, 120}, {0, 30});
    picture->set_raycastTarget(false);
    engine::Text* label = ui::PlainLabel(node, "Text", "100", {200, 70}, {0, -62}, 50);
    item->image = Ref<engine::Image>(picture);
    item->text = Ref<engine::Text>(label);
    return item;
}

// Builds the wheel in two layers. The slots are children of the disc and turn with it, while the
// rim, hub and pointer are children of the holder and stay still. The menu is given the disc as
// its circle, so turning the circle does not move the pointer.
engine::Transform* Wheel(engine::Transform* root, SpinWheelMenu* menu) {
    engine::RectTransform* holder = ui::Node(root, "Wheel", {kWheelSize + 80, kWheelSize + 80}, {0, kWheelY});
    ui::Picture(holder, "Rim", "spin/rim", {kWheelSize + 80, kWheelSize + 80})->set_raycastTarget(false);
    engine::Image* disc = ui::Picture(holder, "Circle", "spin/wheel", {kWheelSize - 20, kWheelSize - 20});
    disc->set_raycastTarget(false);
    menu->circle = Ref<engine::Transform>(disc->transform());
    for (int i = 0; i < kSpinSlots; ++i) {
        FortuneWheelSector sector;
        sector.item = Ref<ItemSpin>(Slot(disc->transform(), i));
        // Pushed in slot order, so a sector's index is also its clockwise place counted from the
        // top. Code that turns an index into an angle depends on this match.
        menu->sectors.push_back(sector);
    }
    ui::Picture(holder, "Hub", "spin/hub", {170, 170})->set_raycastTarget(false);
    // At y = 860 / 2 + 10 = 440, directly above the place of slot 0 while the disc is unturned.
    ui::Picture(holder, "Pointer", "spin/pointer", {110, 138}, {0, kWheelSize / 2 + 10})->set_raycastTarget(false);
    return holder;
}

// Builds the right half of the button group: the level button and, beneath it, a bar with a text
// counting the turns. The menu gets the button, slider and text separately.
void LevelTurn(engine::Transform* parent, SpinWheelMenu* menu) {
    engine::Button* level = ui::TextButton(parent, "Free2Btn", WordIDs::LevelID, {400, 150}, {220, 0}, "ui/button_yellow", 54);
    menu->free2Btn = Ref<engine::Button>(level);
    engine::Image* track = ui::Picture(parent, "FreeSpinSlider", "ui/bar_bg", {360, 46}, {220, -120});
    // Created with no size of its own; Stretch then ties it to the track, and the slider takes it
    // as its fill.
    engine::RectTransform* fill = ui::Picture(track->transform(), "Fill", "ui/bar_fill", {0, 0})->rectTransform();
    fill->Stretch();
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider->set_interactable(false);
    // The range is counted in turns, so the menu can set the slider to a number of turns without
    // scaling it.
    slider->set_maxValue(static_cast<float>(SpinWheelMenu::kLevelTurns));
    slider->set_fillRect(fill);
    menu->freeSpinSlider = Ref<engine::Slider>(slider);
    menu->freeSpinText = Ref<engine::Text>(ui::PlainLabel(track->transform(), "FreeSpinText", "0/5", {300, 60}, {}, 40));
}

// The free button and the group with the ad and level buttons are centred on the same spot, (0,
// -400). Both are built switched on, and the menu gets a reference to each side so that it can
// show one in place of the other.
void Buttons(engine::Transform* root, SpinWheelMenu* menu) {
    menu->freeBtn =
        Ref<engine::Button>(ui::TextButton(root, "FreeBtn", WordIDs::FreeID, {520, 170}, {0, -400}, "ui/button_green", 72));

    // One parent for both paid turns, so that a single switch hides or shows them together. The
    // buttons are 400 wide at -220 and 220, which leaves a gap of 40 between them.
    engine::RectTransform* group = ui::Node(root, "BtnParent", {960, 300}, {0, -400});
    engine::Button* ad = ui::TextButton(group, "WatchAdBtn", WordIDs::WatchID, {400, 150}, {-220, 0}, "ui/button_blue", 54);
    ui::Picture(ad->transform(), "AdIcon", "icon/ad", {70, 70}, {-150, 0})->set_raycastTarget(false);
    menu->watchAdBtn = Ref<engine::Button>(ad);
    LevelTurn(group, menu);
    menu->btnParent = Ref<engine::GameObject>(group->gameObject());

    // The label and the time are children of this panel, so switching refreshTime takes both
    // along.
    engine::Image* countdown = ui::Panel(root, "RefreshTime", {560, 120}, {0, -660}, "ui/panel_dark", engine::Color::white());
    countdown->set_raycastTarget(false);
    ui::Label(countdown->transform(), "NextLabel", WordIDs::FreeID, {200, 80}, {-150, 0}, 46, ui::colors::kTitle);
    menu->nextFreeTurnTimerText =
        Ref<engine::Text>(ui::PlainLabel(countdown->transform(), "NextFreeTurnTimerText", "00:00", {300, 90}, {90, 0}, 56));
    menu->refreshTime = Ref<engine::GameObject>(countdown->gameObject());
}

}  // namespace

// Stands outside the unnamed namespace, so other screen builders can use the same cross. It is
// pinned to the top right corner, 40 in and 60 down.
engine::Button* ScreenCloseCross(engine::Transform* screen) {
    engine::Button* close = ui::IconButton(screen, "CloseBtn", "icon/close", {120, 120}, {0, 0});
    ui::Pin(close->gameObject()->rectTransform(), {1, 1}, {-40, -60});
    return close;
}

// Registers the art first, because the pictures and the sprite lookups below use it by name. The
// parts are then laid from back to front, ending with the click blocker.
Menu* BuildSpinWheelMenu(engine::Transform* parent) {
    RegisterSpinArt();
    engine::RectTransform* root = ui::Fill(parent, "SpinWheelMenu");
    auto* menu = root->gameObject()->AddComponent<SpinWheelMenu>();
    menu->_type = MenuType::Spin;
    // A screen of its own over the home screen and the bar.
    engine::Image* back = ui::Picture(root, "Background", "bg/gradient", {});
    back->rectTransform()->Stretch();
    engine::Image* ribbon = ui::Panel(root, "Title", {720, 150}, {0, 790}, "ui/button_yellow", engine::Color::white());
    ribbon->set_raycastTarget(false);
    ui::Label(ribbon->transform(), "TitleText", WordIDs::FreeGiftID, {660, 120}, {0, 6}, 78);
    Wheel(root, menu);
    Buttons(root, menu);
    menu->closeBtn = Ref<engine::Button>(ScreenCloseCross(root));
    // The order matters to code that indexes the list: 0 is the apple, 1 the star. The sprites are
    // looked up now, so both names must be registered by this point.
    menu->itemSprite = {engine::SpriteRegistry::Get("icon/apple"), engine::SpriteRegistry::Get("icon/star")};

    // Invisible, but unlike the decorative pictures it keeps its raycasts, so while active it
    // swallows taps meant for what lies below. It has to be created last to cover the close button
    // too.
    engine::Image* blocker = ui::Picture(root, "ClickBlocker", "ui/white", {}, {}, engine::Color(0, 0, 0, 0));
    blocker->rectTransform()->Stretch();
    menu->clickBlocker = Ref<engine::GameObject>(blocker->gameObject());
    blocker->gameObject()->SetActive(false);
    return menu;
}

// Offers two ways out, an ad button that doubles the reward and a claim button, both handed to the
// menu with the picture and amount it fills in. The backdrop is added before the panel so that it
// lies behind it.
Menu* BuildReward2XDialog(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "Reward2XMenu");
    auto* menu = root->gameObject()->AddComponent<Reward2XMenu>();
    menu->_type = MenuType::Reward2X;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {820, 820}, {0, 40});
    engine::Transform* p = panel->transform();
    ui::Label(p, "Title", WordIDs::CongratulationID, {740, 120}, {0, 300}, 72, ui::colors::kDarkText);
    engine::Image* glow = ui::Picture(p, "Glow", "fx/spark", {360, 360}, {0, 90}, engine::Color(1.0f, 0.86f, 0.35f, 0.8f));
    glow->set_raycastTarget(false);
    engine::Image* image = ui::Picture(p, "Image", "icon/apple", {200, 200}, {0, 90});
    image->set_raycastTarget(false);
    menu->image = Ref<engine::Image>(image);
    menu->text = Ref<engine::Text>(ui::PlainLabel(p, "Text", "+100", {600, 110}, {0, -80}, 84, ui::colors::kDarkText));
    // Runs from -380 to 0, and the claim button from 40 to 380, so the pair keeps a gap of 40 and
    // stays inside the panel's half width of 410.
    engine::Button* twice = ui::TextButton(p, "DoubleBtn", WordIDs::WatchID, {380, 140}, {-190, -260}, "ui/button_blue", 52);
    ui::Picture(twice->transform(), "AdIcon", "icon/ad", {64, 64}, {-130, 0})->set_raycastTarget(false);
    engine::Image* badge = ui::Picture(twice->transform(), "X2", "ui/circle", {96, 96}, {170, 58}, engine::Color(0.93f, 0.23f, 0.18f, 1));
    badge->set_raycastTarget(false);
    ui::PlainLabel(badge->transform(), "Text", "x2", {90, 70}, {}, 44);
    menu->doubleBtn = Ref<engine::Button>(twice);
    menu->closeBtn =
        Ref<engine::Button>(ui::TextButton(p, "CloseBtn", WordIDs::ClaimID, {340, 140}, {210, -260}, "ui/button_green", 56));
    // Gets the panel, not the root, so the dimmed backdrop is not part of the transform being
    // animated.
    Animate(menu, p);
    return menu;
}

}  // namespace content
