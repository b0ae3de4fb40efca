// The timed free-reward chain (home scene): five cells down a progress bar, the first free,
// the others for a rewarded ad.
#include <string>

#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "home/DailyRewardTimeBased.h"
#include "home/DailyRewardTimeBasedItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;
using engine::Vector2;

namespace {

// The count sets the bar's length, the dots, the slider stops, the cells and the apple pictures
// together. It must stay at two or more, because the stops divide by kCells - 1, and a larger
// count needs a further "chain/apples_" sprite for each new cell.
constexpr int kCells = 5;
constexpr float kTopCell = 500;
constexpr float kCellStep = 250;
constexpr float kBarX = -430;

// Cell 0 sits at 500 and each next one 250 lower, so cell 4 is at -500. The cells and the dots on
// the bar both take their height from here, which keeps them level.
float CellY(int i) { return kTopCell - kCellStep * static_cast<float>(i); }

DailyRewardTimeBasedItem* Cell(engine::Transform* root, int i) {
    engine::Image* panel = ui::Panel(root, "Item" + std::to_string(i), {780, 210}, {50, CellY(i)});
    panel->set_raycastTarget(false);
    auto* cell = panel->gameObject()->AddComponent<DailyRewardTimeBasedItem>();
    engine::Transform* p = panel->transform();

    engine::Image* icon = ui::Picture(p, "Image", "icon/apple", {150, 150}, {-280, 0});
    icon->set_raycastTarget(false);
    cell->image = Ref<engine::Image>(icon);
    cell->rewardValue = Ref<engine::Text>(ui::PlainLabel(p, "RewardValue", "0", {240, 110}, {-90, 0}, 72, ui::colors::kDarkText));

    engine::Button* claim = ui::TextButton(p, "ClaimBtn", WordIDs::FreeID, {320, 140}, {200, 0}, "ui/button_green",
                                           DailyRewardTimeBasedItem::kLabelMaxSize);
    cell->claimBtn = Ref<engine::Button>(claim);
    cell->btnImage = Ref<engine::Image>(claim->gameObject()->GetComponent<engine::Image>());
    // The text is found by child name, so this relies on TextButton calling its label "Label".
    cell->btnText = Ref<engine::Text>(claim->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>());
    cell->btnSprite = {engine::SpriteRegistry::Get("ui/button_green"), engine::SpriteRegistry::Get("ui/button_blue"),
                       engine::SpriteRegistry::Get("ui/panel_dark")};

    engine::Image* ad = ui::Picture(claim->transform(), "AdImage", "icon/ad", {72, 72}, {-150, 60});
    ad->set_raycastTarget(false);
    cell->adImage = Ref<engine::GameObject>(ad->gameObject());
    engine::Image* lock = ui::Picture(p, "LockImage", "icon/lock", {70, 70}, {-220, 60});
    lock->set_raycastTarget(false);
    cell->lockImage = Ref<engine::GameObject>(lock->gameObject());
    return cell;
}

void ProgressBar(engine::Transform* root, DailyRewardTimeBased* menu) {
    // Four gaps of 250 give a length of 1000. Centred at 500 - 500 = 0, the track runs from 500
    // down to -500, exactly between the centres of the first and last cells.
    const float length = kCellStep * (kCells - 1);
    engine::Image* track = ui::Picture(root, "Slider", "ui/bar_bg", {40, length}, {kBarX, kTopCell - length / 2});
    engine::RectTransform* fill =
        ui::Picture(track->transform(), "Fill", "ui/bar_fill", {0, 0}, {}, ui::colors::kTitle)->rectTransform();
    fill->Stretch();
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // The slider is a display: with interaction off a drag cannot move it, and top-to-bottom makes
    // it fill from the first cell towards the last.
    slider->set_interactable(false);
    slider->set_direction(engine::Slider::Direction::TopToBottom);
    slider->set_fillRect(fill);
    menu->slider = Ref<engine::Slider>(slider);
    for (int i = 0; i < kCells; ++i) {
        ui::Picture(root, "Step" + std::to_string(i), "ui/circle", {70, 70}, {kBarX, CellY(i)}, ui::colors::kTitle)
            ->set_raycastTarget(false);
        // The stops are 0, 0.25, 0.5, 0.75 and 1, so a slider value equal to stop i brings the
        // fill level with cell i. The cast comes before the division, which would otherwise be
        // done in integers and give 0 for the first four.
        menu->sliderValue.push_back(static_cast<float>(i) / (kCells - 1));
    }
}

}  // namespace

Menu* BuildDailyRewardTimeBasedMenu(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "DailyRewardTimeBased");
    auto* menu = root->gameObject()->AddComponent<DailyRewardTimeBased>();
    menu->_type = MenuType::DailyRewardTimeBased;
    engine::Image* back = ui::Picture(root, "Background", "bg/gradient", {});
    back->rectTransform()->Stretch();
    engine::Image* ribbon = ui::Panel(root, "Title", {760, 150}, {0, 790}, "ui/button_yellow", engine::Color::white());
    ribbon->set_raycastTarget(false);
    ui::Label(ribbon->transform(), "TitleText", WordIDs::FreeLootForYouID, {700, 120}, {0, 6}, 66);

    ProgressBar(root, menu);
    // Cells are added in the same order as the stops in sliderValue, so one index means the same
    // step in both lists.
    for (int i = 0; i < kCells; ++i) menu->rewardItem.emplace_back(Cell(root->transform(), i));
    // Sprite names count from 1 while the list counts from 0: icons[0] is "chain/apples_1" and
    // icons[4] is "chain/apples_5". The no-ads picture is pushed afterwards and so lands at index
    // 5, behind the apples; pushing it earlier would shift them all.
    for (int i = 1; i <= kCells; ++i) menu->icons.push_back(engine::SpriteRegistry::Get("chain/apples_" + std::to_string(i)));
    menu->icons.push_back(engine::SpriteRegistry::Get("home/no_ads"));

    menu->closeBtn = Ref<engine::Button>(ScreenCloseCross(root));
    return menu;
}

}  // namespace content
