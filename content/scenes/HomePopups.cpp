// The home screens kept on the popup layer: the task tab and the challenge list (built in
// their own files), the apple shop with its three ad rows and the apple counter used on
// several screens.
#include <string>
#include <vector>

#include "content/scenes/HomeBuilders.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "home/AppleManager.h"
#include "home/AppleShopItem.h"
#include "home/AppleShopMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;
using engine::Vector2;

namespace {

// Holds what differs between rows apart from their place; position and icon size are worked out
// from the index in Row.
struct RowLook {
    AddAppleType type;
    int adCount;
};

// Listed from top to bottom. AppleShop walks this table with a fixed count of three, so a new
// entry needs that loop bound changed as well.
constexpr RowLook kRows[] = {{AddAppleType::Item1, 1}, {AddAppleType::Item2, 2}, {AddAppleType::Item3, 3}};

// Builds one ad row and hands its parts to the AppleShopItem on the row's own background. The rows
// sit at y 170, -80 and -330: with a height of 220 and a step of 250 they leave gaps of 30. The
// third ends at -440, inside a panel that reaches down to -590, while a fourth would end at -690
// and stick out.
AppleShopItem* Row(engine::Transform* panel, int index, const RowLook& look) {
    engine::Image* bg = ui::Panel(panel, "Row" + std::to_string(index), {780, 220}, {0, 170.0f - 250.0f * index},
                                  "ui/panel_dark", engine::Color::white());
    bg->set_raycastTarget(false);
    // Grows with the reward row: 110, 130 and 150 for indices 0, 1 and 2.
    const float iconSize = 110.0f + 20.0f * index;
    ui::Picture(bg->transform(), "Apple", "icon/apple", {iconSize, iconSize}, {-300, 0})->set_raycastTarget(false);
    engine::Text* amount = ui::PlainLabel(bg->transform(), "Amount", "0", {260, 110}, {-90, 0}, 84, ui::colors::kTitle);
    engine::Image* watch = ui::Picture(bg->transform(), "WatchBtn", "ui/button_green", {300, 150}, {215, 0});
    auto* button = watch->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(watch);
    button->pressedScale = 0.95f;
    ui::Picture(watch->transform(), "Ad", "icon/ad", {84, 84}, {-80, 6})->set_raycastTarget(false);
    // The starting text is the same in every row; the row component reaches this label through
    // priceText and has the row's own adCount.
    engine::Text* progress = ui::PlainLabel(watch->transform(), "Progress", "0/1", {150, 80}, {45, 6}, 56);
    auto* row = bg->gameObject()->AddComponent<AppleShopItem>();
    row->index = index;
    row->appleType = look.type;
    row->adCount = look.adCount;
    row->button = Ref<engine::Button>(button);
    row->amountText = Ref<engine::Text>(amount);
    row->priceText = Ref<engine::Text>(progress);
    return row;
}

AppleShopMenu* AppleShop(engine::Transform* layer) {
    engine::RectTransform* root = ui::Fill(layer, "AppleShopMenu");
    auto* menu = root->gameObject()->AddComponent<AppleShopMenu>();
    menu->_type = MenuType::AppleShop;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {880, 1180}, {0, 20}, "ui/panel", engine::Color(0.2f, 0.25f, 0.43f, 1));
    ui::Label(panel->transform(), "Title", WordIDs::StoreID, {600, 110}, {0, 500}, 84, ui::colors::kTitle);
    // The counter comes back pinned to the panel's top right, so the Pin that follows moves it to
    // the top centre.
    AppleManager* apples = BuildAppleCounter(panel->transform(), "Apples", {});
    ui::Pin(apples->gameObject()->rectTransform(), {0.5f, 1}, {0, -150});
    menu->closeBtn = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    // Items are stored in row order, so a position in the list equals the row's index field.
    for (int i = 0; i < 3; ++i) menu->items.emplace_back(Row(panel->transform(), i, kRows[i]));
    // The tween is put on the panel and not on the root, so the dimmed backdrop does not scale
    // with it.
    Animate(menu, panel->transform());
    return menu;
}

}  // namespace

// The positive offset of 30 on both axes pushes the button out past the corner. No click action is
// attached here; the caller has to keep the returned button in its menu.
engine::Button* CornerCloseButton(engine::Transform* panel) {
    engine::Button* close = ui::IconButton(panel, "CloseBtn", "ui/button_red", {110, 110}, {});
    ui::Pin(close->gameObject()->rectTransform(), {1, 1}, {30, 30});
    ui::Picture(close->transform(), "Icon", "icon/close", {70, 70}, {0, 4})->set_raycastTarget(false);
    return close;
}

// The whole plate is the button, with the icon and count lying on it. Offsets are measured from
// the top right, so negative values move the counter inwards, as with {-30, -46} in the home
// scene.
AppleManager* BuildAppleCounter(engine::Transform* parent, const std::string& name, Vector2 offset) {
    engine::Button* button = ui::IconButton(parent, name, "ui/panel_dark", {300, 110}, {});
    ui::Pin(button->gameObject()->rectTransform(), {1, 1}, offset);
    ui::Picture(button->transform(), "Icon", "icon/apple", {86, 86}, {-95, 0})->set_raycastTarget(false);
    engine::Text* count = ui::PlainLabel(button->transform(), "Count", "0", {170, 90}, {40, 0}, 56);
    auto* counter = button->gameObject()->AddComponent<AppleManager>();
    counter->text = Ref<engine::Text>(count);
    counter->btn = Ref<engine::Button>(button);
    return counter;
}

// Appends to the caller's list without clearing it. The build order is also the stacking order, so
// moving a call changes which screen covers which.
void BuildHomePopups(engine::Transform* layer, std::vector<Menu*>& menus) {
    // The tab screens lie under every popup.
    menus.push_back(BuildDailyTaskMenu(layer));
    menus.push_back(BuildChallengesMenu(layer));
    menus.push_back(AppleShop(layer));
    BuildAppleDialogs(layer, menus);
}

}  // namespace content
