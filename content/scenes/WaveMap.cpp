// The wave map: a column of wave boards joined by a path, built by the recycling list.
#include "content/art/GameplayArt.h"
#include "content/art/RunArt.h"
#include "content/scenes/WaveScreens.h"
#include "content/ui/UiKit.h"
#include "gameplay/ui/WaveListItem.h"
#include "gameplay/ui/WaveScrollViewManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

// Builds the scrolling wave map from one row template and a recycling list that reuses it.
// BuildWaveMap registers the art, creates the scroll view, and puts the list and the
// WaveScrollViewManager on the same object; ItemTemplate describes a single row and fills in the
// WaveListItem references. The row height below ties the two together, as it sizes the row, its
// path lines and the list's step.
constexpr float kItemHeight = 250;

// Wraps a factory that builds one row with placeholder content, such as the number 1. The knife,
// boss, check and glint objects stay active, so the row's state must be applied before it looks
// right.
engine::Prefab ItemTemplate() {
    return engine::Prefab(WaveScrollViewManager::kItemTemplate, [] {
        GameObject* go = GameObject::CreateUI(WaveScrollViewManager::kItemTemplate);
        go->rectTransform()->set_sizeDelta({1080, kItemHeight});
        auto* item = go->AddComponent<WaveListItem>();
        engine::Transform* t = go->transform();
        // Each half line is 125 high and centred 62.5 above or below the middle, so together they
        // span the full 250 and meet the lines of the neighbouring rows. They are created before
        // the board, which therefore covers the joint.
        engine::Image* top = ui::Picture(t, "LineTop", "ui/white", {18, kItemHeight / 2}, {0, kItemHeight / 4});
        engine::Image* bottom = ui::Picture(t, "Line", "ui/white", {18, kItemHeight / 2}, {0, -kItemHeight / 4});
        engine::Image* glint = ui::Picture(t, "Glint", "fx/spark", {300, 300}, {}, Color(1, 0.9f, 0.4f, 0.8f));
        engine::Button* board = ui::IconButton(t, "Board", "map/board", {190, 190}, {});
        engine::Text* number = ui::PlainLabel(board->transform(), "Text", "1", {180, 110}, {}, 72, ui::colors::kDarkText);
        engine::Image* knife = ui::Picture(t, "PlayingKnife", "knife/default", {60, 240}, {170, 10});
        knife->set_preserveAspect(true);
        knife->transform()->set_localRotationZ(-30);
        engine::Image* boss = ui::Picture(t, "BossKnife", "power/destroyer", {120, 120}, {150, 40});
        engine::Image* done = ui::Picture(t, "Complete", "map/check", {80, 80}, {70, -70});
        engine::Image* gift = ui::Picture(t, "Gift", "icon/gift", {90, 90}, {-180, 20});
        // The decorations ignore raycasts, so those overlapping the board do not take its presses.
        for (engine::Image* i : {top, bottom, glint, knife, boss, done, gift}) i->set_raycastTarget(false);
        gift->gameObject()->SetActive(false);
        item->image = Ref<engine::Image>(board->gameObject()->GetComponent<engine::Image>());
        item->text = Ref<engine::Text>(number);
        // Order matters, as the sprites are told apart only by index: plain, done, boss.
        item->boardSprites = {engine::SpriteRegistry::Get("map/board"), engine::SpriteRegistry::Get("map/board_done"),
                              engine::SpriteRegistry::Get("map/board_boss")};
        item->playingKnife = Ref<GameObject>(knife->gameObject());
        item->bossKnife = Ref<GameObject>(boss->gameObject());
        item->complete = Ref<GameObject>(done->gameObject());
        item->glint = Ref<GameObject>(glint->gameObject());
        item->line = Ref<engine::Image>(bottom);
        item->lineTop = Ref<engine::Image>(top);
        // Index 0 is a faint white at a quarter opacity, index 1 a solid gold.
        item->colors = {Color(1, 1, 1, 0.25f), Color(1.0f, 0.82f, 0.25f, 1)};
        item->button = Ref<engine::Button>(board);
        item->gift = Ref<engine::Transform>(gift->transform());
        return go;
    });
}

}  // namespace

// Art is registered first so the sprites exist before a row is built. The list gets its template
// here but no row count; filling it is left to the returned manager.
WaveScrollViewManager* BuildWaveMap(engine::Transform* parent, engine::Vector2 size) {
    RegisterGameplayArt();
    RegisterRunArt();
    engine::ScrollRect* scroll = engine::ScrollRect::CreateView("WaveMap", parent, size, false);
    auto* list = scroll->gameObject()->AddComponent<engine::RecyclingListView>();
    // Must equal the template's height, or the path would show gaps or overlaps between rows.
    list->fixedItemSize = kItemHeight;
    list->SetTemplate(WaveScrollViewManager::kItemTemplate, ItemTemplate());
    auto* map = scroll->gameObject()->AddComponent<WaveScrollViewManager>();
    map->list = Ref<engine::RecyclingListView>(list);
    return map;
}

}  // namespace content
