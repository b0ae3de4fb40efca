/*
 * Turns the press, moves and release of one pointer into handler calls on game objects. During a
 * press, Track raycasts and records the hit in data_, and the hover, press, drag and click steps
 * read their targets back from that shared record. A press must open with PointerDown: a move
 * without one only stores the position, and a release or cancel without one is ignored. PointerUp
 * and CancelPointer both finish in EndPress, which clears the press and drag targets.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/PointerTarget2D.h"

namespace engine {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;
constexpr float kReferenceScreenHeight = 960;

// Climbs from a, itself included, to the first object that is b or holds b below it. Null when
// either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform() == t || b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}

}  // namespace

// The test runs in the target's local space, so it follows its rotation and scale. A positive
// radius makes it a circle and size is then ignored; points on the edge count as inside.
bool PointerTarget2D::ContainsWorldPoint(Vector2 world) const {
    Vector2 local = Vector2(transform()->InverseTransformPoint(Vector3(world))) - offset;
    if (radius > 0) return local.Length() <= radius;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

EventSystem* EventSystem::current() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    return &InputSystem::Ensure(*engine).eventSystem();
}

// The scale never drops below 1: with the default 10 pixels, a 1920-high screen gives 20 and a
// 480-high one still gives 10.
float EventSystem::dragThreshold() const {
    float h = Screen::size().y;
    float scale = h > 0 ? h / kReferenceScreenHeight : 1.0f;
    return pixelDragThreshold_ * std::max(1.0f, scale);
}

GameObject* EventSystem::RaycastUI(Vector2 screenPoint) const {
    std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return (*it)->gameObject();
    return nullptr;
}

GameObject* EventSystem::RaycastWorld(Vector2 screenPoint) const {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vector2 world = camera->ScreenToWorldPoint(Vector3(screenPoint));
    PointerTarget2D* best = nullptr;
    for (PointerTarget2D* target : FindObjectsOfType<PointerTarget2D>()) {
        if (!target->isActiveAndEnabled() || !target->ContainsWorldPoint(world)) continue;
        if (!best || target->sortingOrder >= best->sortingOrder) best = target;
    }
    return best ? best->gameObject() : nullptr;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
    if (GameObject* ui = RaycastUI(screenPoint)) return ui;
    return RaycastWorld(screenPoint);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Ignores a selection made from inside OnDeselect or OnSelect, which would otherwise start a
    // second change halfway through this one.
    if (selecting_ || selected_.get() == go) return;
    selecting_ = true;
    BaseEventData data;
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

// Only clears, never selects: a press on a child without its own ISelectHandler keeps the selected
// parent, while a press on empty space deselects.
void EventSystem::DeselectIfSelectionChanged(GameObject* current) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

// Moves the pointer to a point and raycasts there.
void EventSystem::Track(Vector2 screenPoint) {
    // Must come before position is overwritten, as delta is the step from the last stored point.
    data_.delta = screenPoint - data_.position;
    data_.position = screenPoint;
    GameObject* ui = RaycastUI(screenPoint);
    overUI_ = ui != nullptr;
    data_.set_pointerCurrentRaycast(ui ? ui : RaycastWorld(screenPoint));
}

void EventSystem::ExitAll() {
    std::vector<Ref<GameObject>> hovered;
    // Emptying hovered_ before the calls keeps a handler that gets back here from sending the same
    // exits twice.
    hovered.swap(hovered_);
    for (auto& ref : hovered)
        ExecuteEvents::Execute<IPointerExitHandler>(ref.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    data_.set_pointerEnter(nullptr);
}

// Exit for the objects the pointer left and enter for those it reached, up to the common
// ancestor (which the pointer is still over).
void EventSystem::EnterExit(GameObject* newEnter) {
    GameObject* oldEnter = data_.pointerEnter();
    if (!newEnter || !oldEnter) {
        ExitAll();
        if (!newEnter) return;
    }
    if (oldEnter == newEnter && newEnter) return;
    // Moving between two buttons of one panel makes the panel the root: one button exits, the
    // other enters, and the panel hears nothing. With no old target the root is null and the enter
    // calls go all the way up.
    GameObject* root = CommonRoot(oldEnter, newEnter);
    if (oldEnter) {
        for (Transform* t = oldEnter->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (go == root) break;
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
            std::erase_if(hovered_, [go](const Ref<GameObject>& r) { return r.get() == go || !r; });
        }
    }
    data_.set_pointerEnter(newEnter);
    for (Transform* t = newEnter->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == root) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        hovered_.emplace_back(go);
    }
}

void EventSystem::PointerDown(Vector2 screenPoint) {
    // A release that never arrived (outside the window) does not turn into a click.
    if (held_) CancelPointer();
    held_ = true;
    data_.Reset();
    Track(screenPoint);
    data_.delta = {};
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.pressPosition = screenPoint;
    data_.button = PointerEventData::InputButton::Left;

    GameObject* current = data_.pointerCurrentRaycast();
    EnterExit(current);
    DeselectIfSelectionChanged(current);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // An object that only handles clicks still has to be recorded as pressed, or PointerUp would
    // not click it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);

    float now = Time::unscaledTime();
    // A second press on the same object after 0.2 s counts 2; after 0.4 s, or on another object,
    // the count starts again at 1.
    if (pressed && pressed == data_.lastPress() && now - data_.clickTime < kDoubleClickSeconds) ++data_.clickCount;
    else data_.clickCount = 1;
    data_.clickTime = now;
    data_.set_pointerPress(pressed);
    data_.set_rawPointerPress(current);

    data_.set_pointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(current));
    if (GameObject* drag = data_.pointerDrag())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::PointerMove(Vector2 screenPoint) {
    if (!held_) {
        // No hover for a finger: only the position is kept.
        data_.position = screenPoint;
        return;
    }
    Track(screenPoint);
    EnterExit(data_.pointerCurrentRaycast());
    ProcessDrag();
}

void EventSystem::ProcessDrag() {
    if (!data_.IsPointerMoving() || !data_.pointerDrag()) return;
    if (!data_.dragging) {
        float threshold = dragThreshold();
        Vector2 moved = data_.position - data_.pressPosition;
        // Measured from the press point, so slow small moves add up. Squares are compared: with a
        // threshold of 10, a move of (6, 7) waits (85 < 100) and (6, 8) starts the drag.
        if (data_.useDragThreshold && Vector2::Dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data_.pointerDrag(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
    }
    // A begin-drag handler may have handed the drag to another object.
    GameObject* drag = data_.pointerDrag();
    if (!drag) return;
    // A drag taken by another object, such as a scroll view holding the pressed button, ends the
    // press: the button gets its OnPointerUp now and no click later.
    if (data_.pointerPress() != drag) {
        if (GameObject* press = data_.pointerPress())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.set_pointerPress(nullptr);
        data_.set_rawPointerPress(nullptr);
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vector2 screenPoint) {
    if (!held_) return;
    // Runs while held_ is still true, so a drag gets its last step before the release is handled.
    if (screenPoint != data_.position) PointerMove(screenPoint);
    held_ = false;
    Track(screenPoint);
    data_.delta = {};
    GameObject* current = data_.pointerCurrentRaycast();

    if (GameObject* press = data_.pointerPress())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    GameObject* press = data_.pointerPress();
    // The nearest click handler under the release must be the pressed object, so sliding off a
    // button gives no click. A drop is tried only when no click was sent.
    if (press && press == clickHandler && data_.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    } else if (data_.pointerDrag() && data_.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data_); });
    }
    EndPress();
}

void EventSystem::CancelPointer() {
    if (!held_) return;
    held_ = false;
    if (GameObject* press = data_.pointerPress())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    EndPress();
}

// After the release (or cancel) calls: the press is over, a drag ends, nothing is hovered.
void EventSystem::EndPress() {
    // The press is cleared before OnEndDrag, while pointerDrag and dragging are reset only after
    // that call.
    data_.eligibleForClick = false;
    data_.set_pointerPress(nullptr);
    data_.set_rawPointerPress(nullptr);
    if (GameObject* drag = data_.pointerDrag(); drag && data_.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.set_pointerDrag(nullptr);
    ExitAll();
}

}  // namespace engine
