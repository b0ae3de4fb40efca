// The older apple dialogs kept on the popup layer: add apples by ads, claim a gift, the
// not-enough-apples panel and the gift-for-an-ad panel. Nothing in the game opens them.
#include <string>
#include <vector>

#include "content/scenes/DialogKit.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "home/AddAppleMenu.h"
#include "home/ClaimRewardMenu.h"
#include "home/NotEnoughCoinPanel.h"
#include "home/WatchAdPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;
using engine::Vector2;

namespace {

// One offer of the add-apples dialog; AddAppleRowView copies the three values into the row's
// AddAppleItem.
struct AddAppleRow {
    AddAppleType type;
    int adCount;
    int apples;
};

// Larger offers pay more per ad: 60 for one, 150 for two (75 each) and 250 for three (about 83
// each). The order here is the order of the rows from top to bottom.
constexpr AddAppleRow kAddAppleRows[] = {{AddAppleType::Item4, 1, 60}, {AddAppleType::Item5, 2, 150},
                                         {AddAppleType::Item6, 3, 250}};

// Builds one row and returns its AddAppleItem. The amount and progress texts are placeholders; the
// item holds references to them next to the values they depend on.
AddAppleItem* AddAppleRowView(engine::Transform* panel, int index, const AddAppleRow& look) {
    // Rows are 250 apart and 220 high, which leaves 30 between them: y is 170, -80 and -330 for
    // index 0, 1 and 2. The last row ends at -440, inside the 1000 high panel, whose lower edge is
    // at -500.
    engine::Image* bg = ui::Panel(panel, "Row" + std::to_string(index), {780, 220}, {0, 170.0f - 250.0f * index},
                                  "ui/panel_dark", engine::Color::white());
    bg->set_raycastTarget(false);
    ui::Picture(bg->transform(), "Apple", "icon/apple", {120, 120}, {-300, 0})->set_raycastTarget(false);
    engine::Text* amount = ui::PlainLabel(bg->transform(), "Amount", "0", {260, 110}, {-90, 0}, 84, ui::colors::kTitle);
    engine::Text* progress = nullptr;
    // AdButton writes the label it creates into progress, so this call must come before progress
    // is wrapped in a Ref below.
    engine::Button* button = AdButton(bg->transform(), "WatchBtn", {300, 150}, {215, 0}, progress, "0/1");
    auto* row = bg->gameObject()->AddComponent<AddAppleItem>();
    row->appleType = look.type;
    row->adCount = look.adCount;
    row->appleAmount = look.apples;
    row->button = Ref<engine::Button>(button);
    row->amountText = Ref<engine::Text>(amount);
    row->adText = Ref<engine::Text>(progress);
    return row;
}

// Builds the dialog with the three offers. Like the other builders here it passes a null panel to
// Dialog, which fills it in by reference; everything below is parented to that panel.
Menu* AddApple(engine::Transform* layer) {
    engine::Image* panel = nullptr;
    auto* menu = Dialog<AddAppleMenu>(layer, "AddAppleMenu", MenuType::AddApple, {880, 1000}, panel);
    ui::Label(panel->transform(), "Title", WordIDs::FreeGiftID, {600, 110}, {0, 410}, 84, ui::colors::kTitle);
    menu->closeBtn = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    // The bound has to match the number of entries in kAddAppleRows. The rows are appended in
    // table order, so an item's index in the menu equals its index in the table.
    for (int i = 0; i < 3; ++i) menu->appleItems.emplace_back(AddAppleRowView(panel->transform(), i, kAddAppleRows[i]));
    Animate(menu, panel->transform());
    return menu;
}

// Builds the gift dialog with two ways to collect: a green button with the ad icon for the doubled
// reward and a plain claim button. There is no corner close button, so the dialog is left through
// one of these two.
Menu* ClaimReward(engine::Transform* layer) {
    engine::Image* panel = nullptr;
    auto* menu = Dialog<ClaimRewardMenu>(layer, "ClaimRewardMenu", MenuType::ClaimReward, {800, 820}, panel);
    ui::Label(panel->transform(), "Title", WordIDs::FreeGiftID, {700, 110}, {0, 300}, 80, ui::colors::kTitle);
    ui::Picture(panel->transform(), "Apple", "icon/apple", {200, 200}, {-110, 90})->set_raycastTarget(false);
    engine::Text* reward =
        ui::PlainLabel(panel->transform(), "RewardTxt", "X 0", {260, 120}, {120, 90}, 84, ui::colors::kTitle);
    engine::Text* doubleText = nullptr;
    // The label returned in doubleText is not stored in the menu, so "X 2" is its final text and
    // not a placeholder.
    engine::Button* x2 = AdButton(panel->transform(), "RewardX2Btn", {520, 150}, {0, -110}, doubleText, "X 2");
    engine::Button* claim =
        ui::TextButton(panel->transform(), "ClaimBtn", WordIDs::ClaimID, {400, 130}, {0, -290}, "ui/button_blue", 56);
    menu->rewardTxt = Ref<engine::Text>(reward);
    menu->rewardX2Btn = Ref<engine::Button>(x2);
    menu->claimBtn = Ref<engine::Button>(claim);
    Animate(menu, panel->transform());
    return menu;
}

// Builds the panel shown when a purchase costs more apples than the player has. It offers apples
// for an ad, a retry button and a close button, with a separator text between the first two that
// the menu can also reach.
Menu* NotEnoughCoins(engine::Transform* layer) {
    engine::Image* panel = nullptr;
    auto* menu = Dialog<NotEnoughCoinPanel>(layer, "NotEnoughCoinPanel", MenuType::NotEnoughCoins, {820, 820}, panel);
    ui::Label(panel->transform(), "Title", WordIDs::NotEnoughAppleForBuyID, {720, 200}, {0, 250}, 60,
              ui::colors::kTitle);
    engine::Text* coins = nullptr;
    engine::Button* watch = AdButton(panel->transform(), "WatchAdBtn", {520, 150}, {0, 40}, coins, "0");
    // The apple sits at x 190, mirroring the ad icon that AdButton puts at -190 on a 520 wide
    // button, with the amount between them.
    ui::Picture(watch->transform(), "Apple", "icon/apple", {70, 70}, {190, 6})->set_raycastTarget(false);
    engine::Text* orText = ui::PlainLabel(panel->transform(), "OrText", "-", {200, 80}, {0, -100}, 56);
    engine::Button* again =
        ui::TextButton(panel->transform(), "PlayAgainBtn", WordIDs::RetryID, {400, 130}, {0, -240}, "ui/button_blue", 56);
    menu->watchAdButton = Ref<engine::Button>(watch);
    menu->watchAdCoinText = Ref<engine::Text>(coins);
    menu->orText = Ref<engine::Text>(orText);
    menu->playAgainButton = Ref<engine::Button>(again);
    menu->closeBtn = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    Animate(menu, panel->transform());
    return menu;
}

// Builds the gift-for-an-ad panel. The gift amount is a placeholder that the menu fills in through
// watchAdGiftText.
Menu* WatchAd(engine::Transform* layer) {
    engine::Image* panel = nullptr;
    auto* menu = Dialog<WatchAdPanel>(layer, "WatchAdPanel", MenuType::WatchAd, {800, 700}, panel);
    ui::Label(panel->transform(), "Title", WordIDs::FreeGiftID, {700, 110}, {0, 230}, 80, ui::colors::kTitle);
    ui::Picture(panel->transform(), "Gift", "icon/apple", {200, 200}, {-110, 40})->set_raycastTarget(false);
    engine::Text* gift = ui::PlainLabel(panel->transform(), "GiftTxt", "0", {260, 120}, {120, 40}, 84, ui::colors::kTitle);
    engine::Text* watchText = nullptr;
    // AdButton requires a variable for its label, but this one is not kept, because the visible
    // word is added separately on the next line.
    engine::Button* watch = AdButton(panel->transform(), "WatchAdBtn", {520, 150}, {0, -190}, watchText, "");
    // A localized label, which AdButton cannot create. Its box matches the one AdButton uses on
    // this button: 520 - 160 = 360 wide, at {40, 6}.
    ui::Label(watch->transform(), "Word", WordIDs::WatchAd, {360, 80}, {40, 6}, 56);
    menu->watchAdButtonForGift = Ref<engine::Button>(watch);
    menu->watchAdGiftText = Ref<engine::Text>(gift);
    menu->closeButton = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    Animate(menu, panel->transform());
    return menu;
}

}  // namespace

// Builds a green button with the ad icon at the left and a text beside it, and returns the text
// through label so the caller can update it later. The layout follows the width, which must be
// more than 160 to leave room for the text.
engine::Button* AdButton(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 pos,
                         engine::Text*& label, const std::string& text) {
    engine::Button* button = ui::IconButton(parent, name, "ui/button_green", size, pos);
    button->pressedScale = 0.95f;
    // The icon's middle is 70 in from the left edge. At width 520 it is at -190 and covers -232 to
    // -148, and the text covers -140 to 220; at width 300 the icon covers -122 to -38 and the text
    // -30 to 110. The gap is 8 either way.
    ui::Picture(button->transform(), "Ad", "icon/ad", {84, 84}, {-size.x / 2 + 70, 6})->set_raycastTarget(false);
    label = ui::PlainLabel(button->transform(), "Text", text, {size.x - 160, 80}, {40, 6}, 56);
    return button;
}

// Builds the four dialogs under the given layer and appends them to menus; entries already in the
// list are kept.
void BuildAppleDialogs(engine::Transform* layer, std::vector<Menu*>& menus) {
    menus.push_back(AddApple(layer));
    menus.push_back(ClaimReward(layer));
    menus.push_back(NotEnoughCoins(layer));
    menus.push_back(WatchAd(layer));
}

}  // namespace content
