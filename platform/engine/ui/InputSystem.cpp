/*
 * Queues raw events and, once per PreUpdate, applies them in arrival order to both the polled
 * Input state and the event system. Text and back events also go to the component that currently
 * receives typing. The platform's text input is switched through a hook, with hookOn_ recording
 * the requested state so that it is not switched on twice. The hook and the back interceptor are
 * static, so they outlive any one InputSystem.
 */
#include "platform/engine/ui/InputSystem.h"

#include "platform/engine/Device.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Input.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

std::function<void(bool)>& TextInputHook() {
    static std::function<void(bool)> hook;
    return hook;
}

}  // namespace

// The polled state is static, so a new system would otherwise start with presses left from an
// earlier one.
InputSystem::InputSystem() { Input::Reset(); }

InputSystem::~InputSystem() {
    if (hookOn_ && TextInputHook()) TextInputHook()(false);
}

InputSystem& InputSystem::Ensure(Engine& engine) { return engine.EnsureSystem<InputSystem>(); }

void InputSystem::Push(const InputEvent& event) { Ensure().Enqueue(event); }

// This flip is its own inverse: at height 800, y 100 becomes 700 and ToScreenPoint turns 700 back
// into 100.
Vector2 InputSystem::ToEventPixels(Vector2 p) { return {p.x, Screen::size().y - p.y}; }
Vector2 InputSystem::ToScreenPoint(Vector2 p) { return {p.x, Screen::size().y - p.y}; }

void InputSystem::PushPointerDown(Vector2 p) { Push(InputEvent::Pointer(InputEvent::PointerDown, ToEventPixels(p))); }
void InputSystem::PushPointerMove(Vector2 p) { Push(InputEvent::Pointer(InputEvent::PointerMove, ToEventPixels(p))); }
void InputSystem::PushPointerUp(Vector2 p) { Push(InputEvent::Pointer(InputEvent::PointerUp, ToEventPixels(p))); }
// Both events wait in the queue together, so the press and release are normally handled in the
// same frame.
void InputSystem::PushTap(Vector2 p) {
    PushPointerDown(p);
    PushPointerUp(p);
}
namespace {
std::function<bool()>& BackInterceptorSlot() {
    static std::function<bool()> slot;
    return slot;
}
}  // namespace

std::function<bool()>& InputSystem::BackInterceptor() { return BackInterceptorSlot(); }
// An empty function removes the interceptor, since Handle tests it before calling.
void InputSystem::SetBackInterceptor(std::function<bool()> interceptor) { BackInterceptorSlot() = std::move(interceptor); }

void InputSystem::PushBack() { Push(InputEvent::Simple(InputEvent::Back)); }
void InputSystem::PushText(const std::string& utf8) { Push(InputEvent::Typed(utf8)); }

void InputSystem::SetTextInputHook(std::function<void(bool)> hook) { TextInputHook() = std::move(hook); }

ITextInputReceiver* InputSystem::Receiver() const {
    // Gives null both when nothing is focused and when the receiver has been destroyed.
    return dynamic_cast<ITextInputReceiver*>(receiver_.get());
}

bool InputSystem::textInputActive() const { return Receiver() != nullptr; }

void InputSystem::BeginTextInput(ITextInputReceiver* receiver) {
    // The receiver is tracked through a component reference, so one that is not a Component is
    // ignored.
    auto* component = dynamic_cast<Component*>(receiver);
    if (!component) return;
    receiver_ = component;
    // Moving from one field to another replaces the receiver without calling the hook again.
    if (!hookOn_ && TextInputHook()) TextInputHook()(true);
    hookOn_ = true;
}

void InputSystem::EndTextInput(ITextInputReceiver* receiver) {
    // A field that has already been replaced can't end the input of its successor.
    if (Receiver() != receiver) return;
    receiver_.reset();
    if (hookOn_ && TextInputHook()) TextInputHook()(false);
    hookOn_ = false;
}

void InputSystem::PreUpdate() {
    // Must come before the events are handled, or their one-frame flags would be cleared before
    // game code polls them.
    Input::BeginFrame();
    // A receiver destroyed while focused leaves the window's text input on otherwise.
    if (hookOn_ && !Receiver()) {
        hookOn_ = false;
        if (TextInputHook()) TextInputHook()(false);
    }
    std::vector<InputEvent> events;
    // Handlers may push events while the loop runs. Those go into the emptied queue and wait for
    // the next PreUpdate, leaving the iterated list unchanged.
    events.swap(queue_);
    for (const InputEvent& e : events) Handle(e);
}

void InputSystem::Handle(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::PointerDown: {
            Vector2 p = ToScreenPoint(e.pos);
            // Polled state is updated first, so UI callbacks that read Input see this press.
            Input::PointerDown(p);
            events_.PointerDown(p);
            break;
        }
        case InputEvent::PointerMove: {
            Vector2 p = ToScreenPoint(e.pos);
            Input::PointerMove(p);
            events_.PointerMove(p);
            break;
        }
        case InputEvent::PointerUp: {
            Vector2 p = ToScreenPoint(e.pos);
            Input::PointerUp(p);
            events_.PointerUp(p);
            break;
        }
        case InputEvent::Back:
            // Back is offered in turn to the interceptor, which consumes it by returning true,
            // then to the focused receiver. Only if neither takes it does game code see Escape.
            if (BackInterceptor() && BackInterceptor()()) break;
            if (auto* r = Receiver()) {
                r->OnTextInputBack();
                break;
            }
            Input::KeyPressed(KeyCode::Escape);
            break;
        case InputEvent::Text:
            Input::Typed(e.text);
            if (auto* r = Receiver()) r->OnTextInput(e.text);
            break;
        case InputEvent::Quit: Device::RequestQuit(); break;
        case InputEvent::FocusGained: Engine::Current().SetApplicationFocus(true); break;
        case InputEvent::FocusLost:
            // The release may never arrive once focus is gone, so the press is cancelled before
            // the application is told.
            events_.CancelPointer();
            Engine::Current().SetApplicationFocus(false);
            break;
        case InputEvent::Background:
            events_.CancelPointer();
            Engine::Current().SetApplicationPause(true);
            break;
        case InputEvent::Foreground: Engine::Current().SetApplicationPause(false); break;
        case InputEvent::Resized:
            // For this event pos carries the new size; zero or negative sizes are ignored.
            if (e.pos.x > 0 && e.pos.y > 0)
                Device::SetScreenSize(static_cast<int>(e.pos.x), static_cast<int>(e.pos.y));
            break;
    }
}

void InputSystem::SceneUnloading(int) {
    // Runs whichever scene is unloading, so a press or selection doesn't linger on objects about
    // to go away.
    events_.CancelPointer();
    events_.SetSelectedGameObject(nullptr);
}

Vector2 ScreenCenterOf(const RectTransform* rt) {
    if (!rt) return {};
    Rect r = rt->rect();
    // Uses the middle of the rect, not the pivot: a 100x50 rect with pivot (0, 0) converts local
    // point (50, 25).
    return RectTransformUtility::WorldToScreenPoint(rt, rt->TransformPoint(Vector3(r.center())));
}

}  // namespace engine
