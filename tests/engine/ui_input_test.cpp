/*
 * Builds small UI trees and checks how they react over simulated frames. A typical test makes
 * rects or buttons under the fixture's canvas, queues pointer, text or back input in InputSystem,
 * calls Step to have it handled, then compares counters, logs or rects. Queued input has no effect
 * until a Step, so a press and its release can share a frame or fall in two. Layout tests either
 * step a frame or force a rebuild of one tree. Points given to At are measured from the canvas
 * centre, which lies at (540, 960).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/LayoutSystem.h"
#include "platform/engine/ui/PointerTarget2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/engine/render/Camera.h"
#include "tests/engine/ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Records the pointer events it receives.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    // The click count is part of the entry, so a second tap soon after the first reads "click2"
    // where the first read "click1".
    void OnPointerClick(PointerEventData& e) override { events.push_back("click" + std::to_string(e.clickCount)); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};

using Strings = std::vector<std::string>;

// ---- events and dispatch ----

TEST(UiEvent, ListenersRunInOrderAndCanBeRemoved) {
    Event<int> e;
    std::vector<int> seen;
    int a = e.AddListener([&](int v) { seen.push_back(v); });
    e.AddListener([&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    e.RemoveListener(a);
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(seen.size(), 3u);
}

// The listener is taken out while Invoke is still going through the listeners, so Invoke has to
// tolerate a list that changes under it. The second Invoke must find nothing to call.
TEST(UiEvent, ListenerMayRemoveItselfWhileRunning) {
    Event<> e;
    int calls = 0, id = 0;
    // id is captured by reference because it gets its value after the lambda is built; a copy
    // would still hold 0.
    id = e.AddListener([&] { ++calls; e.RemoveListener(id); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(UiTest, ClickIsPressAndReleaseOnTheSameTarget) {
    int clicks = 0, other = 0;
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100}, &clicks);
    Button* c = MakeButton("C", canvas, {0, 300}, {200, 100}, &other);

    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 1);

    // Down on one button, up on another: no click for either.
    InputSystem::PushPointerDown(ScreenCenterOf(b->gameObject()->rectTransform()));
    // Stepping here puts the press and the release in different frames, so the pressed target has
    // to be remembered between them.
    Step();
    InputSystem::PushPointerUp(ScreenCenterOf(c->gameObject()->rectTransform()));
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
}

// A second press replaces the first instead of finishing it. The button stays pressed, and the one
// release that follows yields one click, not two.
TEST_F(UiTest, APressWhoseReleaseWasLostDoesNotClick) {
    int clicks = 0;
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100}, &clicks);
    Vector2 centre = ScreenCenterOf(b->gameObject()->rectTransform());
    InputSystem::PushPointerDown(centre);
    Step();
    InputSystem::PushPointerDown(centre);  // no release in between
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b->IsPressed());
    InputSystem::PushPointerUp(centre);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ClickListenersRunBeforeTheFramesUpdate) {
    int clicks = 0;
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100}, &clicks);
    InputSystem::PushTap(ScreenCenterOf(b->gameObject()->rectTransform()));
    EXPECT_EQ(clicks, 0);  // queued, not handled yet
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PopupAboveTheButtonBlocksIt) {
    int clicks = 0;
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100}, &clicks);
    Image* popup = MakeImage("Popup", canvas, {0, 0}, {1080, 1920});  // later sibling: on top

    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());

    // A group that does not block raycasts lets the tap through.
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
    group->set_blocksRaycasts(false);
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 1);

    // A non-interactable group still blocks what lies under it.
    group->set_blocksRaycasts(true);
    // Ray blocking is switched back on first, so this checks interactable alone; with blocking off
    // the tap would pass through for the other reason.
    group->set_interactable(false);
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 1);

    // No raycast target: not in the way.
    popup->gameObject()->SetActive(false);
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 2);
}

// A button clicks when its own flag and the group above it both allow it. Each is switched off
// while the other is on, so neither can hide a failure of the other.
TEST_F(UiTest, NonInteractableButtonsDoNotClick) {
    int clicks = 0;
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100}, &clicks);
    b->set_interactable(false);
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->Press());

    b->set_interactable(true);
    auto* parentGroup = canvas->gameObject()->AddComponent<CanvasGroup>();
    parentGroup->set_interactable(false);
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 0);
    parentGroup->set_interactable(true);
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DisabledTintDimsAndRestoresTheGraphic) {
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100}, nullptr);
    Image* image = b->gameObject()->GetComponent<Image>();
    // The colour is set before disabling because the dimming starts from it: alpha 1 becomes 0.5,
    // and enabling must bring back exactly this red.
    image->set_color(Color(1, 0, 0, 1));
    b->set_interactable(false);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    b->set_interactable(true);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
}

TEST_F(UiTest, HigherSortingOrderCanvasIsOnTop) {
    int clicks = 0;
    Button* b = MakeButton("B", canvas, {0, 0}, {200, 100}, &clicks);
    // The new canvas has order 5, above the fixture's canvas, so its cover takes the tap. Raising
    // the fixture's canvas to 10 reverses the result without touching the hierarchy.
    RectTransform* overlay = MakeCanvas("Overlay", 5);
    MakeImage("Cover", overlay, {0, 0}, {400, 400});
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 0);

    canvas->gameObject()->GetComponent<Canvas>()->set_sortingOrder(10);
    Tap(b->gameObject()->rectTransform());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, EventsBubbleToTheNearestHandler) {
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    // The panel has no graphic itself. The icon inside it is what the pointer hits, and the events
    // climb from there to the panel's handlers.
    auto* rec = panel->gameObject()->AddComponent<Recorder>();
    Image* icon = MakeImage("Icon", panel, {0, 0}, {100, 100});

    Tap(icon->gameObject()->rectTransform());
    EXPECT_EQ(rec->events, (Strings{"enter", "down", "up", "click1", "exit"}));

    rec->events.clear();
    Tap(icon->gameObject()->rectTransform());
    // This tap follows at once on the same spot, so the count carries on to 2 although the log was
    // emptied.
    EXPECT_EQ(rec->events, (Strings{"enter", "down", "up", "click2", "exit"}));
}

TEST_F(UiTest, WorldTargetsGetWhatNoUiTakes) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->set_tag("MainCamera");
    camGo->AddComponent<Camera>()->set_orthographicSize(10);
    GameObject* thing = GameObject::Create("Thing");
    thing->transform()->set_position({2, 3, 0});
    thing->AddComponent<PointerTarget2D>()->radius = 1;
    auto* rec = thing->AddComponent<Recorder>();

    // The camera gives a screen point with y up, and PushTap takes it in that form. A flipped y
    // would land at (2, -3), six units away and well outside the radius of 1.
    Vector2 screen = camGo->GetComponent<Camera>()->WorldToScreenPoint({2, 3, 0});
    InputSystem::PushTap(screen);
    Step();
    EXPECT_EQ(rec->events, (Strings{"enter", "down", "up", "click1", "exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());

    // UI in front takes the tap.
    rec->events.clear();
    MakeImage("Full", canvas, {0, 0}, {1080, 1920});
    InputSystem::PushTap(screen);
    Step();
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(UiTest, PollingSeesPressAndReleaseOnTheirFramesWithYUp) {
    // Push takes raw coordinates with y down. On the 1920 high screen, 1820 becomes 1920 - 1820 =
    // 100, which is the y that mousePosition gives.
    InputSystem::Push(InputEvent::Pointer(InputEvent::PointerDown, {100, 1820}));  // y down
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    InputSystem::Push(InputEvent::Pointer(InputEvent::PointerUp, {100, 1820}));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);

    InputSystem::PushBack();
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

// Both edges fall into one frame and both must be reported for it, while the held state is what
// remains at its end, false. Comparing the held state between frames would miss the tap.
TEST_F(UiTest, TapWithinOneFrameStillReportsBoth) {
    InputSystem::PushTap({10, 10});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(UiTest, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
    RectTransform* view = MakeRect("View", canvas, {0, 0}, {600, 600});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content is 2000 high in a view of 600 and starts centred, so it overhangs by 700 at each
    // end and a drag of 200 stays clear of the edges.
    RectTransform* content = MakeRect("Content", view, {0, 0}, {600, 2000});
    scroll->set_content(content);
    scroll->horizontal = false;
    int clicks = 0, presses = 0;
    Button* row = MakeButton("Row", content, {0, 0}, {600, 100}, &clicks);
    // A press trigger on the row does not keep the view from scrolling.
    row->gameObject()->AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerDown,
                                                                 [&](PointerEventData&) { ++presses; });

    // A small movement under the drag threshold still clicks.
    Drag(At({0, 0}), At({0, 5}), 1);
    EXPECT_EQ(clicks, 1);

    float before = content->anchoredPosition().y;
    Drag(At({0, 0}), At({0, 200}), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->anchoredPosition().y, before + 150);
    // Both drags began with a press on the row. One ended as a click, the other as a scroll, and
    // the trigger saw both presses.
    EXPECT_EQ(presses, 2);
}

// ---- widgets ----

TEST_F(UiTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        Image* img = MakeImage("T" + std::to_string(i), canvas, {i * 200.0f, 0}, {100, 100});
        Image* check = MakeImage("Check", img->transform(), {0, 0}, {50, 50});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->set_graphic(check);
        // The starting state is set silently and before the listener is added, so the log begins
        // empty and toggle 0 is the one that is on.
        t->SetIsOnWithoutNotify(i == 0);
        t->set_group(group);
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Tap(toggles[2]->gameObject()->rectTransform());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    // Switching 2 on turns 0 off, and the old one reports first. Toggle 1 did not change and
    // reports nothing.
    EXPECT_EQ(log, (Strings{"0-", "2+"}));

    // The only toggle on cannot be switched off by a tap.
    Tap(toggles[2]->gameObject()->rectTransform());
    EXPECT_TRUE(toggles[2]->isOn());

    group->allowSwitchOff = true;
    Tap(toggles[2]->gameObject()->rectTransform());
    EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(UiTest, SliderClampsRoundsAndDrivesItsRects) {
    RectTransform* bar = MakeRect("Bar", canvas, {0, 0}, {400, 40});
    bar->gameObject()->AddComponent<Image>();
    RectTransform* fillArea = MakeRect("FillArea", bar, {0, 0}, {0, 0});
    fillArea->Stretch();
    RectTransform* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect("Handle", fillArea, {0, 0}, {20, 0});
    auto* s = bar->gameObject()->AddComponent<Slider>();
    s->set_fillRect(fill);
    s->set_handleRect(handle);
    s->set_maxValue(3);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    s->set_value(1.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.5f);
    // 9 is above the maximum and is stored as 3; listeners get the stored value, not the one asked
    // for.
    s->set_value(9);
    EXPECT_FLOAT_EQ(s->value(), 3);
    s->set_wholeNumbers(true);
    s->set_value(1.4f);
    EXPECT_FLOAT_EQ(s->value(), 1);
    s->SetValueWithoutNotify(2);
    // The silent 2 is missing from the list. Switching wholeNumbers on added nothing either, as
    // the value 3 was whole already.
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 3, 1}));

    // A press at three quarters of the bar sets the value there.
    InputSystem::PushTap(At({100, 0}));
    // The bar reaches from -200 to 200, so x = 100 is (100 + 200) / 400 = 0.75 of it, and 0.75 * 3
    // = 2.25.
    Step();
    EXPECT_FLOAT_EQ(s->value(), 2);  // 2.25 rounded
    s->set_wholeNumbers(false);
    InputSystem::PushTap(At({100, 0}));
    Step();
    EXPECT_NEAR(s->value(), 2.25f, 0.01f);
}

TEST_F(UiTest, InputFieldEditsWithLimitTypeSubmitAndBack) {
    Image* box = MakeImage("Field", canvas, {0, 0}, {400, 80});
    Text* label = MakeRect("Text", box->transform(), {0, 0}, {400, 80})->gameObject()->AddComponent<Text>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->set_textComponent(label);
    // The limit counts characters, not bytes: "Héllo" is five characters but six bytes in UTF-8,
    // and it still fits whole.
    field->set_characterLimit(5);
    std::vector<bool> hook;
    InputSystem::SetTextInputHook([&](bool on) { hook.push_back(on); });
    std::vector<std::string> log;
    field->onSubmit.AddListener([&](const std::string& t) { log.push_back("submit:" + t); });
    field->onEndEdit.AddListener([&](const std::string& t) { log.push_back("end:" + t); });

    Tap(box->rectTransform());
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(hook, (std::vector<bool>{true}));

    InputSystem::PushText("Héllo world");
    Step();
    EXPECT_EQ(field->text(), "Héllo");
    // Each \b removes one character: "Héllo" loses "o" and "l", which leaves "Hél", and p makes it
    // "Hélp".
    InputSystem::PushText("\b\bp");
    Step();
    EXPECT_EQ(field->text(), "Hélp");
    InputSystem::PushText("\n");
    Step();
    EXPECT_EQ(log, (Strings{"submit:Hélp", "end:Hélp"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(hook, (std::vector<bool>{true, false}));

    // Back ends editing and does not reach the game as the back key.
    Tap(box->rectTransform());
    InputSystem::PushBack();
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(log.back(), "end:Hélp");

    field->set_contentType(InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->text(), "");
    // A minus is kept at the front alone, so the second one goes along with the letter. The 0
    // means no length limit, as four characters come back.
    EXPECT_EQ(InputField::Sanitize("-12a-3", InputField::ContentType::IntegerNumber, 0), "-123");
}

TEST_F(UiTest, TappingElsewhereEndsEditing) {
    Image* box = MakeImage("Field", canvas, {0, 0}, {400, 80});
    auto* field = box->gameObject()->AddComponent<InputField>();
    MakeImage("Other", canvas, {0, 500}, {400, 80});
    Tap(box->rectTransform());
    ASSERT_TRUE(field->isFocused());
    InputSystem::PushTap(At({0, 500}));
    Step();
    EXPECT_FALSE(field->isFocused());
}

// ---- layout ----

TEST_F(UiTest, VerticalGroupAppliesPaddingSpacingAndForceExpand) {
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {300, 500});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the rows get 300 - 10 - 20 = 270 in width and share
    // 500 - 30 - 40 = 430 in height.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform* r = MakeRect("R" + std::to_string(i), panel, {0, 0}, {10, 10});
        auto* le = r->gameObject()->AddComponent<LayoutElement>();
        le->set_preferredHeight(50);
        le->set_minHeight(20);
        rows.push_back(r);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

    // Inner height 430 - 2 spacings = 420; each row 50 preferred + (420 - 150) / 3 expanded.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rows[i]->size().x, 270) << i;
        EXPECT_FLOAT_EQ(rows[i]->size().y, 140) << i;
        Vector3 corners[4];
        rows[i]->GetWorldCorners(corners);
        // The canvas centre at 960 plus half the panel's 500 is its top edge. Less 30 of padding,
        // the first row starts at 1180, and the rows then step down by 140 + 5 = 145.
        float top = 960 + 250 - 30 - i * 145.0f;
        EXPECT_FLOAT_EQ(corners[1].y, top) << i;
        EXPECT_FLOAT_EQ(corners[1].x, 540 - 150 + 10) << i;
    }
    EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 40 + 150 + 10);
    EXPECT_FLOAT_EQ(group->minHeight(), 30 + 40 + 60 + 10);

    // Without force expand the rows keep their preferred height, aligned at the top.
    group->childForceExpandHeight = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_FLOAT_EQ(rows[2]->size().y, 50);
    // Measured from the panel's top edge to the row's centre: 30 of padding, two rows of 50 + 5,
    // then half of 50, which makes -165.
    EXPECT_FLOAT_EQ(rows[2]->anchoredPosition().y, -(30 + 2 * 55.0f) - 25);
}

TEST_F(UiTest, HorizontalGroupSkipsInactiveAndIgnoredChildren) {
    RectTransform* bar = MakeRect("Bar", canvas, {0, 0}, {500, 100});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->spacing = 10;
    RectTransform* a = MakeRect("A", bar, {0, 0}, {0, 0});
    a->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(100);
    RectTransform* hidden = MakeRect("Hidden", bar, {0, 0}, {0, 0});
    hidden->gameObject()->SetActive(false);
    RectTransform* ignored = MakeRect("Ignored", bar, {0, 0}, {0, 0});
    ignored->gameObject()->AddComponent<LayoutElement>()->set_ignoreLayout(true);
    RectTransform* b = MakeRect("B", bar, {0, 0}, {0, 0});
    b->gameObject()->AddComponent<LayoutElement>()->set_preferredWidth(50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
    EXPECT_FLOAT_EQ(a->anchoredPosition().x, 50);
    // b starts where a and a single gap end, at 110, and its centre is 25 further on, at 135. The
    // hidden and the ignored child between them add neither width nor a gap; a gap for each would
    // push b to 155.
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, 100 + 10 + 25);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 160);
}

TEST_F(UiTest, GridWithFixedColumnsFillsRowsFromTheTopLeft) {
    RectTransform* panel = MakeRect("Grid", canvas, {0, 0}, {400, 400});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->padding = {5, 0, 7, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("C" + std::to_string(i), panel, {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

    auto topLeft = [](RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return Vector2(c[1]);
    };
    Vector2 origin{540 - 200, 960 + 200};
    EXPECT_EQ(topLeft(cells[0]), origin + Vector2(5, -7));
    // Two steps of 100 + 10 to the right. Cell 3 then wraps to the left edge, one step of 50 + 20
    // lower.
    EXPECT_EQ(topLeft(cells[2]), origin + Vector2(5 + 220, -7));
    EXPECT_EQ(topLeft(cells[3]), origin + Vector2(5, -7 - 70));
    EXPECT_EQ(cells[4]->size(), Vector2(100, 50));
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 7 + 50 + 20 + 50);
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 5 + 320);
}

TEST_F(UiTest, ContentSizeFitterTakesThePreferredSizeOfText) {
    RectTransform* rt = MakeRect("Label", canvas, {0, 0}, {10, 10});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->set_fontSize(40);
    // Letting the line overflow keeps it from wrapping at the initial width of 10, so the
    // preferred width is that of the whole line.
    text->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    text->set_text("Hello there");
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();  // the frame's layout pass
    ASSERT_GT(text->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(rt->size().x, text->preferredWidth());
    EXPECT_FLOAT_EQ(rt->size().y, text->preferredHeight());

    float oneWord = 0;
    text->set_text("Hello");
    // No rebuild is asked for here; changing the text has to mark the layout as changed for this
    // frame to refit the rect.
    Step();
    oneWord = rt->size().x;
    EXPECT_LT(oneWord, text->preferredWidth() + 0.01f);
    EXPECT_FLOAT_EQ(oneWord, text->preferredWidth());
}

// layoutCount tells whether a frame did any layout. It must stand still over unchanged frames and
// grow by exactly one when a child leaves the group.
TEST_F(UiTest, LayoutPassSkipsTreesThatDidNotChange) {
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {300, 300});
    panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    RectTransform* a = MakeRect("A", panel, {0, 0}, {10, 10});
    RectTransform* b = MakeRect("B", panel, {0, 0}, {10, 10});
    Step();
    LayoutSystem& layout = LayoutSystem::Ensure(engine_);
    size_t after = layout.layoutCount();
    EXPECT_FLOAT_EQ(a->size().y, 150);
    Step(3);
    EXPECT_EQ(layout.layoutCount(), after);

    // A child moved by something else is not a layout change.
    a->set_anchoredPosition({0, 999});
    Step();
    EXPECT_EQ(layout.layoutCount(), after);

    b->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(layout.layoutCount(), after + 1);
    EXPECT_FLOAT_EQ(a->size().y, 300);
}

// Sizes have to be gathered from the inside out: the taller cell of a row is 40, so a row asks for
// 40 and the column for 80. After that the fitter can set the column, which starts with no height.
TEST_F(UiTest, NestedGroupsUseTheirChildrensSizes) {
    RectTransform* column = MakeRect("Column", canvas, {0, 0}, {400, 0});
    auto* outer = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    outer->childForceExpandHeight = false;
    auto* fit = column->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < 2; ++r) {
        RectTransform* row = MakeRect("Row", column, {0, 0}, {0, 0});
        row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        for (int c = 0; c < 2; ++c)
            MakeRect("Cell", row, {0, 0}, {0, 0})->gameObject()->AddComponent<LayoutElement>()->set_preferredHeight(30.0f + 10 * c);
    }
    Step();
    EXPECT_FLOAT_EQ(column->size().y, 80);
}

// ---- scroll view ----

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = MakeRect("View", canvas, {0, 0}, {500, 500});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, {0, 0}, {500, 2000});
        // The content hangs from the view's top edge with its pivot on top, so y = 0 shows its top
        // and y = 2000 - 500 = 1500 shows its bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        // With the anchors spread across the view, sizeDelta.x is added to the view's width. 0
        // means as wide as the view; the earlier 500 would make it 1000.
        content->set_sizeDelta({0, 2000});
        content->set_anchoredPosition({0, 0});
        scroll->set_content(content);
        scroll->horizontal = false;
        Step();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionRunsFromTopToBottomAndBeyond) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1500);
    content->set_anchoredPosition({0, -100});  // pulled down past the top
    // 100 past the top, out of a range of 1500, gives 1 + 100 / 1500, about 1.067, so the value
    // must not be clamped to 1.
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1.05f);
}

TEST_F(ScrollTest, ElasticOverscrollReturnsToTheEdge) {
    std::vector<float> positions;
    scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p.y); });
    Drag(At({0, 0}), At({0, -300}), 6);  // pull down at the top
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, -50);
    EXPECT_GT(pulled, -300);  // resistance
    // The result of max_element is dereferenced below, which an empty list does not allow, so the
    // test stops here if no callback came.
    ASSERT_FALSE(positions.empty());
    EXPECT_GT(*std::max_element(positions.begin(), positions.end()), 1.0f);
    Step(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2());
}

TEST_F(ScrollTest, InertiaDecaysAndStops) {
    // Starting at 500 leaves room: the glide of about 200 ends near 700, far from both 0 and 1500,
    // so no edge affects the speed.
    content->set_anchoredPosition({0, 500});
    scroll->set_velocity({0, 400});
    Step();
    float v1 = scroll->velocity().y;
    EXPECT_LT(v1, 400);
    EXPECT_GT(v1, 300);
    Step(30);
    float v2 = scroll->velocity().y;
    EXPECT_LT(v2, v1 * 0.5f);
    Step(300);
    // Decay by a factor alone would just approach zero, so a small remaining speed has to be cut
    // to exactly 0.
    EXPECT_EQ(scroll->velocity().y, 0);
    float moved = content->anchoredPosition().y - 500;
    // Integral of v0 * d^t: about v0 / ln(1/d) = 200.
    EXPECT_NEAR(moved, 400 / std::log(1 / 0.135f), 12);
}

TEST_F(ScrollTest, ClampedMovementNeverPassesAnEdge) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The final false keeps the pointer down, so the position is checked in mid-drag; the release
    // is pushed by hand below.
    Drag(At({0, 0}), At({0, -300}), 6, false);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    InputSystem::PushPointerUp(At({0, -300}));
    Step();
    // From 1400 there are 100 units left, while a speed of 3000 would glide about 1500 at the same
    // decay, so the edge has to stop the content at 1500.
    content->set_anchoredPosition({0, 1400});
    scroll->set_velocity({0, 3000});
    Step(30);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1500);
}

}  // namespace
