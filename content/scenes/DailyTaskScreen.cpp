// The task tab's screen on the popup layer: the title, the day's countdown and the list of
// task rows above the bottom bar, or the padlock with the unlock wave. The component stays
// active (its day check and play-time count run in every scene); its panel is what shows.
#include <string>
#include <vector>

#include "content/scenes/HomeBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/ui/CanvasAdjustment.h"
#include "home/DailyTaskMenu.h"
#include "home/TaskItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

constexpr Vector2 kRowSize{1000, 200};
// The countdown pill is pinned 255 below the top and is 80 high, so it ends at 335 and leaves 15
// before the list.
constexpr float kListTop = 350;  // title, info and countdown above the list
// Used as both the registry key and the name of the row object, so registration and lookup below
// must share it.
constexpr const char* kRowTemplate = "TaskItem";
constexpr engine::Color kClaimedText{0.22f, 0.24f, 0.31f, 1};

// Marks a picture as decoration by taking it out of touch detection, so it cannot cover a control
// underneath.
void Decor(engine::Image* image) { image->set_raycastTarget(false); }

// Makes an empty label whose text starts at the left edge of its box. The position is still the
// box's centre: a 640 wide title at x -160 begins at -480, the same line on which the progress bar
// begins.
engine::Text* LeftLabel(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 pos, int fontSize) {
    engine::Text* text = ui::PlainLabel(parent, name, "", size, pos, fontSize);
    text->set_alignment(engine::TextAnchor::MiddleLeft);
    return text;
}

// Lays the fill exactly over its background and returns the fill, the only part that changes
// later. Progress is set as a fill amount from 0 to 1.
engine::Image* ProgressBar(engine::Transform* row) {
    Decor(ui::Picture(row, "ProgressBg", "ui/bar_bg", {420, 36}, {-270, -42}));
    engine::Image* fill = ui::Picture(row, "ProgressBar", "ui/bar_fill", {420, 36}, {-270, -42});
    // The fill amount takes effect only with the Filled type. It cuts the sprite off at the given
    // share instead of squeezing it, so the rounded end keeps its shape.
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fillMethod(engine::Image::FillMethod::Horizontal);
    fill->set_fillOrigin(0);
    fill->set_fillAmount(0);
    fill->set_color(engine::Color(0.42f, 0.86f, 0.45f, 1));
    Decor(fill);
    return fill;
}

// The one button: the yellow Go face while the task runs, the green Claim / grey Claimed face after.
void RowButton(engine::Transform* row, TaskItem* item) {
    // An invisible picture is the hit area, and both faces are its children, so one button serves
    // every state and the faces follow its transform. The name comes from DailyTaskMenu, which
    // keeps the two classes in step. At x 375 and 210 wide it ends at 480, mirroring the left
    // margin of the row.
    engine::Image* hit = ui::Picture(row, DailyTaskMenu::kRowButton, "ui/white", {210, 120}, {375, 0});
    hit->set_color(engine::Color(0, 0, 0, 0));
    auto* button = hit->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(hit);
    button->pressedScale = 0.95f;
    engine::Image* go = ui::Picture(hit->transform(), "YellowBtn", "ui/button_yellow", {210, 120});
    Decor(go);
    ui::Label(go->transform(), "GoTxt", WordIDs::GoID, {180, 90}, {0, 4}, 52, ui::colors::kDarkText);
    engine::Image* green = ui::Picture(hit->transform(), "GreenBtn", "ui/button_green", {210, 120});
    Decor(green);
    engine::Text* label = ui::Label(green->transform(), "BtnTxt", WordIDs::ClaimID, {190, 90}, {0, 4}, 42);
    // A new row starts with the Go face, so the green one is hidden until the task's state calls
    // for it.
    green->gameObject()->SetActive(false);
    item->itemBtn = Ref<engine::Button>(button);
    item->yellowBtn = Ref<GameObject>(go->gameObject());
    item->greenBtn = Ref<engine::Image>(green);
    item->btnTxt = Ref<TextPro>(label->gameObject()->GetComponent<TextPro>());
    // The sprite and colour lists are parallel: index 0 is the claimable look, a green button with
    // normal text, and index 1 the claimed look, a grey button with dark text. Keep both in the
    // same order.
    item->sprite = {engine::SpriteRegistry::Get("ui/button_green"), engine::SpriteRegistry::Get("ui/button_grey")};
    item->colors = {ui::colors::kText, kClaimedText};
}

// Builds one row with every variant in it, and TaskItem receives references to all the parts that
// vary. Values such as the title and count are left empty for later filling. It takes no
// arguments, so it can be registered directly as the template's builder.
GameObject* BuildRow() {
    GameObject* go = GameObject::CreateUI(kRowTemplate);
    go->rectTransform()->set_sizeDelta(kRowSize);
    go->AddComponent<engine::CanvasGroup>();
    Decor(ui::Panel(go->transform(), "Bg", kRowSize, {}, "ui/panel_dark", engine::Color::white()));
    auto* item = go->AddComponent<TaskItem>();
    item->title = Ref<engine::Text>(LeftLabel(go->transform(), "Title", {640, 80}, {-160, 40}, 46));
    item->progressBar = Ref<engine::Image>(ProgressBar(go->transform()));
    item->count = Ref<engine::Text>(LeftLabel(go->transform(), "Count", {190, 60}, {50, -42}, 38));
    // Both reward pictures occupy the same spot above the amount and both start active, so one has
    // to be hidden once the reward type is known.
    engine::Image* apple = ui::Picture(go->transform(), "AppleImage", "icon/apple", {76, 76}, {200, 26});
    engine::Image* knife = ui::Picture(go->transform(), "KnifeImage", "icon/knife", {76, 76}, {200, 26});
    Decor(apple);
    Decor(knife);
    item->appleImage = Ref<GameObject>(apple->gameObject());
    item->knifeImage = Ref<GameObject>(knife->gameObject());
    item->reward = Ref<engine::Text>(ui::PlainLabel(go->transform(), "Reward", "0", {120, 56}, {200, -44}, 42,
                                                    ui::colors::kTitle));
    RowButton(go->transform(), item);
    return go;
}

// Builds the unlocked face: info line, countdown and scrolling list. The list is left without
// rows, and the menu gets the list's transform as the place to put them.
void BuildTasks(engine::Transform* panel, DailyTaskMenu* menu) {
    engine::RectTransform* tasks = ui::Fill(panel, "Content1");
    engine::Text* info = ui::Label(tasks, "Info", WordIDs::DailyTaskInfoID, {900, 80}, {}, 42);
    ui::Pin(info->gameObject()->rectTransform(), {0.5f, 1}, {0, -165});
    engine::Image* pill = ui::Panel(tasks, "Timer", {360, 80}, {}, "ui/panel_dark", engine::Color::white());
    Decor(pill);
    ui::Pin(pill->rectTransform(), {0.5f, 1}, {0, -255});
    engine::Text* timer = ui::PlainLabel(pill->transform(), "TimerTxt", "", {320, 70}, {0, 2}, 44, ui::colors::kTitle);

    engine::ScrollRect* scroll = engine::ScrollRect::CreateView("Tasks", tasks, {kRowSize.x, 1000}, false);
    engine::RectTransform* view = scroll->gameObject()->rectTransform();
    // Anchoring to all four sides makes the view follow the screen, which replaces the size passed
    // to CreateView. The offsets keep 40 free at the sides, 350 at the top, and the bottom bar
    // plus 20 below. With a parent 1080 wide the view is 1000 wide, exactly one row.
    view->SetAnchors({0, 0}, {1, 1});
    view->set_offsetMin({40, kNavBarHeight + 20});
    view->set_offsetMax({-40, -kListTop});
    engine::RectTransform* list = scroll->content();
    // The list takes its width from the view and hangs from the view's top edge. Its height starts
    // at 0, and because the pivot is at the top, any height it gets later extends downwards and
    // the first row stays at the top.
    list->SetAnchors({0, 1}, {1, 1});
    list->set_pivot({0.5f, 1});
    list->set_anchoredPosition({0, 0});
    list->set_sizeDelta({0, 0});
    menu->content1 = Ref<GameObject>(tasks->gameObject());
    menu->content = Ref<engine::RectTransform>(list);
    menu->timerTxt = Ref<engine::Text>(timer);
}

// Builds the other face, shown in place of the task list, and leaves it hidden. The unlock label
// is passed on as a TextPro because its localised text is completed with the wave later.
void BuildLocked(engine::Transform* panel, DailyTaskMenu* menu) {
    engine::RectTransform* locked = ui::Fill(panel, "Locked");
    engine::Image* box = ui::Panel(locked, "Box", {820, 760}, {0, 40}, "ui/panel_dark", engine::Color::white());
    Decor(box);
    Decor(ui::Picture(locked, "Padlock", "icon/lock", {260, 260}, {0, 160}));
    engine::Text* unlock = ui::Label(locked, "UnlockTxt", WordIDs::UnlockAtWaveID, {720, 120}, {0, -120}, 64);
    locked->gameObject()->SetActive(false);
    menu->content2 = Ref<GameObject>(locked->gameObject());
    menu->unlockText = Ref<TextPro>(unlock->gameObject()->GetComponent<TextPro>());
}

}  // namespace

// Registers the row template if needed, builds both faces under one panel and connects them to the
// menu. The menu component sits on the root and not on the panel, so hiding the panel does not
// stop it. The template must be registered before it is fetched near the end.
Menu* BuildDailyTaskMenu(engine::Transform* layer) {
    if (!engine::Prefab::Has(kRowTemplate)) engine::Prefab::Register(kRowTemplate, BuildRow);
    engine::RectTransform* root = ui::Fill(layer, "DailyTaskMenu");
    engine::RectTransform* panel = ui::Fill(root, "Panel");
    auto* menu = root->gameObject()->AddComponent<DailyTaskMenu>();
    menu->_type = MenuType::DailyTask;
    menu->activeChild = true;
    panel->gameObject()->AddComponent<CanvasAdjustment>();
    // Added as the panel's first child so that everything built afterwards is drawn over it.
    ui::Picture(panel, "Background", "bg/gradient", {})->rectTransform()->Stretch();
    // The title keeps clear of the apple counter at the top right.
    engine::Text* title = ui::Label(panel, "Title", WordIDs::DailyTaskID, {560, 120}, {}, 76, ui::colors::kTitle);
    ui::Pin(title->gameObject()->rectTransform(), {0.5f, 1}, {-70, -40});
    engine::Button* back = ui::IconButton(panel, "BackBtn", "icon/back", {120, 120}, {});
    ui::Pin(back->gameObject()->rectTransform(), {0, 1}, {40, -40});
    // The button is placed and handed to the menu but starts hidden, so it appears only if
    // something switches it on.
    back->gameObject()->SetActive(false);
    menu->backBtn = Ref<engine::Button>(back);
    BuildTasks(panel, menu);
    BuildLocked(panel, menu);
    menu->taskItem = engine::Prefab::Get(kRowTemplate);
    // Only the panel is switched off. The faces keep their own flags, Content1 on and Locked off,
    // so the task list is what appears if the panel is shown with no further change.
    panel->gameObject()->SetActive(false);
    return menu;
}

}  // namespace content
