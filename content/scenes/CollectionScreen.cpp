// The knife collection of the wave-mode scene: a dimmed panel with a three-column grid of
// the owned knives and a close button.
#include <string>

#include "content/art/HomeArt.h"
#include "content/scenes/HomeBuilders.h"
#include "content/ui/UiKit.h"
#include "home/CollectionMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/ScrollRect.h"

namespace content {

using engine::GameObject;
using engine::Ref;

namespace {

// Used for both the tile and the grid's cell, so the two can't drift apart.
constexpr engine::Vector2 kTile{250, 300};

// Builds the tile that serves as the grid's template. The normal and the selected background lie
// on each other at the same size, both starting with the sprites of category 0, and the knife is
// drawn over them.
GameObject* BuildTile() {
    GameObject* go = GameObject::CreateUI("CollectionItem");
    go->rectTransform()->set_sizeDelta(kTile);
    engine::Image* bg = ui::Picture(go->transform(), "Bg", "collection/bg_0", kTile);
    engine::Image* selected = ui::Picture(go->transform(), "BgSelected", "collection/bg_selected_0", kTile);
    auto* button = go->AddComponent<engine::Button>();
    button->set_targetGraphic(bg);
    button->pressedScale = 0.95f;
    engine::RectTransform* parent = ui::Node(go->transform(), "KnifeParent", {90, 220}, {0, 55});
    engine::Image* knife = ui::Picture(parent, "Knife", "game/knife_default", {64, 220});
    knife->set_preserveAspect(true);
    knife->set_raycastTarget(false);
    // It covers the whole normal background, which is the button's target graphic, so it has to
    // let taps through.
    selected->set_raycastTarget(false);
    auto* item = go->AddComponent<CollectionItem>();
    item->bg = Ref<engine::Image>(bg);
    item->bgSelected = Ref<engine::Image>(selected);
    item->knifeImage = Ref<engine::Image>(knife);
    item->equipBtn = Ref<engine::Button>(button);
    return go;
}

}  // namespace

// Builds the collection panel and fills the menu's references. The art is registered first because
// the tile and the sprite lists below look their pictures up by name.
Menu* BuildCollectionMenu(engine::Transform* canvas) {
    RegisterHomeArt();
    // More than one scene may build this menu, so the template is registered only if its name is
    // still free.
    if (!engine::Prefab::Has("CollectionItem")) engine::Prefab::Register("CollectionItem", [] { return BuildTile(); });
    engine::RectTransform* root = ui::Fill(canvas, "CollectionMenu");
    auto* menu = root->gameObject()->AddComponent<CollectionMenu>();
    menu->_type = MenuType::Collection;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {900, 1400}, {0, 0}, "ui/panel", engine::Color(0.2f, 0.25f, 0.43f, 1));
    ui::Label(panel->transform(), "Title", WordIDs::CollectionID, {600, 110}, {0, 620}, 80, ui::colors::kTitle);
    engine::Button* close = CornerCloseButton(panel->transform());
    engine::ScrollRect* scroll = engine::ScrollRect::CreateView("Grid", panel->transform(), {}, false);
    // Insets from the panel's edges: 30 at each side, 40 at the bottom and 170 at the top. The
    // panel reaches 700 above its centre, so the grid ends at 530, which is 35 below the title's
    // lower edge at 620 - 55 = 565.
    scroll->gameObject()->rectTransform()->Stretch({30, 40}, {-30, -170});
    auto* grid = scroll->gameObject()->AddComponent<engine::RecyclingGridView>();
    // Three tiles and two gaps take 3 * 250 + 2 * 20 = 790, which fits the 840 left between the
    // side insets. A fourth column would not fit without smaller tiles.
    grid->columns = 3;
    grid->cellSize = kTile;
    grid->spacing = {20, 24};
    grid->paddingTop = 10;
    grid->paddingBottom = 30;
    menu->grid = Ref<engine::RecyclingGridView>(grid);
    menu->closeBtn = Ref<engine::Button>(close);
    // Fills both lists in the same pass, so one index gives the matching normal and selected
    // background of a category.
    for (int i = 0; i < kKnifeCategoryTiles; ++i) {
        menu->bgSprites.push_back(engine::SpriteRegistry::Get("collection/bg_" + std::to_string(i)));
        menu->bgSelectedSprites.push_back(engine::SpriteRegistry::Get("collection/bg_selected_" + std::to_string(i)));
    }
    return menu;
}

}  // namespace content
