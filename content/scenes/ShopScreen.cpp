// The knife shop on the popup layer. The component stays active so its catalogue service
// serves every scene; what it shows lives under its first child, hidden until opened: the
// category title between its arrows, the back button, and the seven snapping pages, each a
// grid of the category's cells.
#include <string>

#include "content/art/KnifeArt.h"
#include "content/prefabs/WavePrefabs.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/ui/CanvasAdjustment.h"
#include "home/PageScrollViewManager.h"
#include "home/ShopItem.h"
#include "home/ShopMenu.h"
#include "home/ShopScrollViewManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/DragForwarder.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/SnapPager.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// The cell template and the page grid both use this size, so a cell's backgrounds fill its grid
// slot exactly. Changing the width also changes what fits across a page: three columns with two 24
// gaps take 3 * 300 + 48 = 948 units.
constexpr Vector2 kCell{300, 360};
constexpr float kTop = 230;        // title and arrows above the pages
constexpr float kBottom = 250;     // the bottom bar below them
constexpr engine::Color kCellColour{0.22f, 0.28f, 0.5f, 1};
constexpr engine::Color kEquippedColour{0.35f, 0.78f, 0.36f, 1};

enum class CellKind { Apple, WatchAd, Boss, Challenge, Arrow };

// Maps the kind to its component and returns it as the shared base, through which BuildCell fills
// the common references. BuildCell uses the result without a null check, so a new CellKind needs a
// case here as well as in ProgressIcon and the template table.
ShopItem* AddCell(GameObject* go, CellKind kind) {
    switch (kind) {
        case CellKind::Apple: return go->AddComponent<ShopItemApple>();
        case CellKind::WatchAd: return go->AddComponent<ShopItemWatchAd>();
        case CellKind::Boss: return go->AddComponent<ShopItemBoss>();
        case CellKind::Challenge: return go->AddComponent<ShopItemChallenge>();
        case CellKind::Arrow: return go->AddComponent<ShopItemArrow>();
    }
    return nullptr;
}

// Null means the price strip carries no icon. BuildCell tests for it, and Arrow is the kind that
// takes that path.
const char* ProgressIcon(CellKind kind) {
    switch (kind) {
        case CellKind::Apple: return "icon/apple";
        case CellKind::WatchAd: return "icon/ad";
        case CellKind::Boss: return "icon/trophy";
        case CellKind::Challenge: return "icon/star";
        case CellKind::Arrow: return nullptr;
    }
    return nullptr;
}

// Hangs the panel and its button side by side under the cell. The button is not a child of the
// panel, so it stays on show while the panel is switched off. The item receives references to the
// panel, its text and the button, and opens or fills the panel through them.
void InfoPanel(engine::Transform* cell, ShopItemInfo* item) {
    engine::Image* info = ui::Panel(cell, "Info", {260, 200}, {0, 50}, "ui/panel_dark", engine::Color::white());
    info->set_raycastTarget(false);
    engine::Text* text = ui::PlainLabel(info->transform(), "InfoTxt", "", {240, 180}, {}, 40);
    // The panel covers the knife area, so a cell starts with it closed.
    info->gameObject()->SetActive(false);
    engine::Button* infoBtn = ui::IconButton(cell, "InfoBtn", "ui/button_blue", {70, 70}, {110, 140});
    ui::PlainLabel(infoBtn->transform(), "I", "i", {60, 60}, {0, 4}, 44);
    item->infoObj = Ref<GameObject>(info->gameObject());
    item->infoText = Ref<engine::Text>(text);
    item->infoBtn = Ref<engine::Button>(infoBtn);
}

// Builds one cell from the back forwards: touch area, the two backgrounds, knife, price strip. The
// component is added after these parts exist and its references are then filled from them. A part
// that is added here but not assigned to the item cannot be reached through the item's fields.
GameObject* BuildCell(const std::string& name, CellKind kind) {
    GameObject* go = GameObject::CreateUI(name);
    go->rectTransform()->set_sizeDelta(kCell);
    // A fully transparent image the size of the cell serves as the button's touch target. The
    // pictures and panels laid over it have raycasts turned off, so a tap on the knife or the
    // strip still reaches this button.
    engine::Image* hit = go->AddComponent<engine::Image>();
    hit->set_sprite("ui/white");
    hit->set_color(engine::Color(0, 0, 0, 0));
    auto* button = go->AddComponent<engine::Button>();
    button->set_targetGraphic(hit);
    button->pressedScale = 0.95f;
    engine::Image* bg = ui::Panel(go->transform(), "Bg", kCell, {}, "ui/panel", kCellColour);
    // Same size and place as the plain background. Both are built switched on, and the item gets a
    // reference to each so that it can choose which one shows.
    engine::Image* selected = ui::Panel(go->transform(), "BgSelected", kCell, {}, "ui/panel", kEquippedColour);
    bg->set_raycastTarget(false);
    selected->set_raycastTarget(false);
    engine::RectTransform* parent = ui::Node(go->transform(), "KnifeParent", {100, 240}, {0, 55});
    engine::Image* knife = ui::Picture(parent, "Knife", "game/knife_default", {70, 240});
    knife->set_preserveAspect(true);
    knife->set_raycastTarget(false);
    engine::Image* strip = ui::Panel(go->transform(), "Price", {260, 74}, {0, -132}, "ui/panel_dark", engine::Color::white());
    strip->set_raycastTarget(false);
    // The label sits 24 right of the strip's centre to leave room for the icon. The icon is placed
    // at -110 from the label, so its centre lands at 24 - 110 = -86 and its left edge at -114,
    // inside the strip's own edge at -130.
    engine::Text* price = ui::PlainLabel(strip->transform(), "Text", "", {170, 64}, {24, 2}, 46, ui::colors::kTitle);
    if (const char* icon = ProgressIcon(kind)) {
        // As a child of the price label, the icon disappears with it when the label's object is
        // switched off.
        ui::Picture(price->transform(), "Icon", icon, {56, 56}, {-110, 0})->set_raycastTarget(false);
    }
    // Shares the strip with the price, in nearly the same place, so the two texts are meant to be
    // shown one at a time. The item holds both.
    engine::Text* equip = ui::Label(strip->transform(), "EquipTxt", WordIDs::EquipID, {240, 64}, {0, 2}, 44);
    ShopItem* item = AddCell(go, kind);
    item->bg = Ref<GameObject>(bg->gameObject());
    item->bgSelected = Ref<GameObject>(selected->gameObject());
    item->knifeImage = Ref<engine::Image>(knife);
    item->text = Ref<engine::Text>(price);
    item->equipText = Ref<engine::Text>(equip);
    item->button = Ref<engine::Button>(button);
    // The class decides, not the kind: a cell whose component derives from ShopItemInfo gets the
    // info panel, the others are left without one.
    if (auto* info = dynamic_cast<ShopItemInfo*>(item)) InfoPanel(go->transform(), info);
    return go;
}

// Makes an empty page: a grid view stretched over the page, with a manager that holds the grid. No
// cells are created here. The grid scrolls across the direction of the pager, which passes the
// opposite flag to CreateView.
GameObject* BuildPage() {
    GameObject* page = GameObject::CreateUI("Page");
    engine::ScrollRect* scroll = engine::ScrollRect::CreateView("Grid", page->transform(), {}, false);
    scroll->gameObject()->rectTransform()->Stretch();
    auto* grid = scroll->gameObject()->AddComponent<engine::RecyclingGridView>();
    grid->columns = 3;
    grid->cellSize = kCell;
    // With the cell height of 360, rows follow each other every 388 units.
    grid->spacing = {24, 28};
    grid->paddingTop = 20;
    grid->paddingBottom = 40;
    grid->cacheExtent = 200;
    scroll->gameObject()->AddComponent<engine::DragForwarder>();
    auto* manager = scroll->gameObject()->AddComponent<ShopScrollViewManager>();
    manager->grid = Ref<engine::RecyclingGridView>(grid);
    return page;
}

// "Page" stands for the whole set: once it is registered, the cell templates are taken to be there
// too and the function returns. This lets BuildShopMenu run more than once without registering the
// names again.
void RegisterShopTemplates() {
    if (engine::Prefab::Has("Page")) return;
    engine::Prefab::Register("Page", [] { return BuildPage(); });
    const std::pair<const char*, CellKind> cells[] = {{"ShopItemApple", CellKind::Apple},
                                                      {"ShopItemWatchAd", CellKind::WatchAd},
                                                      {"ShopItemBoss", CellKind::Boss},
                                                      {"ShopItemChallenge", CellKind::Challenge},
                                                      {"ShopItemArrow", CellKind::Arrow}};
    for (const auto& [name, kind] : cells) {
        // Plain copies, because a lambda cannot capture structured bindings before C++20. They are
        // captured by value since the factory outlives this loop and its table.
        const std::string cellName = name;
        const CellKind cellKind = kind;
        engine::Prefab::Register(cellName, [cellName, cellKind] { return BuildCell(cellName, cellKind); });
    }
}

// Lays out the paging area and returns its manager, which BuildScreen hands to the shop. The pager
// starts without pages.
PageScrollViewManager* BuildPager(engine::Transform* screen) {
    engine::RectTransform* area = ui::Fill(screen, "Pages");
    // The area stops 250 above the bottom edge and 230 + 160 = 390 below the top one. The 160
    // clears the header, which is 130 high and pinned at 230, so a taller header needs a larger
    // value here.
    area->Stretch({0, kBottom}, {0, -kTop - 160});
    auto* view = engine::ScrollRect::CreateView("PageView", area, {}, true);
    view->gameObject()->rectTransform()->Stretch();
    auto* pager = view->gameObject()->AddComponent<engine::SnapPager>();
    auto* manager = view->gameObject()->AddComponent<PageScrollViewManager>();
    manager->listView = Ref<engine::SnapPager>(pager);
    return manager;
}

void BuildScreen(engine::Transform* screen, ShopMenu* shop) {
    screen->gameObject()->AddComponent<CanvasAdjustment>();
    engine::Image* header = ui::Panel(screen, "Header", {760, 130}, {}, "ui/panel_dark", engine::Color::white());
    ui::Pin(header->rectTransform(), {0.5f, 1}, {0, -kTop});
    engine::Text* title = ui::Label(header->transform(), "CategoryTxt", WordIDs::DaggerID, {480, 100}, {0, 4}, 64,
                                    ui::colors::kTitle);
    engine::Button* pre = ui::IconButton(header->transform(), "PreButton", "ui/button_blue", {120, 110}, {-310, 0});
    ui::Picture(pre->transform(), "Icon", "icon/back", {70, 70}, {0, 4})->set_raycastTarget(false);
    engine::Button* next = ui::IconButton(header->transform(), "NextButton", "ui/button_blue", {120, 110}, {310, 0});
    engine::Image* nextIcon = ui::Picture(next->transform(), "Icon", "icon/back", {70, 70}, {0, 4});
    nextIcon->set_raycastTarget(false);
    // The back arrow picture is used again, mirrored on x so that it points the other way.
    nextIcon->transform()->set_localScale({-1, 1, 1});
    engine::Button* back = ui::IconButton(screen, "BackBtn", "ui/button_red", {120, 110}, {});
    ui::Pin(back->gameObject()->rectTransform(), {0, 1}, {30, -46});
    ui::Picture(back->transform(), "Icon", "icon/home", {72, 72}, {0, 4})->set_raycastTarget(false);
    shop->preButton = Ref<engine::Button>(pre);
    shop->nextButton = Ref<engine::Button>(next);
    shop->backBtn = Ref<engine::Button>(back);
    // The shop changes the category through the TextPro, not the Text, so the label's object must
    // carry that component.
    shop->categoryTxt = Ref<TextPro>(title->gameObject()->GetComponent<TextPro>());
    shop->pageScrollViewManager = Ref<PageScrollViewManager>(BuildPager(screen));
}

}  // namespace

// Art and templates are registered before anything is built from them. ShopMenu sits on the root
// and the visuals on the Screen child, so hiding the screen leaves the component's own object
// active.
Menu* BuildShopMenu(engine::Transform* parent) {
    RegisterKnifeArt();
    RegisterCatalogueKnives();
    RegisterShopTemplates();
    engine::RectTransform* root = ui::Fill(parent, "ShopMenu");
    engine::RectTransform* screen = ui::Fill(root, "Screen");
    auto* shop = root->gameObject()->AddComponent<ShopMenu>();
    shop->_type = MenuType::Shop;
    shop->activeChild = true;
    BuildScreen(screen, shop);
    // Only the child is switched off, and only after BuildScreen has wired it.
    screen->gameObject()->SetActive(false);
    return shop;
}

}  // namespace content
