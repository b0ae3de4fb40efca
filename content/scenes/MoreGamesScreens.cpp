// The more-games screens: the web-game catalogue on the popup layer with its tile
// template, and the category-style screen with its app dialog on the promotion canvas.
#include "CrossPromotion/GameLockScriptable.h"
#include "CrossPromotion/ItemCategory.h"
#include "CrossPromotion/MoreGameItemNew.h"
#include "CrossPromotion/MoreGames.h"
#include "CrossPromotion/MoreGamesCategoryMenu.h"
#include "CrossPromotion/MoreGamesMenu.h"
#include "CrossPromotion/MoreGamesScrollViewController.h"
#include "CrossPromotion/PlayAndInstallMenu.h"
#include "CrossPromotion/SwipeRefresh.h"
#include "content/art/PromoArt.h"
#include "content/scenes/MoreGamesScreens.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

// Used for the tile template and for the grid cell, so the two cannot drift apart. Two columns
// with a gap of 40 take 980 of the header's 1080 width.
constexpr Vector2 kTile{470, 600};
// Height of the top bar on both screens, and also the top inset of their lists. Changing it moves
// the lists along with the bar.
constexpr float kHeader = 250;
// Kept free below the lists on both screens.
constexpr float kBanner = 150;

// Makes a coloured button with an icon and an empty label, in the one button slot of a tile. The
// label is returned through the last parameter, which is written without a check and so must not
// be null.
engine::Button* TileButton(engine::Transform* parent, const char* name, const char* sprite, const char* icon,
                           engine::Text** label) {
    engine::Button* button = ui::IconButton(parent, name, sprite, {380, 130}, {0, -220});
    ui::Picture(button->transform(), "Icon", icon, {80, 80}, {-120, 6})->set_raycastTarget(false);
    *label = ui::PlainLabel(button->transform(), "Label", "", {250, 100}, {40, 6}, 50);
    return button;
}

// Builds the catalogue tile from which the prefab is registered. Whatever differs from game to
// game stays blank or on the placeholder, and the MoreGameItemNew on the card gets references to
// the parts it has to fill in.
GameObject* BuildTile() {
    // The template has no parent, as it belongs to no screen. Its object name is the key it is
    // registered under.
    engine::Image* card = ui::Panel(nullptr, MoreGameItemNew::kTemplate, kTile, {}, "ui/panel_dark", engine::Color::white());
    auto* tile = card->gameObject()->AddComponent<MoreGameItemNew>();
    engine::Image* logo = ui::Picture(card->transform(), "Logo", "promo/placeholder", {300, 300}, {0, 110});
    logo->set_raycastTarget(false);
    engine::Text* name = ui::PlainLabel(card->transform(), "Name", "", {440, 80}, {0, -90}, 44);

    // Added after the logo so that it lies over the logo's top-right corner: the logo ends at x
    // 150, y 260 and the lock reaches 185 and 285.
    engine::Image* lock = ui::Picture(card->transform(), "Lock", "icon/lock", {110, 110}, {130, 230});
    lock->set_raycastTarget(false);

    engine::Text* label = nullptr;
    // Has the same size and place as the buttons from TileButton, so the four lie exactly on top
    // of each other.
    engine::Button* play = ui::TextButton(card->transform(), "PlayBtn", WordIDs::PlayID, {380, 130}, {0, -220},
                                          "ui/button_green", 56);
    engine::Button* watch = TileButton(card->transform(), "WatchAdBtn", "ui/button_blue", "icon/ad", &label);
    // This caption is the same for every game, so its word is set once here. The font is reduced
    // from 50 to 40 for the label's box of 250.
    label->gameObject()->AddComponent<TextPro>()->SetWordID(WordIDs::WatchAd);
    label->set_fontSize(40);
    engine::Text* appleText = nullptr;
    engine::Button* apple = TileButton(card->transform(), "AppleBtn", "ui/button_yellow", "icon/apple", &appleText);
    engine::Text* waveLabel = nullptr;
    engine::Button* wave = TileButton(card->transform(), "WaveBtn", "ui/button_red", "icon/trophy", &waveLabel);

    tile->logoImage = engine::Ref<engine::Image>(logo);
    // The result of Get is used without a null check, so the placeholder must be registered before
    // this function runs. RegisterMoreGamesTemplates takes care of that order.
    tile->loading = engine::SpriteRegistry::Get("promo/placeholder")->texture;
    tile->nameTxt = engine::Ref<engine::Text>(name);
    tile->playBtn = engine::Ref<engine::Button>(play);
    tile->watchAdBtn = engine::Ref<engine::Button>(watch);
    tile->appleBtn = engine::Ref<engine::Button>(apple);
    tile->appleText = engine::Ref<engine::Text>(appleText);
    tile->waveBtn = engine::Ref<engine::Button>(wave);
    // A TextPro has to be added because TileButton makes a plain label. No word is set yet, unlike
    // the watch button; the apple label stays a plain Text.
    tile->waveText = engine::Ref<TextPro>(waveLabel->gameObject()->AddComponent<TextPro>());
    tile->lockObj = engine::Ref<GameObject>(lock->gameObject());
    // The four share one slot, so they start hidden and the tile has to switch on the one that
    // applies. Two active at once would cover each other.
    for (engine::Button* b : {play, watch, apple, wave}) b->gameObject()->SetActive(false);
    return card->gameObject();
}

// Builds the vertical two-column list between the header and the free strip at the bottom. The
// grid component is put on the scroll view's own object, and BuildMoreGamesMenu counts on that
// when it fetches the ScrollRect from the grid.
engine::RecyclingGridView* BuildGrid(engine::Transform* parent) {
    engine::ScrollRect* scroll = engine::ScrollRect::CreateView("ScrollView", parent, {}, false);
    engine::RectTransform* rect = scroll->gameObject()->rectTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    // The first pair insets the bottom-left corner and the second the top-right one, which is why
    // the header height is negative.
    rect->Stretch({0, kBanner}, {0, -kHeader});
    auto* grid = scroll->gameObject()->AddComponent<engine::RecyclingGridView>();
    grid->columns = 2;
    grid->cellSize = kTile;
    // Together with the tile height this makes a row pitch of 640.
    grid->spacing = {40, 40};
    grid->paddingTop = 30;
    grid->paddingBottom = 60;
    grid->cacheExtent = 300;
    return grid;
}

// Callers pass the scroll view itself and not its content, so the spinner stays in place while the
// list moves beneath it.
SwipeRefresh* BuildSpinner(engine::Transform* scrollView) {
    // The spinner runs on an object that stays active; only its picture is shown and hidden.
    GameObject* holder = GameObject::CreateUI("Refresh", scrollView);
    auto* spinner = holder->AddComponent<SwipeRefresh>();
    engine::Image* picture = ui::Picture(holder->transform(), "Spinner", "promo/spinner", {110, 110});
    picture->set_raycastTarget(false);
    // The same picture is passed twice: as an object to be shown or hidden, and below as a
    // rectangle to be turned.
    spinner->loading = engine::Ref<GameObject>(picture->gameObject());
    spinner->image = engine::Ref<engine::RectTransform>(picture->rectTransform());
    picture->gameObject()->SetActive(false);
    return spinner;
}

}  // namespace

// May be called again, since both entry points do so and each step checks what is already there.
// The art comes first because BuildTile reads the placeholder's texture.
void RegisterMoreGamesTemplates() {
    if (!engine::SpriteRegistry::Has("promo/placeholder")) art::RegisterPromoArt();
    if (!engine::Prefab::Has(MoreGameItemNew::kTemplate)) engine::Prefab::Register(MoreGameItemNew::kTemplate, BuildTile);
}

// Builds the catalogue screen and wires it up at the end, once its parts exist. Background, header
// and grid are created in that order, so the background lies behind the rest.
MoreGamesMenu* BuildMoreGamesMenu(engine::Transform* parent) {
    RegisterMoreGamesTemplates();
    engine::RectTransform* root = ui::Fill(parent, "MoreGamesMenu");
    auto* menu = root->gameObject()->AddComponent<MoreGamesMenu>();
    engine::Image* bg = ui::Picture(root, "Background", "bg/gradient", {});
    bg->rectTransform()->Stretch();

    engine::RectTransform* header = ui::Node(root, "Header", {1080, kHeader});
    // Hangs from the top centre with no offset, so its lower edge is where the grid's top inset
    // ends.
    ui::Pin(header, {0.5f, 1}, {0, 0});
    // The outer edges of both header buttons are 505 from the centre: 440 + 65 here and 430 + 75
    // for the store button. Within a width of 1080 that leaves 35 on either side.
    engine::Button* back = ui::IconButton(header, "BackBtn", "icon/back", {130, 130}, {-440, -10});
    ui::Label(header, "Title", WordIDs::MoreGameID, {640, 130}, {0, -10}, 76, ui::colors::kTitle);
    engine::Button* store = ui::IconButton(header, "PlayStoreBtn", "ui/button_blue", {150, 130}, {430, -10});
    ui::Picture(store->transform(), "Icon", "icon/shop", {86, 86}, {0, 6})->set_raycastTarget(false);

    engine::RecyclingGridView* grid = BuildGrid(root);
    SwipeRefresh* spinner = BuildSpinner(grid->transform());
    // Placed on the same object as the grid and the ScrollRect, and given the grid explicitly.
    auto* controller = grid->gameObject()->AddComponent<MoreGamesScrollViewController>();
    controller->grid = engine::Ref<engine::RecyclingGridView>(grid);

    menu->backBtn = engine::Ref<engine::Button>(back);
    menu->playStore = engine::Ref<engine::Button>(store);
    menu->bgImage = engine::Ref<engine::Image>(bg);
    // BuildGrid returns the grid only, so the ScrollRect is taken from the object they share.
    menu->scrollView = engine::Ref<engine::ScrollRect>(grid->gameObject()->GetComponent<engine::ScrollRect>());
    menu->controller = engine::Ref<MoreGamesScrollViewController>(controller);
    menu->refresh = engine::Ref<SwipeRefresh>(spinner);
    return menu;
}

namespace {

// The category-style screen and its app dialog.

constexpr Vector2 kAppTile{320, 380};
// The strip hangs directly below the header, from 250 to 490 under the top edge.
constexpr float kStripHeight = 240;

// Builds the app tile of the category screen. Unlike the catalogue tile it has no separate action
// buttons: the whole tile is one button.
GameObject* BuildCategoryTile() {
    GameObject* root = GameObject::CreateUI(ItemCategory::kTemplate);
    root->rectTransform()->set_sizeDelta(kAppTile);
    auto* hit = root->AddComponent<engine::Image>();
    // The clear Image draws nothing but gives the button a surface of the full 320 by 380, so a
    // press on the name or between the parts counts too.
    hit->set_color(engine::Color::clear());
    auto* button = root->AddComponent<engine::Button>();
    button->set_targetGraphic(hit);
    button->pressedScale = 0.94f;
    auto* tile = root->AddComponent<ItemCategory>();
    // The frame sets the logo's size and place, and the logo merely stretches to fill it. To
    // resize the logo, change the frame.
    engine::RectTransform* frame = ui::Node(root->transform(), "LogoFrame", {250, 250}, {0, 50});
    engine::Image* logo = ui::Picture(frame, "Logo", "promo/placeholder", {});
    logo->rectTransform()->Stretch();
    logo->set_raycastTarget(false);
    engine::Text* name = ui::PlainLabel(root->transform(), "Name", "", {310, 90}, {0, -140}, 40);
    tile->itemBtn = engine::Ref<engine::Button>(button);
    tile->logoImage = engine::Ref<engine::Image>(logo);
    // Relies on the placeholder being registered already, as BuildTile does.
    tile->loading = engine::SpriteRegistry::Get("promo/placeholder")->texture;
    tile->nameTxt = engine::Ref<engine::Text>(name);
    return root;
}

// Makes a scroll view whose content is laid out by a group of type Group and grows along the
// scroll direction. The group is returned through the reference so that the caller can set
// spacing, padding and columns.
template <typename Group>
engine::ScrollRect* ListView(engine::Transform* parent, const char* name, bool horizontal, Group*& group) {
    engine::ScrollRect* scroll = engine::ScrollRect::CreateView(name, parent, {}, horizontal);
    engine::RectTransform* content = scroll->content();
    // A vertical list spans the full width of its view and hangs from the top. A horizontal one is
    // tied to the top-left corner, leaving its width to the fitter.
    content->SetAnchors({0, 1}, {horizontal ? 0.0f : 1.0f, 1});
    content->set_pivot({0, 1});
    content->set_anchoredPosition({0, 0});
    content->set_sizeDelta({0, 0});
    group = content->gameObject()->template AddComponent<Group>();
    // Sizes the content to what the group asks for, so items added later lengthen the scroll range
    // without further code. It acts along the scroll axis alone.
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    if (horizontal)
        fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    else
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return scroll;
}

// Always returns usable data: a missing resource gives an empty set without a message, and text
// that fails to parse gives an empty set and a warning. A bad data file thus leaves the screen
// without entries but does not stop it from being built.
MoreGameCategoryData LoadCategoryData() {
    std::optional<std::string> text = engine::Resources::LoadData("MoreGameCategory");
    if (!text) return {};
    try {
        return JsonRead::Parse<MoreGameCategoryData>(*text);
    } catch (const std::exception& e) {
        // The exception goes no further than this; its text is kept in the log to show what was
        // wrong with the file.
        engine::Log::Warningf("[MoreGames] MoreGameCategory is not valid: {}", e.what());
        return {};
    }
}

// Builds the category screen with its strip and app list, and returns it hidden. The ItemCategory
// template must be registered before this runs, because the menu fetches it here.
GameObject* BuildCategoryScreen(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "MoreGamesCategoryMenu");
    auto* menu = root->gameObject()->AddComponent<MoreGamesCategoryMenu>();
    engine::Image* bg = ui::Picture(root, "Background", "ui/white", {});
    bg->rectTransform()->Stretch();

    engine::RectTransform* header = ui::Node(root, "Header", {1080, kHeader});
    ui::Pin(header, {0.5f, 1}, {0, 0});
    engine::Button* back = ui::IconButton(header, "BackBtn", "icon/back", {130, 130}, {-440, -10});
    ui::Label(header, "Title", WordIDs::MoreGameID, {640, 130}, {0, -10}, 76, ui::colors::kTitle);
    engine::Button* store = ui::IconButton(header, "PlayStoreBtn", "ui/button_blue", {150, 130}, {430, -10});
    ui::Picture(store->transform(), "Icon", "icon/shop", {86, 86}, {0, 6})->set_raycastTarget(false);

    // The type of this pointer decides which layout group ListView adds: a horizontal row here, a
    // grid for the app list below.
    engine::HorizontalLayoutGroup* row = nullptr;
    engine::ScrollRect* strip = ListView(root, "CategoryStrip", true, row);
    strip->gameObject()->rectTransform()->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the offset of -250 puts the strip's top exactly at the
    // header's lower edge. A centred pivot would slide half of the strip beneath the header.
    strip->gameObject()->rectTransform()->set_pivot({0.5f, 1});
    strip->gameObject()->rectTransform()->set_sizeDelta({0, kStripHeight});
    strip->gameObject()->rectTransform()->set_anchoredPosition({0, -kHeader});
    row->spacing = 30;

    engine::GridLayoutGroup* grid = nullptr;
    engine::ScrollRect* list = ListView(root, "AppList", false, grid);
    list->gameObject()->rectTransform()->SetAnchors({0, 0}, {1, 1});
    // The same insets as in BuildGrid, so the bottom strip stays free on this screen too.
    list->gameObject()->rectTransform()->Stretch({0, kBanner}, {0, -kHeader});
    grid->cellSize = kAppTile;
    grid->spacing = {20, 40};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three tiles of 320 and two gaps of 20 take 1000, which fits a width of 1080. A fourth column
    // would need 1340.
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding.top = 30;
    grid->padding.bottom = 60;
    SwipeRefresh* spinner = BuildSpinner(list->transform());

    menu->backBtn = engine::Ref<engine::Button>(back);
    menu->playStore = engine::Ref<engine::Button>(store);
    menu->bgImage = engine::Ref<engine::Image>(bg);
    menu->moreGameCategoryItem = engine::Prefab::Get(ItemCategory::kTemplate);
    // Items have to go into the scroll contents and not the views, since that is where the layout
    // groups and fitters sit.
    menu->itemContent = engine::Ref<engine::Transform>(list->content());
    menu->itemCategoryContent = engine::Ref<engine::Transform>(strip->content());
    menu->scrollView = engine::Ref<engine::ScrollRect>(list);
    menu->scrollViewCategory = engine::Ref<engine::ScrollRect>(strip);
    menu->refresh = engine::Ref<SwipeRefresh>(spinner);
    // Read once while the screen is built; opening the screen later does not load it again from
    // here.
    menu->_moreGameCategoryData = LoadCategoryData();
    // Switched off after the wiring, so it stays hidden until something activates it.
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

// Builds the dialog for one chosen app. Name and description start empty and the logo shows the
// placeholder; the dialog holds references to all three so that they can be filled in for the app.
PlayAndInstallMenu* BuildAppDialog(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "PlayAndInstallMenu");
    auto* dialog = root->gameObject()->AddComponent<PlayAndInstallMenu>();
    // Kept because the dialog's bgImage is this backdrop, not the panel.
    engine::Image* dim = ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {860, 980}, {0, 40});
    engine::Image* logo = ui::Picture(panel->transform(), "Logo", "promo/placeholder", {300, 300}, {0, 230});
    logo->set_raycastTarget(false);
    engine::Text* name = ui::PlainLabel(panel->transform(), "Name", "", {780, 110}, {0, 10}, 64, ui::colors::kDarkText);
    engine::Text* description =
        ui::PlainLabel(panel->transform(), "Description", "", {780, 90}, {0, -70}, 40, ui::colors::kDarkText);
    // Install and play are 340 wide and centred at -190 and 190, which leaves 40 between them.
    engine::Button* install =
        ui::TextButton(panel->transform(), "InstallNow", WordIDs::FreeID, {340, 150}, {-190, -300}, "ui/button_green", 56);
    engine::Button* play =
        ui::TextButton(panel->transform(), "PlayNow", WordIDs::PlayID, {340, 150}, {190, -300}, "ui/button_blue", 56);
    engine::Button* close = ui::IconButton(panel->transform(), "Close", "icon/close", {110, 110}, {});
    // Negative offsets keep this button inside the corner, whereas CornerCloseButton sticks out of
    // it.
    ui::Pin(close->gameObject()->rectTransform(), {1, 1}, {-24, -24});
    // The icon itself is the button's picture, with no plate behind it, so the tint is applied to
    // the button's own Image.
    close->gameObject()->GetComponent<engine::Image>()->set_color(engine::Color(0.35f, 0.4f, 0.55f, 1));

    dialog->installNow = engine::Ref<engine::Button>(install);
    dialog->playNow = engine::Ref<engine::Button>(play);
    dialog->close = engine::Ref<engine::Button>(close);
    dialog->logo = engine::Ref<engine::Image>(logo);
    dialog->nameTxt = engine::Ref<engine::Text>(name);
    dialog->descriptionTxt = engine::Ref<engine::Text>(description);
    dialog->bgImage = engine::Ref<engine::Image>(dim);
    dialog->loading = engine::SpriteRegistry::Get("promo/placeholder")->texture;
    // Hidden by its object, like the category screen beside it.
    root->gameObject()->SetActive(false);
    return dialog;
}

}  // namespace

// Entry point for the promotion canvas. Templates come first, then the two hidden screens, and
// last the MoreGames component that refers to them. The holder stays active while its children are
// off.
void BuildMoreGamesViews(engine::Transform* parent) {
    RegisterMoreGamesTemplates();
    // Comes after the shared registration because the category tile reads the placeholder as well.
    // The check allows the views to be built more than once.
    if (!engine::Prefab::Has(ItemCategory::kTemplate)) engine::Prefab::Register(ItemCategory::kTemplate, BuildCategoryTile);
    GameObject* holder = GameObject::CreateUI("MoreGames", parent);
    holder->rectTransform()->SetAnchors({0, 0}, {1, 1});
    holder->rectTransform()->Stretch();
    GameObject* category = BuildCategoryScreen(holder->transform());
    PlayAndInstallMenu* dialog = BuildAppDialog(holder->transform());
    auto* views = holder->AddComponent<MoreGames>();
    views->moreGamesCategoryMenu = engine::Ref<GameObject>(category);
    views->playAndInstallMenu = engine::Ref<PlayAndInstallMenu>(dialog);
    // Asked for after both screens have been assigned, so that the component already knows them
    // when it answers.
    views->currentMenu = engine::Ref<GameObject>(views->GetCurrentMenu());
}

}  // namespace content
