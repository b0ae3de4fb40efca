// The bottom bar: five tabs in a row over a dark strip, the highlight that slides behind the
// selected tab and carries its title, and the attention dots of three tabs.
#include <string>

#include "content/scenes/HomeBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/ui/CanvasAdjustment.h"
#include "home/BottomBtn.h"
#include "home/BottomNavBar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;

namespace {

constexpr float kBarHeight = kNavBarHeight;
constexpr float kTabWidth = 200;
// The two heights of a tab's inner block. It is built at -10, and BottomBtn gets both values, 40
// units apart, as the ends of its move.
constexpr float kRestY = -10;
constexpr float kRaisedY = 30;

struct TabLook {
    BtnType type;
    const char* name;
    const char* icon;
    bool dot;
};

// Table order is left-to-right order on the bar. The row width and start offset in BuildNavBar are
// written for five entries, so a sixth tab needs both changed.
constexpr TabLook kTabs[] = {
    {BtnType::Home, "HomeTab", "icon/home", false},
    {BtnType::DailyTask, "DailyTaskTab", "icon/tasks", true},
    {BtnType::Rank, "RankTab", "icon/trophy", true},
    {BtnType::Shop, "ShopTab", "icon/shop", false},
    {BtnType::Challenge, "ChallengeTab", "icon/challenge", true},
};

// The root is a touch area that stays where it is. Icon and dot hang under Block, so moving Block
// carries both without shifting what the player taps.
engine::RectTransform* Tab(engine::Transform* row, const TabLook& look, float x) {
    engine::Image* hit = ui::Picture(row, look.name, "ui/white", {kTabWidth, kBarHeight}, {x, 0});
    // Zero alpha hides the white picture, which serves as the button's graphic.
    hit->set_color(engine::Color(0, 0, 0, 0));
    auto* button = hit->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(hit);
    auto* tab = hit->gameObject()->AddComponent<BottomBtn>();
    tab->btnType = look.type;
    tab->moveFrom = kRestY;
    tab->moveTo = kRaisedY;
    engine::RectTransform* block = ui::Node(hit->transform(), "Block", {100, 100}, {0, kRestY});
    engine::Image* icon = ui::Picture(block, "Icon", look.icon, {96, 96});
    icon->set_raycastTarget(false);
    tab->btnTransform = Ref<engine::RectTransform>(block);
    tab->icon = Ref<engine::Image>(icon);
    // Tabs without a dot leave tab->dot empty, so code using that field has to check it first.
    if (look.dot) {
        engine::Image* dot = ui::Picture(block, "Dot", "home/dot", {40, 40}, {40, 38});
        dot->set_raycastTarget(false);
        dot->gameObject()->SetActive(false);
        tab->dot = Ref<engine::GameObject>(dot->gameObject());
    }
    return hit->rectTransform();
}

}  // namespace

void BuildNavBar(engine::Transform* canvas) {
    // The bar keeps above the banner while one may show.
    engine::RectTransform* area = ui::Fill(canvas, "BottomNavBar");
    area->gameObject()->AddComponent<CanvasAdjustment>();
    auto* bar = area->gameObject()->AddComponent<BottomNavBar>();
    // Width 0 works because the anchors below stretch the strip across the area, and the size is
    // then added to the parent's width.
    engine::Image* strip = ui::Picture(area, "Strip", "home/nav_bar", {0, kBarHeight});
    engine::RectTransform* rect = strip->rectTransform();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->set_pivot({0.5f, 0});
    rect->set_anchoredPosition({0, 0});

    // Built before the tab row, so the icons draw over it. The title is its child and moves with
    // it.
    engine::Image* highlight = ui::Picture(strip->transform(), "SelectedBg", "home/nav_highlight", {kTabWidth, 200}, {0, 0});
    highlight->set_raycastTarget(false);
    engine::Text* title = ui::Label(highlight->transform(), "Title", WordIDs::HomeID, {250, 50}, {0, -72}, 38,
                                    ui::colors::kDarkText);
    bar->selectedBg = Ref<engine::RectTransform>(highlight->rectTransform());
    bar->text = Ref<TextPro>(title->gameObject()->GetComponent<TextPro>());

    engine::RectTransform* row = ui::Node(strip->transform(), "Tabs", {kTabWidth * 5, kBarHeight});
    bar->horizontalLayoutGroup = Ref<engine::RectTransform>(row);
    // The tab centres run -400, -200, 0, 200, 400.
    float x = -2 * kTabWidth;
    for (const TabLook& look : kTabs) {
        engine::RectTransform* tab = Tab(row, look, x);
        // The row has no offset inside the strip, so Home's x of -400 also places the highlight,
        // in step with the title's first word.
        if (look.type == BtnType::Home) {
            bar->widthItem = Ref<engine::RectTransform>(tab);
            highlight->rectTransform()->set_anchoredPosition({x, 0});
        }
        x += kTabWidth;
    }
}

}  // namespace content
