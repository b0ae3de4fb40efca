// The home screen: title, best score and wave, the avatar in its frame, the play and fruit
// buttons in the middle block, and the feature buttons in two side columns.
#include <string>

#include "content/art/HomeArt.h"
#include "content/scenes/HomeBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/ui/CanvasAdjustment.h"
#include "home/HomeBtn.h"
#include "home/MainMenu.h"
#include "home/ProfileScriptable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;
using engine::Vector2;

namespace {

// The side columns stand at plus and minus this x. A name label 260 wide therefore reaches 530
// from the centre, and the round button itself 495.
constexpr float kColumnX = 400;
constexpr float kButtonSize = 190;

// The root is the button's own transform, returned so that callers can hang badges on it or look
// up its children by name.
struct Feature {
    engine::Button* button;
    engine::Transform* root;
};

// A round feature button with its icon, its name below, and the lock overlay of its gate.
Feature FeatureButton(engine::Transform* parent, const std::string& name, const std::string& icon, WordIDs word,
                      Vector2 pos, HomeBtnType gate) {
    engine::Button* button = ui::IconButton(parent, name, "home/round_button", {kButtonSize, kButtonSize}, pos);
    engine::Image* picture = ui::Picture(button->transform(), "Icon", icon, {130, 130}, {0, 4});
    picture->set_raycastTarget(false);
    engine::Text* label = ui::Label(button->transform(), "Name", word, {260, 64}, {0, -128}, 42);
    // Without a gate the button gets no HomeBtn and no lock overlay, so a search for "Lock" under
    // it finds nothing.
    if (gate == HomeBtnType::None) return {button, button->transform()};

    auto* lock = button->gameObject()->AddComponent<HomeBtn>();
    lock->homeBtnType = gate;
    // The name label is the unlocked part and the "Lock" node the locked part. The wave text
    // inside that node has the same size and place as the name, so showing both parts at once
    // would print one text over the other.
    lock->unlockObj = Ref<engine::GameObject>(label->gameObject());
    // Middle finds these children by the names "Icon", "Name", "Lock/LockTxt" and "Lock/Padlock".
    // A name changed here makes its null check skip the move without any message.
    engine::RectTransform* locked = ui::Node(button->transform(), "Lock", {kButtonSize, kButtonSize});
    engine::Image* padlock = ui::Picture(locked, "Padlock", "icon/lock", {80, 80}, {-64, 60});
    padlock->set_raycastTarget(false);
    engine::Text* wave = ui::PlainLabel(locked, "LockTxt", "", {260, 64}, {0, -128}, 42, ui::colors::kTitle);
    lock->lockObj = Ref<engine::GameObject>(locked->gameObject());
    lock->lockImage = Ref<engine::Transform>(padlock->transform());
    lock->lockTxt = Ref<engine::Text>(wave);
    // The round plate and the icon are passed on together so the gate can restyle both; the
    // padlock and the texts are left out.
    lock->images = {Ref<engine::Image>(button->gameObject()->GetComponent<engine::Image>()), Ref<engine::Image>(picture)};
    return {button, button->transform()};
}

void Profile(engine::Transform* root, MainMenu* menu) {
    engine::Button* button = ui::IconButton(root, "ProfileBtn", "ui/circle", {190, 190}, {});
    // Alpha zero hides the circle, but the Image stays as the button's surface; the visible
    // picture is made of children added below.
    button->gameObject()->GetComponent<engine::Image>()->set_color(engine::Color(0, 0, 0, 0));
    ui::Pin(button->gameObject()->rectTransform(), {0, 1}, {36, -36});
    const ProfilePicture picture = BuildProfilePicture(button->transform(), 186, {});
    menu->profileBtn = Ref<engine::Button>(button);
    menu->avatar = Ref<engine::Image>(picture.avatar);
    menu->frame = Ref<engine::Image>(picture.frame);
    // This is the shared profile object, not a copy made for the menu.
    menu->profileData = ProfileScriptable::Instance();
}

// Adds the score ribbon to the middle block. The ribbon is 170 high, and its two lines, centred at
// 34 and -38, cover 69 down to -68, so they stay within its edges at 85 and -85.
void Scores(engine::Transform* root, MainMenu* menu) {
    engine::Image* ribbon = ui::Panel(root, "ScorePanel", {560, 170}, {0, 330}, "ui/panel_dark", engine::Color(1, 1, 1, 0.9f));
    ribbon->set_raycastTarget(false);
    engine::Text* best = ui::Label(ribbon->transform(), "BestScore", WordIDs::ScoreID, {500, 70}, {0, 34}, 56, ui::colors::kTitle);
    engine::Text* wave = ui::Label(ribbon->transform(), "WaveText", WordIDs::WaveID, {500, 60}, {0, -38}, 48);
    // The lookup expects a TextPro next to the Text, which ui::Label supplies for its word. A
    // PlainLabel would not do here, as other screens have to add the TextPro to one themselves.
    menu->bestScore = Ref<TextPro>(best->gameObject()->GetComponent<TextPro>());
    menu->waveText = Ref<TextPro>(wave->gameObject()->GetComponent<TextPro>());
}

void Middle(engine::Transform* root, MainMenu* menu) {
    ui::Picture(root, "Knife", "game/knife_default", {86, 340}, {0, 60})->set_raycastTarget(false);
    // Starts as an ordinary round feature button, lock included, and is then reshaped. At y -440
    // and 150 high its top is at -365, 35 below the bottom of Play at -330. Play hangs on the root
    // and this button on the middle block, so moving the block changes that gap.
    Feature fruit = FeatureButton(root, "FruitBtn", "home/fruit", WordIDs::FruitHitID, {0, -440}, HomeBtnType::FruitHit);
    // The fruit mode is a wide button under Play: its name sits beside the icon.
    fruit.root->gameObject()->rectTransform()->set_sizeDelta({420, 150});
    fruit.button->gameObject()->GetComponent<engine::Image>()->set_sprite("ui/button_blue");
    // Sliced drawing keeps the sprite's corners in proportion when it is stretched to 420 by 150.
    fruit.button->gameObject()->GetComponent<engine::Image>()->set_type(engine::Image::Type::Sliced);
    // The children still have their round-button places and must be moved one by one. The icon now
    // covers x -190 to -90.
    if (auto* icon = fruit.root->Find("Icon")) {
        icon->gameObject()->rectTransform()->set_anchoredPosition({-140, 6});
        icon->gameObject()->rectTransform()->set_sizeDelta({100, 100});
    }
    // The name is 260 wide, so centred at 50 it covers -80 to 180, clear of the icon that ends at
    // -90. The lock text moves to the same spot because it takes the name's place; change the two
    // together.
    if (auto* name = fruit.root->Find("Name")) name->gameObject()->rectTransform()->set_anchoredPosition({50, 6});
    if (auto* txt = fruit.root->Find("Lock/LockTxt")) txt->gameObject()->rectTransform()->set_anchoredPosition({50, 6});
    // With the padlock 80 wide, its right edge at 170 + 40 = 210 meets the edge of the 420-wide
    // button.
    if (auto* pad = fruit.root->Find("Lock/Padlock")) pad->gameObject()->rectTransform()->set_anchoredPosition({170, 50});
    menu->fruitHiBtn = Ref<engine::Button>(fruit.button);
}

// Fills the left and right columns and stores the buttons in the menu. The settings button is made
// here too, though it is pinned to the top right and belongs to neither column.
void Columns(engine::Transform* root, MainMenu* menu) {
    // The step is negative because y grows upwards: the rows lie at 120, -140 and -400. A name
    // label ends 160 below its button's centre and the next button starts 165 below it, so a
    // smaller step makes them overlap.
    constexpr float kTop = 120, kStep = -260;
    menu->spinBtn = Ref<engine::Button>(
        FeatureButton(root, "SpinBtn", "home/spin", WordIDs::FreeID, {-kColumnX, kTop}, HomeBtnType::Spin).button);
    Feature free = FeatureButton(root, "FreeRewardBtn", "home/free_reward", WordIDs::FreeGiftID,
                                 {-kColumnX, kTop + kStep}, HomeBtnType::DailyReward);
    engine::Image* badge = ui::Picture(free.root, "Badge", "home/dot", {64, 64}, {66, 66});
    badge->set_raycastTarget(false);
    // The menu gets the number inside the badge, not the badge itself, so through this field it
    // can change the count but not hide the dot behind it.
    menu->remainingClaimItemInDailyRewardTimeBased =
        Ref<engine::Text>(ui::PlainLabel(badge->transform(), "Count", "5", {60, 56}, {0, 2}, 38));
    menu->freeRewardBtn = Ref<engine::Button>(free.button);
    Feature daily = FeatureButton(root, "DailyRewardBtn", "home/calendar", WordIDs::DailyRewardID,
                                  {-kColumnX, kTop + 2 * kStep}, HomeBtnType::FreeGift);
    engine::Image* dot = ui::Picture(daily.root, "Dot", "home/dot", {48, 48}, {62, 62});
    dot->set_raycastTarget(false);
    // Here the menu gets the whole dot object, since there is no text in it and showing or hiding
    // it is the entire message.
    menu->dailyRewardDot = Ref<engine::GameObject>(dot->gameObject());
    menu->dailyRewardBtn = Ref<engine::Button>(daily.button);
    menu->moreGamesBtn = Ref<engine::Button>(
        FeatureButton(root, "MoreGamesBtn", "home/more_games", WordIDs::MoreGameID, {kColumnX, kTop}, HomeBtnType::MoreGame)
            .button);
    // This button passes no gate, so it is built without a lock overlay.
    menu->iapBtn = Ref<engine::Button>(
        FeatureButton(root, "IapBtn", "home/no_ads", WordIDs::NoAdsID, {kColumnX, kTop + kStep}, HomeBtnType::None).button);
    engine::Button* settings = ui::IconButton(root, "SettingsBtn", "home/round_button", {130, 130}, {});
    // Leaves room for the home scene's apple counter, which is 300 wide and pinned 30 from the
    // right. The counter ends at 330 and this button starts at 356, with the same offset from the
    // top.
    ui::Pin(settings->gameObject()->rectTransform(), {1, 1}, {-356, -46});
    ui::Picture(settings->transform(), "Icon", "icon/settings", {84, 84}, {0, 4})->set_raycastTarget(false);
    menu->settingsBtn = Ref<engine::Button>(settings);
}

}  // namespace

// Builds the home screen from the back to the front and returns the menu for the scene's
// controller list. The art is registered here as well, so a caller need not do it first; since
// BuildHomeScene has already done so, the registration must bear being repeated.
MainMenu* BuildMainMenu(engine::Transform* canvas) {
    RegisterHomeArt();
    engine::RectTransform* root = ui::Fill(canvas, "MainMenu");
    root->gameObject()->AddComponent<CanvasAdjustment>();
    auto* menu = root->gameObject()->AddComponent<MainMenu>();
    menu->_type = MenuType::Main;
    ui::Picture(root, "Title", "startup/title", {720, 254}, {0, 590})->set_raycastTarget(false);
    Profile(root, menu);
    // The block is centred on the root with no offset, so positions inside it and on the root can
    // be compared directly.
    engine::RectTransform* mid = ui::Node(root, "MidUi", {700, 1100}, {0, 0});
    menu->midUi = Ref<engine::RectTransform>(mid);
    Scores(mid, menu);
    Middle(mid, menu);
    // Made after the middle block and on the root, so Play is drawn over the block and does not
    // move with midUi.
    engine::Button* play = ui::TextButton(root, "PlayBtn", WordIDs::PlayID, {600, 200}, {0, -230}, "ui/button_green", 84);
    menu->waveBtn = Ref<engine::Button>(play);
    Columns(root, menu);
    return menu;
}

}  // namespace content
