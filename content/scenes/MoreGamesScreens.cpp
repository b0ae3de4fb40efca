// The web-game catalogue screen on the popup layer and its tile template.
#include "CrossPromotion/GameLockScriptable.h"
#include "CrossPromotion/MoreGameItemNew.h"
#include "CrossPromotion/MoreGamesMenu.h"
#include "CrossPromotion/MoreGamesScrollViewController.h"
#include "CrossPromotion/SwipeRefresh.h"
#include "content/art/PromoArt.h"
#include "content/scenes/MoreGamesScreens.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 kTile{470, 600};
constexpr float kHeader = 250;
constexpr float kBanner = 150;

engine::Button* TileButton(engine::Transform* parent, const char* name, const char* sprite, const char* icon,
                           engine::Text** label) {
    engine::Button* button = ui::IconButton(parent, name, sprite, {380, 130}, {0, -220});
    ui::Picture(button->transform(), "Icon", icon, {80, 80}, {-120, 6})->set_raycastTarget(false);
    *label = ui::PlainLabel(button->transform(), "Label", "", {250, 100}, {40, 6}, 50);
    return button;
}

GameObject* BuildTile() {
    engine::Image* card = ui::Panel(nullptr, MoreGameItemNew::kTemplate, kTile, {}, "ui/panel_dark", engine::Color::white());
    auto* tile = card->gameObject()->AddComponent<MoreGameItemNew>();
    engine::Image* logo = ui::Picture(card->transform(), "Logo", "promo/placeholder", {300, 300}, {0, 110});
    logo->set_raycastTarget(false);
    engine::Text* name = ui::PlainLabel(card->transform(), "Name", "", {440, 80}, {0, -90}, 44);

    engine::Image* lock = ui::Picture(card->transform(), "Lock", "icon/lock", {110, 110}, {130, 230});
    lock->set_raycastTarget(false);

    engine::Text* label = nullptr;
    engine::Button* play = ui::TextButton(card->transform(), "PlayBtn", WordIDs::PlayID, {380, 130}, {0, -220},
                                          "ui/button_green", 56);
    engine::Button* watch = TileButton(card->transform(), "WatchAdBtn", "ui/button_blue", "icon/ad", &label);
    label->gameObject()->AddComponent<TextPro>()->SetWordID(WordIDs::WatchAd);
    label->set_fontSize(40);
    engine::Text* appleText = nullptr;
    engine::Button* apple = TileButton(card->transform(), "AppleBtn", "ui/button_yellow", "icon/apple", &appleText);
    engine::Text* waveLabel = nullptr;
    engine::Button* wave = TileButton(card->transform(), "WaveBtn", "ui/button_red", "icon/trophy", &waveLabel);

    tile->logoImage = engine::Ref<engine::Image>(logo);
    tile->loading = engine::SpriteRegistry::Get("promo/placeholder")->texture;
    tile->nameTxt = engine::Ref<engine::Text>(name);
    tile->playBtn = engine::Ref<engine::Button>(play);
    tile->watchAdBtn = engine::Ref<engine::Button>(watch);
    tile->appleBtn = engine::Ref<engine::Button>(apple);
    tile->appleText = engine::Ref<engine::Text>(appleText);
    tile->waveBtn = engine::Ref<engine::Button>(wave);
    tile->waveText = engine::Ref<TextPro>(waveLabel->gameObject()->AddComponent<TextPro>());
    tile->lockObj = engine::Ref<GameObject>(lock->gameObject());
    for (engine::Button* b : {play, watch, apple, wave}) b->gameObject()->SetActive(false);
    return card->gameObject();
}

engine::RecyclingGridView* BuildGrid(engine::Transform* parent) {
    engine::ScrollRect* scroll = engine::ScrollRect::CreateView("ScrollView", parent, {}, false);
    engine::RectTransform* rect = scroll->gameObject()->rectTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->Stretch({0, kBanner}, {0, -kHeader});
    auto* grid = scroll->gameObject()->AddComponent<engine::RecyclingGridView>();
    grid->columns = 2;
    grid->cellSize = kTile;
    grid->spacing = {40, 40};
    grid->paddingTop = 30;
    grid->paddingBottom = 60;
    grid->cacheExtent = 300;
    return grid;
}

SwipeRefresh* BuildSpinner(engine::Transform* scrollView) {
    // The spinner runs on an object that stays active; only its picture is shown and hidden.
    GameObject* holder = GameObject::CreateUI("Refresh", scrollView);
    auto* spinner = holder->AddComponent<SwipeRefresh>();
    engine::Image* picture = ui::Picture(holder->transform(), "Spinner", "promo/spinner", {110, 110});
    picture->set_raycastTarget(false);
    spinner->loading = engine::Ref<GameObject>(picture->gameObject());
    spinner->image = engine::Ref<engine::RectTransform>(picture->rectTransform());
    picture->gameObject()->SetActive(false);
    return spinner;
}

}  // namespace

void RegisterMoreGamesTemplates() {
    if (!engine::SpriteRegistry::Has("promo/placeholder")) art::RegisterPromoArt();
    if (!engine::Prefab::Has(MoreGameItemNew::kTemplate)) engine::Prefab::Register(MoreGameItemNew::kTemplate, BuildTile);
}

MoreGamesMenu* BuildMoreGamesMenu(engine::Transform* parent) {
    RegisterMoreGamesTemplates();
    engine::RectTransform* root = ui::Fill(parent, "MoreGamesMenu");
    auto* menu = root->gameObject()->AddComponent<MoreGamesMenu>();
    engine::Image* bg = ui::Picture(root, "Background", "bg/gradient", {});
    bg->rectTransform()->Stretch();

    engine::RectTransform* header = ui::Node(root, "Header", {1080, kHeader});
    ui::Pin(header, {0.5f, 1}, {0, 0});
    engine::Button* back = ui::IconButton(header, "BackBtn", "icon/back", {130, 130}, {-440, -10});
    ui::Label(header, "Title", WordIDs::MoreGameID, {640, 130}, {0, -10}, 76, ui::colors::kTitle);
    engine::Button* store = ui::IconButton(header, "PlayStoreBtn", "ui/button_blue", {150, 130}, {430, -10});
    ui::Picture(store->transform(), "Icon", "icon/shop", {86, 86}, {0, 6})->set_raycastTarget(false);

    engine::RecyclingGridView* grid = BuildGrid(root);
    BuildSpinner(grid->transform());
    auto* controller = grid->gameObject()->AddComponent<MoreGamesScrollViewController>();
    controller->grid = engine::Ref<engine::RecyclingGridView>(grid);

    menu->backBtn = engine::Ref<engine::Button>(back);
    menu->playStore = engine::Ref<engine::Button>(store);
    menu->bgImage = engine::Ref<engine::Image>(bg);
    menu->scrollView = engine::Ref<engine::ScrollRect>(grid->gameObject()->GetComponent<engine::ScrollRect>());
    menu->controller = engine::Ref<MoreGamesScrollViewController>(controller);
    return menu;
}

}  // namespace content
