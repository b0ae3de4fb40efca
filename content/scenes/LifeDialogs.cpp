// The life dialogs: in the wave scene the stock dialog and the ad-or-apples offer, in the home
// scene the ad offer. Nothing in the game opens them.
#include <string>
#include <vector>

#include "content/art/ProfileArt.h"
#include "content/scenes/DialogKit.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/SceneBuilders.h"
#include "home/AddLifeFromStackMenu.h"
#include "home/AddLifeMenu.h"
#include "home/UpdateTimer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;

namespace {

// Registers the art before asking for the sprite, and does so on each call. The transform is
// returned because one dialog also uses the heart as the parent of its life count.
engine::Transform* Heart(engine::Transform* panel, float y) {
    RegisterProfileArt();
    engine::Image* heart = ui::Picture(panel, "Heart", "life/heart", {300, 300}, {0, y});
    heart->set_raycastTarget(false);
    return heart->transform();
}

// The time left of the unlimited-lives period, empty while none runs.
void InfiniteLifeTimer(engine::Transform* panel, float y) {
    engine::Text* label = ui::PlainLabel(panel, "InfiniteLifeTimer", "", {400, 80}, {0, y}, 52, ui::colors::kTitle);
    // The timer gets no reference to the label; it shares the label's object, so the two must stay
    // together.
    label->gameObject()->AddComponent<UpdateTimer>();
}

// The stock dialog, with a count, a continue button and a close button. Dialog fills in the panel
// pointer, so nothing may be added to the panel before that call.
Menu* FromStack(engine::Transform* canvas) {
    engine::Image* panel = nullptr;
    auto* menu = Dialog<AddLifeFromStackMenu>(canvas, "AddLifeFromStackMenu", MenuType::AddLifeFromStack, {800, 900}, panel);
    menu->heart = Ref<engine::Transform>(Heart(panel->transform(), 200));
    // Starts empty and lies on the panel, so unlike the count in AdOffer it does not follow the
    // heart.
    menu->lifeCount = Ref<engine::Text>(
        ui::PlainLabel(panel->transform(), "LifeCount", "", {700, 200}, {0, -60}, 64, ui::colors::kTitle));
    menu->useLifeBtn = Ref<engine::Button>(
        ui::TextButton(panel->transform(), "UseLifeBtn", WordIDs::ContinueID, {440, 140}, {0, -290}, "ui/button_green", 60));
    menu->close = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    Animate(menu, panel->transform());
    return menu;
}

// The offer has two ways to gain a life, an ad or apples, with one button for each. Both are 520
// by 150 and lie at y -120 and -310, leaving 40 between them.
Menu* AdOffer(engine::Transform* canvas) {
    engine::Image* panel = nullptr;
    auto* menu = Dialog<AddLifeMenu>(canvas, "AddLifeMenu", MenuType::AddLife, {800, 1000}, panel);
    engine::Transform* heart = Heart(panel->transform(), 230);
    menu->heart = Ref<engine::Transform>(heart);
    // A child of the heart, so the number moves and scales together with it.
    menu->lifeCount = Ref<engine::Text>(ui::PlainLabel(heart, "LifeCount", "3", {200, 130}, {0, 10}, 96));
    InfiniteLifeTimer(panel->transform(), 40);
    engine::Text* watchText = nullptr;
    // AdButton hands its own label back through watchText. That text is left empty here, and the
    // localized word is added as a separate label on the button.
    engine::Button* watch = AdButton(panel->transform(), "WatchAdLifeBtn", {520, 150}, {0, -120}, watchText, "");
    ui::Label(watch->transform(), "Word", WordIDs::WatchID, {360, 80}, {40, 6}, 56);
    menu->watchAdLifeBtn = Ref<engine::Button>(watch);
    engine::Button* apples = ui::IconButton(panel->transform(), "AdLifeWithAppleBtn", "ui/button_yellow", {520, 150}, {0, -310});
    ui::Picture(apples->transform(), "Apple", "icon/apple", {84, 84}, {-190, 6})->set_raycastTarget(false);
    // The number is starting text only, and no price is set on the menu here. The box covers x
    // -140 to 220, just clear of the apple that ends at -148.
    menu->spendAppleTxt = Ref<engine::Text>(ui::PlainLabel(apples->transform(), "SpendAppleTxt", "25", {360, 80}, {40, 6}, 60));
    menu->adLifeWithAppleBtn = Ref<engine::Button>(apples);
    menu->closeLifeBtn = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    Animate(menu, panel->transform());
    return menu;
}

}  // namespace

// Adds both wave-scene dialogs to the caller's list, after whatever it already holds.
void BuildRunLifeDialogs(engine::Transform* canvas, std::vector<Menu*>& menus) {
    menus.push_back(FromStack(canvas));
    menus.push_back(AdOffer(canvas));
}

// The home version has no apple offer and no life count, so its panel is lower. It carries the
// same MenuType::AddLife as AdOffer; the two are built for different scenes, and one menu list
// should not hold both.
Menu* BuildHomeLifeDialog(engine::Transform* canvas) {
    engine::Image* panel = nullptr;
    auto* menu = Dialog<AddLifeHome>(canvas, "AddLifeHome", MenuType::AddLife, {800, 800}, panel);
    ui::Picture(panel->transform(), "Heart", "life/heart", {300, 300}, {0, 150})->set_raycastTarget(false);
    InfiniteLifeTimer(panel->transform(), -40);
    engine::Text* watchText = nullptr;
    engine::Button* watch = AdButton(panel->transform(), "WatchAdLifeBtn", {520, 150}, {0, -220}, watchText, "");
    ui::Label(watch->transform(), "Word", WordIDs::WatchID, {360, 80}, {40, 6}, 56);
    menu->watchAdLifeBtn = Ref<engine::Button>(watch);
    menu->closeLifeBtn = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    Animate(menu, panel->transform());
    return menu;
}

}  // namespace content
