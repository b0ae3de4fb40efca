// The wave mode's boss pieces: the cut-in over the run screen and the boss-defeat screen of
// the scene's menu controller.
#include "content/scenes/WaveScreens.h"

#include <string>

#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "gameplay/boss/BossDefeatMenu.h"
#include "gameplay/boss/BossFight.h"
#include "gameplay/boss/MultiplierSelector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::Ref;
using engine::Vector2;

namespace {

constexpr Color kRed{0.89f, 0.33f, 0.31f, 1};

// Adds a knife picture turned by angle degrees. The aspect is preserved, so the sprite is fitted
// into the 150 by 600 box without being distorted.
engine::Image* Knife(engine::Transform* parent, const char* name, float angle) {
    engine::Image* knife = ui::Picture(parent, name, "knife/default", {150, 600});
    knife->set_preserveAspect(true);
    knife->set_raycastTarget(false);
    knife->transform()->set_localRotationZ(angle);
    return knife;
}

// Adds a warning strip centred at height y and returns its transform, since the cut-in moves the
// strip and needs nothing else from it.
engine::Transform* Bar(engine::Transform* parent, const char* name, float y) {
    engine::Image* bar = ui::Picture(parent, name, "boss/warning", {1300, 150}, {0, y});
    bar->set_raycastTarget(false);
    return bar->transform();
}

// Builds a progress bar from three layers: background, inset area and fill. The slider sits on the
// background and resizes the fill within the area, so the border stays visible at any value.
engine::Slider* GiftBar(engine::Transform* parent, const char* name, Vector2 size, Vector2 pos) {
    engine::Image* back = ui::Picture(parent, name, "ui/bar_bg", size, pos);
    engine::RectTransform* area = ui::Fill(back->transform(), "FillArea");
    // Insets the area by 8 on each side; a 560 by 60 bar leaves 544 by 44 for the fill.
    area->Stretch({8, 8}, {-8, -8});
    engine::Image* fill = ui::Picture(area, "Fill", "ui/bar_fill", {});
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    slider->set_fillRect(fill->rectTransform());
    // The value counts in whole steps out of three, in line with the "1/3" text that Gift places
    // above the bar. Changing the length of a gift cycle means changing both.
    slider->set_maxValue(3);
    // The bar is display only and must not react to dragging.
    slider->set_interactable(false);
    return slider;
}

// Places the multiplier strip on the defeat screen and stores it twice: as a transform for moving
// or hiding the strip, and as the component for its behaviour.
void Multiplier(engine::Transform* parent, BossDefeatMenu* menu) {
    MultiplierSelector* selector = BuildMultiplierSelector(parent, {0, -130});
    menu->multiplier = Ref<engine::Transform>(selector->transform());
    menu->multiplierSelector = Ref<MultiplierSelector>(selector);
}

// Builds the panel that shows progress towards the next gift and hands its parts to the menu.
// giftBg is the panel itself, so toggling that one object shows or hides everything in it.
void Gift(engine::Transform* parent, BossDefeatMenu* menu) {
    engine::Image* panel = ui::Panel(parent, "GiftBg", {900, 300}, {0, -150});
    menu->giftBg = Ref<engine::GameObject>(panel->gameObject());
    ui::Picture(panel->transform(), "Gift", "icon/gift", {150, 150}, {330, 20})->set_raycastTarget(false);
    engine::Text* giftWave = ui::PlainLabel(panel->transform(), "GiftWaveText", "3", {120, 70}, {330, -90}, 48, ui::colors::kDarkText);
    engine::Text* current =
        ui::PlainLabel(panel->transform(), "CurrentWaveText", "1/3", {300, 80}, {-120, 80}, 54, ui::colors::kDarkText);
    menu->giftWaveText = Ref<engine::Text>(giftWave);
    menu->currentWaveText = Ref<engine::Text>(current);
    menu->giftSlider = Ref<engine::Slider>(GiftBar(panel->transform(), "GiftSlider", {560, 60}, {-120, -20}));
    menu->barSlider = Ref<engine::Slider>(GiftBar(panel->transform(), "BarSlider", {560, 16}, {-120, -90}));
}

}  // namespace

// Builds a strip of five multiplier cells with a pointer over them and a claim button below. It
// stores nothing outside the selector, so any screen can place one and keep the returned
// component.
MultiplierSelector* BuildMultiplierSelector(engine::Transform* parent, Vector2 pos) {
    engine::RectTransform* strip = ui::Node(parent, "Multiplier", {900, 260}, pos);
    auto* selector = strip->gameObject()->AddComponent<MultiplierSelector>();
    // The values mirror around the middle, so the pointer meets the highest one, 5, halfway
    // through each sweep. The colours below follow the same pattern and are matched to the values
    // by index.
    const int multipliers[] = {2, 3, 5, 3, 2};
    const Color colours[] = {{0.36f, 0.8f, 0.27f, 1}, {0.27f, 0.6f, 0.95f, 1}, {1, 0.75f, 0.18f, 1},
                             {0.27f, 0.6f, 0.95f, 1}, {0.36f, 0.8f, 0.27f, 1}};
    for (int i = 0; i < 5; ++i) {
        // Cell centres are 170 apart, at x -340, -170, 0, 170 and 340. At 156 wide they leave gaps
        // of 14.
        engine::Image* cell = ui::Panel(strip, "Segment" + std::to_string(i), {156, 110}, {-340.0f + 170 * i, 40}, "ui/panel",
                                        colours[i]);
        cell->set_raycastTarget(false);
        engine::Text* label = ui::PlainLabel(cell->transform(), "Label", "x" + std::to_string(multipliers[i]), {160, 100}, {}, 60);
        // The label and the stored multiplier come from the same array entry, so the number shown
        // is the number applied. Keeping the cell's rectangle lets the pointer's position be
        // matched to a cell.
        selector->segments.push_back({Ref<engine::RectTransform>(cell->rectTransform()), Ref<engine::Text>(label), multipliers[i]});
    }
    // Starts on the centre of the first cell. At 140 high against the cells' 110 it sticks out by
    // 15 above and below, which keeps it visible over a cell of any colour.
    engine::Image* pointer = ui::Picture(strip, "Pointer", "ui/white", {16, 140}, {-340, 40}, Color::white());
    pointer->set_raycastTarget(false);
    selector->pointer = Ref<engine::RectTransform>(pointer->rectTransform());
    engine::Button* claim = ui::IconButton(strip, "ClaimBtn", "ui/button_yellow", {460, 130}, {0, -90});
    // Not a raycast target, so a tap on the icon goes to the button behind it.
    ui::Picture(claim->transform(), "Ad", "icon/ad", {80, 80}, {-150, 0})->set_raycastTarget(false);
    engine::Text* reward = ui::PlainLabel(claim->transform(), "RewardTxt", "+0", {300, 110}, {40, 0}, 64, ui::colors::kDarkText);
    selector->claimBtn = Ref<engine::Button>(claim);
    selector->rewardTxt = Ref<engine::Text>(reward);
    return selector;
}

// Builds the boss cut-in on a canvas of its own and returns its BossFight, which receives the
// moving parts and the positions for the two warning strips.
BossFight* BuildBossCutIn() {
    engine::GameObject* canvas = ui::MakeCanvas("BossFightCanvas", 5);
    engine::RectTransform* root = ui::Fill(canvas->transform(), "BossFight");
    // Fully opaque and stretched over the whole root, so the run screen is hidden while the cut-in
    // is active.
    engine::Image* bg = ui::Picture(root, "Bg", "ui/white", {}, {}, Color(0.35f, 0.05f, 0.12f, 1));
    bg->rectTransform()->Stretch();
    auto* fight = root->gameObject()->AddComponent<BossFight>();
    fight->bg = Ref<engine::Image>(bg);
    // The strips pass in opposite directions: the top one goes from x -1300 through 0 to 1300, the
    // bottom one the other way. 1300 is also a strip's width, so at either end it lies exactly one
    // width from the middle.
    fight->warningTopStartPos = {-1300, 640, 0};
    fight->warningTopMidPos = {0, 640, 0};
    fight->warningTopEndPos = {1300, 640, 0};
    fight->warningBottomStartPos = {1300, -640, 0};
    fight->warningBottomMidPos = {0, -640, 0};
    fight->warningBottomEndPos = {-1300, -640, 0};
    // The height must equal the y of the three top positions above, and -640 that of the bottom
    // ones; otherwise the strip jumps vertically when it is first moved.
    fight->warningTop = Ref<engine::Transform>(Bar(root, "WarningTop", 640));
    fight->warningBottom = Ref<engine::Transform>(Bar(root, "WarningBottom", -640));
    // Opposite angles make the two knives mirror images of each other.
    fight->knifeLeft = Ref<engine::Transform>(Knife(root, "KnifeLeft", -35)->transform());
    fight->knifeRight = Ref<engine::Transform>(Knife(root, "KnifeRight", 35)->transform());
    engine::Image* board = ui::Picture(root, "Board", "boss/emblem", {460, 460}, {0, 90});
    board->set_raycastTarget(false);
    fight->board = Ref<engine::Transform>(board->transform());
    engine::Text* title = ui::Label(root, "BossFightTxt", WordIDs::BossFightID, {1000, 160}, {0, 420}, 120, ui::colors::kTitle);
    fight->bossFightTxt = Ref<engine::Transform>(title->transform());
    engine::Text* name = ui::PlainLabel(root, "NameTxt", "", {900, 130}, {0, -260}, 96);
    fight->nameTxt = Ref<engine::Transform>(name->transform());
    // The name label is stored twice: nameTxt is the transform to animate, and _text is where the
    // boss's name is written.
    fight->_text = Ref<engine::Text>(name);
    // Hidden only after everything is built and linked. The canvas stays active, so activating
    // this root is enough to show the cut-in.
    root->gameObject()->SetActive(false);
    return fight;
}

// Builds the boss-defeat screen: the result panel in a sliding holder, the multiplier strip, the
// apple reward, the next and share buttons and the gift panel. The pieces outside the holder are
// children of the root, so they do not move with it and can be animated on their own.
BossDefeatMenu* BuildBossDefeat(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "BossDefeatMenu");
    auto* menu = root->gameObject()->AddComponent<BossDefeatMenu>();
    menu->_type = MenuType::BossDefeat;
    ui::Dim(root);

    // The entry animation slides the holder up to y 0; the panel sits high in it.
    engine::RectTransform* holder = ui::Node(root, "TopItem", {900, 700});
    menu->topItem = Ref<engine::RectTransform>(holder);
    // The panel is 490 above the holder's middle and 700 high, so with the holder at y 0 it covers
    // 140 to 840 and leaves the lower part free for the strip and buttons.
    engine::Image* top = ui::Panel(holder, "Panel", {900, 700}, {0, 490});
    engine::Text* wave = ui::Label(top->transform(), "WaveText", WordIDs::WaveID, {800, 100}, {0, 280}, 72, ui::colors::kDarkText);
    TextPro* waveText = wave->GetComponent<TextPro>();
    // The title is a localized word followed by a changing number, so the menu keeps the TextPro,
    // which handles both, and not the plain Text. This relies on ui::Label having put a TextPro on
    // the label.
    waveText->isWithNumber = true;
    menu->waveText = Ref<TextPro>(waveText);
    engine::Image* boss = ui::Picture(top->transform(), "BossImage", "boss/emblem", {320, 320}, {0, 70});
    // Boss pictures may differ in shape; each is fitted into the 320 square without distortion.
    boss->set_preserveAspect(true);
    boss->set_raycastTarget(false);
    menu->bossImage = Ref<engine::Image>(boss);
    engine::Image* stamp = ui::Picture(top->transform(), "Defeat", "boss/stamp", {430, 160}, {90, -40});
    stamp->set_raycastTarget(false);
    stamp->transform()->set_localRotationZ(12);
    ui::Label(stamp->transform(), "Text", WordIDs::DefeatID, {440, 150}, {}, 84, kRed);
    menu->defeat = Ref<engine::Image>(stamp);
    ui::Label(top->transform(), "ScoreTitle", WordIDs::ScoreTextID, {400, 70}, {0, -170}, 44, ui::colors::kDarkText);
    menu->scoreText = Ref<engine::Text>(ui::PlainLabel(top->transform(), "ScoreText", "0", {500, 110}, {0, -250}, 90, kRed));

    Multiplier(root, menu);

    // A plain panel that shows the apples earned; it has no Button and lets taps through.
    engine::Image* apple = ui::Panel(root, "AppleBtn", {420, 130}, {0, -440}, "ui/panel_dark", Color::white());
    apple->set_raycastTarget(false);
    ui::Picture(apple->transform(), "Icon", "icon/apple", {100, 100}, {-120, 0})->set_raycastTarget(false);
    menu->appleText = Ref<engine::Text>(ui::PlainLabel(apple->transform(), "AppleText", "+15", {240, 110}, {50, 0}, 70));
    menu->appleBtn = Ref<engine::Transform>(apple->transform());

    engine::Button* next = ui::TextButton(root, "NextBtn", WordIDs::NextWaveID, {520, 160}, {0, 0}, "ui/button_green", 64);
    engine::RectTransform* nextHolder = ui::Node(root, "NextHolder", {520, 160}, {0, -700});
    // Passing false keeps the button's local position, {0, 0}, so it moves to the holder at y
    // -700; with true it would stay in the middle of the screen. The button can now be animated
    // around zero while the holder fixes where it belongs.
    next->transform()->SetParent(nextHolder, false);
    // The group applies one alpha to the button and its label, so both can be faded together.
    menu->nextGroup = Ref<engine::CanvasGroup>(next->gameObject()->AddComponent<engine::CanvasGroup>());
    menu->nextBtn = Ref<engine::Button>(next);
    engine::Button* share = ui::IconButton(root, "ShareBtn", "ui/button_blue", {130, 130}, {390, -700});
    ui::Picture(share->transform(), "Icon", "icon/star", {80, 80})->set_raycastTarget(false);
    // The menu keeps the share button's Image, not its Button, so it can change how the button
    // looks but gets no click handle here.
    menu->shareBtn = Ref<engine::Image>(share->gameObject()->GetComponent<engine::Image>());

    // The gift panel covers y 0 to -300 and the multiplier strip 0 to -260, so they share the same
    // space. Both are active when this returns; which one is seen has to be settled through giftBg
    // and multiplier.
    Gift(root, menu);
    return menu;
}

}  // namespace content
