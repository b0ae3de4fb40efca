// The challenge list on the popup layer: four tiles, one per challenge, each in its theme's
// colour with its name, its level or unlock wave and a play button, and the locked panel.
#include "content/scenes/HomeBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/ui/CanvasAdjustment.h"
#include "gameplay/challenge/ChallengeItem.h"
#include "gameplay/challenge/ChallengesMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::Ref;

namespace {

// One row of the tile table: everything that differs between the four tiles. Tile reads colour for
// the panel and deep for the disc behind the icon, so a theme needs two shades that stand apart.
struct Theme {
    ChallengeType type;
    WordIDs name;
    Color colour;
    Color deep;
    int unlockCount;  // the tile opens above this wave
};

// Row order is the order on screen, top to bottom, and also gives each tile its number: the row at
// index 2 becomes "Challenge3". The menu builder reads one row for each i below kChallengeCount,
// so that count must not exceed the rows here.
constexpr Theme kThemes[] = {
    {ChallengeType::Ch_Desert_Storm, WordIDs::DesertStormID, {0.93f, 0.62f, 0.27f, 1}, {0.66f, 0.38f, 0.12f, 1}, 0},
    {ChallengeType::Ch_Freezy_Winter, WordIDs::FreezyWinterID, {0.42f, 0.72f, 0.95f, 1}, {0.2f, 0.42f, 0.7f, 1}, 10},
    {ChallengeType::Ch_Dense_Forest, WordIDs::DenseForestID, {0.3f, 0.68f, 0.36f, 1}, {0.13f, 0.4f, 0.18f, 1}, 20},
    {ChallengeType::Ch_Summer_Beach, WordIDs::SummerBeachID, {0.2f, 0.78f, 0.76f, 1}, {0.95f, 0.72f, 0.2f, 1}, 30},
};

// Four tiles between the title and the bottom bar (with the banner under it).
constexpr engine::Vector2 kTileSize{940, 290};
// Measured from centre to centre: tiles 290 high at a step of 325 leave a gap of 35 between
// neighbours.
constexpr float kTileStep = 325;
constexpr float kFirstTileY = 505;

// Takes a picture out of tap detection, so that a tap on it goes to the graphic beneath instead of
// stopping there.
void Decor(engine::Image* image) { image->set_raycastTarget(false); }

// Builds one tile from back to front, since later children are drawn over earlier ones: emblem,
// icon, texts, play button, then the lock cover. The item component is filled last, once the parts
// it refers to exist.
ChallengeItem* Tile(engine::Transform* list, int index, const Theme& theme) {
    // Index 0 gives 505 and index 3 gives 505 - 975 = -470, so the list runs downwards.
    const float y = kFirstTileY - kTileStep * static_cast<float>(index);
    engine::Image* bg = ui::Panel(list, "Challenge" + std::to_string(index + 1), kTileSize, {0, y}, "ui/panel", theme.colour);
    auto* press = bg->gameObject()->AddComponent<engine::Button>();
    press->set_targetGraphic(bg);
    press->pressedScale = 0.97f;
    engine::Transform* t = bg->transform();
    Decor(ui::Picture(t, "Emblem", "ui/circle", {220, 220}, {-320, 0}, theme.deep));
    Decor(ui::Picture(t, "Icon", "icon/challenge", {145, 145}, {-320, 0}));
    ui::Label(t, "Name", theme.name, {580, 110}, {120, 75}, 70);
    engine::Text* level = ui::Label(t, "ChallengeTxt", WordIDs::ChallengeWithNumID, {580, 80}, {120, -5}, 50,
                                    Color(1, 1, 1, 0.9f));
    // The string has a place for a number. None is set here; the item gets the reference to this
    // text below.
    level->GetComponent<TextPro>()->isWithNumber = true;
    engine::Button* play = ui::TextButton(t, "PlayBtn", WordIDs::PlayID, {300, 100}, {230, -88}, "ui/button_yellow", 52);
    // Looks the caption up by its child name. If the button has no child called "Label", the
    // caption keeps the colour it was built with.
    if (engine::Transform* label = play->transform()->Find("Label"))
        label->GetComponent<engine::Text>()->set_color(ui::colors::kDarkText);
    // Added last to cover the whole tile, play button included. Both pictures under it let taps
    // through, so a locked tile can still be pressed through its own button.
    engine::RectTransform* lock = ui::Fill(t, "LockImage");
    Decor(ui::Panel(lock, "Shade", kTileSize, {}, "ui/panel", Color(0.04f, 0.05f, 0.12f, 0.55f)));
    Decor(ui::Picture(lock, "Padlock", "icon/lock", {120, 120}, {230, -80}));

    auto* item = bg->gameObject()->AddComponent<ChallengeItem>();
    item->challengeType = theme.type;
    item->unlockCount = theme.unlockCount;
    // The item holds two buttons: the whole tile and the smaller play button on it.
    item->button = Ref<engine::Button>(press);
    item->playBtn = Ref<engine::Button>(play);
    item->playTxt = Ref<engine::GameObject>(play->gameObject());
    // Refers to the node above the shade and the padlock, so switching this one object shows or
    // hides both.
    item->lockImage = Ref<engine::GameObject>(lock->gameObject());
    item->challengeTxt = Ref<TextPro>(level->GetComponent<TextPro>());
    return item;
}

}  // namespace

// Builds the menu with two bodies over the same area: Content1 with the tiles and Content2 with
// the lock and its wave text. Content1 starts on and Content2 off, as they would overlap if both
// were shown.
Menu* BuildChallengesMenu(engine::Transform* layer) {
    engine::RectTransform* root = ui::Fill(layer, "ChallengesMenu");
    auto* menu = root->gameObject()->AddComponent<ChallengesMenu>();
    menu->_type = MenuType::Challenges;
    ui::Picture(root, "Background", "bg/gradient", {})->rectTransform()->Stretch();
    root->gameObject()->AddComponent<CanvasAdjustment>();
    // The title keeps clear of the apple counter at the top right.
    engine::Text* title = ui::Label(root, "Title", WordIDs::ChallengeID, {520, 120}, {}, 80, ui::colors::kTitle);
    // Anchored to the middle of the top edge, then moved 70 to the left and 40 down.
    ui::Pin(title->gameObject()->rectTransform(), {0.5f, 1}, {-70, -40});
    engine::Button* back = ui::IconButton(root, "BackBtn", "icon/back", {120, 120}, {});
    ui::Pin(back->gameObject()->rectTransform(), {0, 1}, {40, -40});
    menu->backBtn = Ref<engine::Button>(back);

    engine::RectTransform* content1 = ui::Fill(root, "Content1");
    engine::RectTransform* list = ui::Node(content1, "List", ui::kReference);
    // The same i picks the row and the place, so tiles and themes stay in step.
    for (int i = 0; i < kChallengeCount; ++i) Tile(list, i, kThemes[i]);
    menu->content1 = Ref<engine::GameObject>(content1->gameObject());

    engine::RectTransform* content2 = ui::Fill(root, "Content2");
    Decor(ui::Picture(content2, "Lock", "icon/lock", {260, 260}, {0, 140}));
    engine::Text* unlock = ui::Label(content2, "UnlockText", WordIDs::UnlockAtWaveID, {900, 140}, {0, -80}, 64);
    menu->unlockText = Ref<TextPro>(unlock->GetComponent<TextPro>());
    content2->gameObject()->SetActive(false);
    menu->content2 = Ref<engine::GameObject>(content2->gameObject());
    return menu;
}

}  // namespace content
