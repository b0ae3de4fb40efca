// The seven-day reward calendar and the first-days reward, both on the popup layer. Paths a
// test or a bot taps: "MenuControllerDdl/DailyRewardMenu/Panel/ClaimBtn" (today's claim),
// ".../Panel/Days/Day{n}" (a day cell), ".../Panel/Progress/Gift{n}" (a milestone),
// ".../Panel/CloseBtn"; "MenuControllerDdl/FirstDailyReward/Panel/Content/Card{n}/MainUI".
#include <string>

#include "content/scenes/HomeBuilders.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/menu/TweenUI.h"
#include "home/DailyRewardItem.h"
#include "home/DailyRewardMenu.h"
#include "home/DaysItem.h"
#include "home/FirstDailyReward.h"
#include "home/RewardItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// Serves both as the registry key and as the name of the card object the registered builder
// creates. RegisterCardTemplate and BuildFirstDailyReward must use the same string, or the lookup
// will not find the card.
constexpr const char* kCardTemplate = "DailyRewardItem";
constexpr engine::Color kFaded{1, 1, 1, 0.9f};
constexpr engine::Color kVeil{0.55f, 0.6f, 0.75f, 0.92f};  // over a claimed cell or card

// One entry of the week's table. DayCell copies it into the cell's rewardType and rewardAmount, so
// changing a reward means changing the table and not the layout code.
struct DayLook {
    RewardType type;
    int amount;
};

// The week's rewards, day 1 to 7.
constexpr DayLook kDays[DailyRewardMenu::kCycleDays] = {
    {RewardType::Apples, 50},  {RewardType::Apples, 80},  {RewardType::Knife, 100}, {RewardType::Apples, 120},
    {RewardType::Apples, 150}, {RewardType::Knife, 200}, {RewardType::Both, 300},
};
// The milestone gifts of the running total (at most DailyRewardMenu::kMaxTotalDay).
constexpr int kMilestones[] = {5, 10, 20, 30};

// Three cells of 280 with two gaps of 20 make 880, so the last day's wide cell lines up with both
// outer edges of the rows above it.
constexpr Vector2 kCell{280, 300};
constexpr Vector2 kWideCell{880, 250};
constexpr float kBarWidth = 760;

// Builds a square picture that takes no touches, so an icon lying on a button leaves the press to
// the button's own graphic. The image is returned so that a caller can tint it or keep its object.
engine::Image* Icon(engine::Transform* parent, const std::string& name, const std::string& sprite, float size,
                    Vector2 pos) {
    engine::Image* image = ui::Picture(parent, name, sprite, {size, size}, pos);
    image->set_raycastTarget(false);
    return image;
}

// Places days 1 to 6 in two rows of three and the last day on its own below them. Day is 1-based,
// hence the i = day - 1: day 1 gives i 0 and (-300, 380), day 5 gives i 4, column 1, row 1 and (0,
// 60). The steps of 300 and 320 leave gaps of 20 between cells of 280 by 300.
Vector2 CellPosition(int day) {
    if (day == DailyRewardMenu::kCycleDays) return {0, -250};
    const int i = day - 1;
    return {-300.0f + 300.0f * static_cast<float>(i % 3), 380.0f - 320.0f * static_cast<float>(i / 3)};
}

// Builds one calendar cell with a RewardItem on the background's object and hands that component
// every part it needs. Day must lie in 1 to kCycleDays, because it indexes kDays as day - 1 with
// no check. Children are added from back to front: icons and texts first, then the ad badge, and
// the claimed veil last so that it covers them all.
RewardItem* DayCell(engine::Transform* days, int day) {
    const bool wide = day == DailyRewardMenu::kCycleDays;
    const Vector2 size = wide ? kWideCell : kCell;
    engine::Image* bg = ui::Picture(days, "Day" + std::to_string(day), "ui/panel_dark", size, CellPosition(day));
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(bg);
    button->pressedScale = 0.95f;
    engine::Transform* t = bg->transform();
    auto* cell = bg->gameObject()->AddComponent<RewardItem>();
    cell->index = day;
    cell->rewardType = kDays[day - 1].type;
    cell->rewardAmount = kDays[day - 1].amount;
    cell->bgImage = Ref<engine::Image>(bg);
    // The order of this list is the index order of cell->bg, so inserting or moving a sprite
    // changes which look an existing index selects. Index 0 is the sprite the cell is built with.
    for (const char* sprite : {"ui/panel_dark", "ui/button_green", "ui/button_blue", "ui/button_yellow"})
        cell->bg.push_back(engine::SpriteRegistry::Get(sprite));
    // Keeps the day label 10 below the top edge at either cell height: 300 gives a centre of 105
    // and a label top of 140 under an edge at 150, while 250 gives 80 and 115 under 125.
    const float top = size.y / 2 - 45;
    engine::Text* label = ui::Label(t, "DayText", WordIDs::DayID, {size.x - 20, 70}, {0, top}, 46);
    label->set_raycastTarget(false);
    cell->dayText = Ref<TextPro>(label->gameObject()->GetComponent<TextPro>());
    // Each cell gets an apple and a knife icon. They stand 90 to the left and right of the centre
    // for a double reward, but share the centre otherwise, where they overlap unless one of the
    // two objects is hidden.
    const bool both = cell->rewardType == RewardType::Both;
    const float iconY = wide ? 0 : 10;
    cell->apple = Ref<GameObject>(Icon(t, "Apple", "icon/apple", 110, {both ? -90.0f : 0.0f, iconY})->gameObject());
    cell->chest = Ref<GameObject>(Icon(t, "Chest", "icon/knife", 120, {both ? 90.0f : 0.0f, iconY})->gameObject());
    engine::Text* amount = ui::PlainLabel(t, "RewardText", "0", {size.x - 20, 70}, {0, -size.y / 2 + 50}, 50);
    amount->set_raycastTarget(false);
    cell->rewardText = Ref<engine::Text>(amount);
    // The badge is centred 12 inside the top right corner. At 72 wide it reaches 36 from its
    // centre, so it sticks out 24 past the cell on both sides of that corner.
    engine::Image* ad = Icon(t, "AdImage", "icon/ad", 72, {size.x / 2 - 12, size.y / 2 - 12});
    cell->adImage = Ref<GameObject>(ad->gameObject());
    // The veil has the full size of the cell and ignores touches, so a press on a claimed cell
    // still lands on the button's picture. Its text is a child, so showing or hiding this one
    // object switches both.
    engine::Image* done = ui::Picture(t, "Claimed", "ui/panel_dark", size, {}, kVeil);
    done->set_raycastTarget(false);
    ui::Label(done->transform(), "ClaimedText", WordIDs::ClaimedID, {size.x - 20, 80}, {}, 50, ui::colors::kTitle)
        ->set_raycastTarget(false);
    cell->claimed = Ref<GameObject>(done->gameObject());
    cell->button = Ref<engine::Button>(button);
    return cell;
}

// Builds the bar of the running total with a gift above each milestone. The slider's maximum is
// kMaxTotalDay, so its value can be set directly in days without scaling.
engine::Slider* ProgressBar(engine::Transform* panel) {
    engine::RectTransform* progress = ui::Node(panel, "Progress", {kBarWidth + 100, 200}, {0, -470});
    engine::Image* track = ui::Picture(progress, "RewardSlider", "ui/bar_bg", {kBarWidth, 40}, {0, -30});
    engine::RectTransform* fill = ui::Picture(track->transform(), "Fill", "ui/bar_fill", {0, 0})->rectTransform();
    fill->Stretch();
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider->set_interactable(false);
    slider->set_maxValue(static_cast<float>(DailyRewardMenu::kMaxTotalDay));
    slider->set_fillRect(fill);
    for (int day : kMilestones) {
        // Maps a day onto the bar, whose left end is -380 and right end 380. Half of kMaxTotalDay
        // gives 0 and the full total gives 380. The float multiplication comes before the
        // division, so no fraction is lost to integer arithmetic.
        const float x = -kBarWidth / 2 + kBarWidth * static_cast<float>(day) / DailyRewardMenu::kMaxTotalDay;
        engine::Image* gift = ui::Picture(progress, "Gift" + std::to_string(day), "icon/gift", {110, 110}, {x - 20, 45});
        auto* button = gift->gameObject()->AddComponent<engine::Button>();
        button->set_targetGraphic(gift);
        auto* item = gift->gameObject()->AddComponent<DaysItem>();
        item->day = day;
        item->giftImage = Ref<engine::Image>(gift);
        item->button = Ref<engine::Button>(button);
        // The red dot sits on the gift's upper right corner and belongs to the gift, so it follows
        // the gift's transform. The day number below is a child of the progress node instead and
        // stays put when the gift moves or scales.
        engine::Image* mark = Icon(gift->transform(), "Claimed", "ui/circle", 34, {42, 42});
        mark->set_color(engine::Color(0.93f, 0.23f, 0.18f, 1));
        item->claimed = Ref<GameObject>(mark->gameObject());
        item->dayText = Ref<engine::Text>(ui::PlainLabel(progress, "Day" + std::to_string(day), std::to_string(day),
                                                         {100, 56}, {x - 20, -85}, 40));
    }
    return slider;
}

}  // namespace

// Builds the calendar from back to front: dim, panel, then the parts on the panel. The menu
// receives its timer, slider and two buttons by reference, while the cells and gifts are reachable
// only through the object tree, each with its own RewardItem or DaysItem. Object names form the
// tap paths, so renaming one breaks whatever finds it by path.
Menu* BuildDailyRewardMenu(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "DailyRewardMenu");
    auto* menu = root->gameObject()->AddComponent<DailyRewardMenu>();
    menu->_type = MenuType::DailyReward;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {960, 1500}, {0, 20}, "ui/panel", engine::Color(0.2f, 0.25f, 0.43f, 1));
    engine::Transform* p = panel->transform();
    ui::Label(p, "Title", WordIDs::DailyRewardID, {760, 110}, {0, 670}, 80, ui::colors::kTitle);
    menu->timerTxt = Ref<engine::Text>(ui::PlainLabel(p, "TimerTxt", "0:00:00:00", {500, 70}, {0, 585}, 48, kFaded));
    engine::RectTransform* days = ui::Node(p, "Days", {900, 1000}, {0, 0});
    // Days count from 1, as DayCell and the names Day1 to Day7 expect. Starting at 0 would read in
    // front of the kDays table.
    for (int day = 1; day <= DailyRewardMenu::kCycleDays; ++day) DayCell(days, day);
    menu->rewardSlider = Ref<engine::Slider>(ProgressBar(p));
    // The button spans y -570 to -710. That puts it directly under the progress node, which ends
    // at -570, and 40 above the panel's lower edge at -750.
    menu->claimBtn = Ref<engine::Button>(ui::TextButton(p, "ClaimBtn", WordIDs::ClaimID, {420, 140}, {0, -640}));
    menu->backBtn = Ref<engine::Button>(CornerCloseButton(p));
    Animate(menu, p);
    return menu;
}

namespace {

// Turns a bare layout node into a button. A node without a graphic has nothing a touch can hit, so
// it gets an image with alpha 0 that stays invisible but still receives the press. The node must
// not carry an image already.
engine::Button* CardButton(engine::RectTransform* rect) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->set_sprite("ui/white");
    image->set_color(engine::Color(1, 1, 1, 0));
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(image);
    return button;
}

// Registers the builder of one reward card, once per process however often the screen is built.
// The lambda captures nothing, so it stays valid after this function returns. A card has two faces
// filling the same area, MainUI and TimeUI. Both are active when the builder returns, and
// DailyRewardItem holds the references for showing one of them.
void RegisterCardTemplate() {
    if (engine::Prefab::Has(kCardTemplate)) return;
    engine::Prefab::Register(kCardTemplate, [] {
        GameObject* go = GameObject::CreateUI(kCardTemplate);
        go->rectTransform()->set_sizeDelta(DailyRewardItem::kLockedSize);
        auto* bg = go->AddComponent<engine::Image>();
        bg->set_sprite("ui/panel_dark");
        bg->set_type(engine::Image::Type::Sliced);
        // The background is decoration. Each face brings its own full-size button, so touches go
        // to the face that is showing.
        bg->set_raycastTarget(false);
        auto* card = go->AddComponent<DailyRewardItem>();
        engine::Transform* t = go->transform();

        // This face stretches with the card, but its children keep fixed offsets. They reach from
        // y 175 at the top of the day label to -175 at the bottom of WatchAd, so the face needs a
        // card at least 350 high.
        engine::RectTransform* main = ui::Fill(t, "MainUI");
        card->mainBtn = Ref<engine::Button>(CardButton(main));
        card->mainUI = Ref<GameObject>(main->gameObject());
        card->day = Ref<engine::Text>(ui::PlainLabel(main, "Day", "Day 1", {300, 70}, {-200, 140}, 50, ui::colors::kTitle));
        card->knifeImage = Ref<engine::Image>(Icon(main, "KnifeImage", "icon/knife", 200, {-220, -30}));
        Icon(main, "AppleIcon", "icon/apple", 80, {-20, 40});
        card->apple = Ref<engine::Text>(ui::PlainLabel(main, "Apple", "0", {200, 70}, {110, 40}, 54));
        Icon(main, "LifeIcon", "icon/star", 70, {-20, -50})->set_color(engine::Color(1.0f, 0.42f, 0.45f, 1));
        card->life = Ref<engine::Text>(ui::PlainLabel(main, "Life", "0", {200, 70}, {110, -50}, 54));
        // Holds two pictures of equal size in one place, the green one first and the blue ad one
        // over it, so hiding Ad uncovers Claim. Neither is a button: a press here goes through to
        // mainBtn.
        engine::RectTransform* watch = ui::Node(main, "WatchAd", {240, 110}, {230, -120});
        ui::Picture(watch, "Claim", "ui/button_green", {240, 110})->set_raycastTarget(false);
        // Child 0 is the green picture because it was the first one added to this node. Adding
        // something before it would put the label on the wrong parent.
        ui::Label(watch->GetChild(0), "Text", WordIDs::ClaimID, {220, 80}, {}, 46)->set_raycastTarget(false);
        engine::Image* ad = ui::Picture(watch, "Ad", "ui/button_blue", {240, 110});
        ad->set_raycastTarget(false);
        Icon(ad->transform(), "AdIcon", "icon/ad", 64, {-70, 0});
        ui::Label(ad->transform(), "Text", WordIDs::ClaimID, {150, 80}, {35, 0}, 42)->set_raycastTarget(false);
        card->watchAd = Ref<GameObject>(watch->gameObject());
        // Added last in MainUI so that the veil covers the whole face. It starts with no size and
        // takes the face's size by stretching, so it still fits when the card is resized.
        engine::Image* done = ui::Picture(main, "ClaimUI", "ui/panel_dark", {}, {}, kVeil);
        done->rectTransform()->Stretch();
        done->set_raycastTarget(false);
        ui::Label(done->transform(), "Text", WordIDs::ClaimedID, {500, 100}, {}, 70, ui::colors::kTitle)
            ->set_raycastTarget(false);
        card->claimUI = Ref<GameObject>(done->gameObject());

        engine::RectTransform* time = ui::Fill(t, "TimeUI");
        engine::RectTransform* timeBtn = ui::Fill(time, "TimeBtn");
        card->timeBtn = Ref<engine::Button>(CardButton(timeBtn));
        card->day1 = Ref<engine::Text>(ui::PlainLabel(timeBtn, "Day1", "Day 1", {300, 70}, {-180, 90}, 50, ui::colors::kTitle));
        Icon(timeBtn, "Lock", "icon/lock", 120, {-220, -30});
        card->timer = Ref<engine::Text>(ui::PlainLabel(timeBtn, "Timer", "00:00:00:00", {400, 90}, {110, -30}, 64));
        card->timeUI = Ref<GameObject>(time->gameObject());
        return go;
    });
}

}  // namespace

// Builds the panel with an empty Content column and gives the menu that column together with the
// card template, so no cards exist when this returns. The registration has to come first, because
// the template is fetched by name further down.
Menu* BuildFirstDailyReward(engine::Transform* parent) {
    RegisterCardTemplate();
    engine::RectTransform* root = ui::Fill(parent, "FirstDailyReward");
    auto* menu = root->gameObject()->AddComponent<FirstDailyReward>();
    menu->_type = MenuType::FirstDailyReward;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {920, 1560}, {0, 20}, "ui/panel", engine::Color(0.2f, 0.25f, 0.43f, 1));
    engine::Transform* p = panel->transform();
    ui::Label(p, "Title", WordIDs::FreeGiftID, {760, 110}, {0, 700}, 80, ui::colors::kTitle);
    engine::RectTransform* content = ui::Node(p, "Content", {800, 1340}, {0, -40});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->spacing = 40;
    // The layout only positions the cards, with 40 between them, and leaves their width and height
    // alone. Cards can therefore differ in size, and the column moves the others to suit.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    menu->content = Ref<engine::Transform>(content);
    menu->item = engine::Prefab::Get(kCardTemplate);

    engine::Image* claim = ui::Panel(p, "ClaimPanel", {700, 420}, {0, 0}, "ui/panel_dark", engine::Color::white());
    Icon(claim->transform(), "Apple", "icon/apple", 160, {0, 60});
    ui::Label(claim->transform(), "Text", WordIDs::ClaimedID, {600, 100}, {0, -110}, 70, ui::colors::kTitle);
    // On show, the confirmation grows from 0.7 to full size with an ease that overshoots slightly
    // before settling. On hide it fades out. Both settings are filled in before the object is
    // switched off below, so they are ready when it is first shown.
    auto* pop = claim->gameObject()->AddComponent<TweenUI>();
    pop->_onEnable = {0.25f, 0, {0.7f, 0.7f, 1}, {1, 1, 1}, AnimationTypes::Scale, engine::Ease::OutBack, {}};
    pop->_onDisable = {0.2f, 0, {1, 0, 0}, {0, 0, 0}, AnimationTypes::Fade, engine::Ease::Linear, {}};
    menu->claimPanel = Ref<GameObject>(claim->gameObject());
    claim->gameObject()->SetActive(false);
    menu->backBtn = Ref<engine::Button>(CornerCloseButton(p));
    Animate(menu, p);
    return menu;
}

}  // namespace content
