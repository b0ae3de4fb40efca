// The run screen's three power-up buttons and the purchase dialog of the popup layer.
#include <string>

#include "content/art/RunArt.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/WaveScreens.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "gameplay/powerups/AddPowerUpMenu.h"
#include "gameplay/powerups/PowerUpBtn.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;

namespace {

// One row per power-up; unlockWave is passed to the button as its unlockValue.
struct PowerUpLook {
    PowerUpType type;
    const char* name;
    const char* icon;
    int unlockWave;
};

// The order is used three times: for the buttons from top to bottom, for manager->powerUps, and
// for the dialog's sprite slots. Index 1 is the invisible knife in all of them.
constexpr PowerUpLook kPowerUps[] = {{PowerUpType::Ghost, "Ghost", "power/ghost", 1},
                                     {PowerUpType::InvisibleKnife, "Invisible", "power/invisible", 3},
                                     {PowerUpType::Destroyer, "Destroyer", "power/destroyer", 5}};

// Builds two groups that each fill the button, Unlocked and Locked. PowerUpBtn gets both so that
// it can switch between them; nothing is hidden here.
engine::GameObject* Button(engine::Transform* column, const PowerUpLook& look, float y) {
    engine::Button* button = ui::IconButton(column, look.name, "ui/button_blue", {150, 150}, {0, y});
    auto* power = button->gameObject()->AddComponent<PowerUpBtn>();
    power->powerUpType = look.type;
    power->unlockValue = look.unlockWave;
    engine::RectTransform* open = ui::Fill(button->transform(), "Unlocked");
    ui::Picture(open, "Icon", look.icon, {120, 120})->set_raycastTarget(false);
    engine::Image* badge = ui::Picture(open, "Badge", "power/badge", {64, 64}, {52, 52});
    badge->set_raycastTarget(false);
    engine::Text* count = ui::PlainLabel(badge->transform(), "Count", "0", {60, 60}, {}, 38);
    // Same size and place as the count badge and built after it, so the plus covers the count
    // while it is active.
    engine::Image* add = ui::Picture(open, "Add", "power/add", {64, 64}, {52, 52});
    add->set_raycastTarget(false);
    engine::RectTransform* locked = ui::Fill(button->transform(), "Locked");
    ui::Picture(locked, "Lock", "icon/lock", {80, 80}, {0, 16})->set_raycastTarget(false);
    engine::Text* unlock = ui::Label(locked, "UnlockText", WordIDs::WaveID, {150, 50}, {0, -44}, 32);
    TextPro* unlockText = unlock->GetComponent<TextPro>();
    // The label is marked as carrying a number, but the number is not set here. The wave reaches
    // PowerUpBtn through unlockValue.
    unlockText->isWithNumber = true;
    power->lockObject = Ref<engine::GameObject>(locked->gameObject());
    power->unlockObject = Ref<engine::GameObject>(open->gameObject());
    power->addIcon = Ref<engine::GameObject>(add->gameObject());
    power->count = Ref<engine::Text>(count);
    power->unlockText = Ref<TextPro>(unlockText);
    return button->gameObject();
}

}  // namespace

void BuildPowerUpButtons(engine::Transform* canvas, GamePlayManager* manager) {
    engine::RectTransform* column = ui::Node(canvas, "PowerUps", {170, 520});
    ui::Pin(column, {1, 0}, {-40, 190});
    // The buttons sit at 180, 0 and -180. At 150 high that leaves gaps of 30 and takes 510 of the
    // column's 520 units.
    float y = 180;
    for (const PowerUpLook& look : kPowerUps) {
        // Appends without clearing, so a second call for the same manager would add three more
        // entries.
        manager->powerUps.emplace_back(Button(column, look, y));
        y -= 180;
    }
}

// A single dialog serves all the power-ups: it holds one picture and the three sprites that can go
// into it.
Menu* BuildAddPowerUpDialog(engine::Transform* parent) {
    // Kept first so that the art is registered before sprites are looked up by name below.
    RegisterRunArt();
    engine::RectTransform* root = ui::Fill(parent, "AddPowerUpMenu");
    auto* dialog = root->gameObject()->AddComponent<AddPowerUpMenu>();
    dialog->_type = MenuType::AddPowerUps;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {860, 900}, {0, 40});
    ui::Label(panel->transform(), "Title", WordIDs::PowerUpID, {780, 130}, {0, 340}, 84, ui::colors::kDarkText);
    engine::Image* picture = ui::Picture(panel->transform(), "PowerUpImage", "power/ghost", {300, 300}, {0, 90});
    picture->set_raycastTarget(false);
    dialog->powerUpImage = Ref<engine::Image>(picture);
    // The count is fixed at 3, so a fourth row in kPowerUps would get a run button but no sprite
    // here.
    for (size_t i = 0; i < 3; ++i) dialog->powerUpSprites[i] = engine::SpriteRegistry::Get(kPowerUps[i].icon);
    // The two ways to pay stand side by side: at 360 wide and centred on -195 and 195, they leave
    // 30 units between them.
    engine::Button* apples = ui::IconButton(panel->transform(), "AppleBtn", "ui/button_green", {360, 150}, {-195, -230});
    ui::Picture(apples->transform(), "Icon", "icon/apple", {90, 90}, {-110, 0})->set_raycastTarget(false);
    dialog->appleText = Ref<engine::Text>(ui::PlainLabel(apples->transform(), "AppleText", "100", {220, 120}, {50, 0}, 60));
    dialog->appleBtn = Ref<engine::Button>(apples);
    engine::Button* ad = ui::IconButton(panel->transform(), "AdBtn", "ui/button_yellow", {360, 150}, {195, -230});
    ui::Picture(ad->transform(), "Icon", "icon/ad", {100, 100})->set_raycastTarget(false);
    dialog->adBtn = Ref<engine::Button>(ad);
    dialog->closeBtn = Ref<engine::Button>(ui::IconButton(panel->transform(), "CloseBtn", "icon/close", {110, 110}, {380, 400}));
    // Takes the panel, not the root, so the dimmed background is not part of what is passed for
    // animation.
    Animate(dialog, panel->transform());
    return dialog;
}

}  // namespace content
