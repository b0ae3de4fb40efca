#pragma once
// Feeds Input and the EventSystem from a queue of InputEvents that backends (SDL window,
// headless script, tests) push. Runs in PreUpdate, so a click's listeners run before this
// frame's Update. Events pushed while a frame runs are handled on the next frame.
//
// Text input: an InputField that takes focus calls BeginTextInput; the hook set by the window
// layer (SetTextInputHook) is told to start or stop its text input. While a receiver has
// focus, Text events go to it and a Back event ends its editing instead of reaching the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/InputEvent.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

class ITextInputReceiver {
public:
    virtual ~ITextInputReceiver() = default;
    virtual void OnTextInput(const std::string& text) = 0;  // "\b" erases, "\n" submits
    virtual void OnTextInputBack() = 0;
};

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The engine's input system, added when missing.
    static InputSystem& Ensure(Engine& engine);
    static InputSystem& Ensure() { return Ensure(Engine::Current()); }

    // Queues an event (pixels, y down) on the current engine's input system.
    static void Push(const InputEvent& event);
    void Enqueue(const InputEvent& event) { queue_.push_back(event); }

    // Conveniences for harnesses and tests, taking screen points (y up).
    static void PushPointerDown(Vector2 screenPoint);
    static void PushPointerMove(Vector2 screenPoint);
    static void PushPointerUp(Vector2 screenPoint);
    static void PushTap(Vector2 screenPoint);  // down and up at the same point
    static void PushBack();
    static void PushText(const std::string& utf8);
    // y-up screen point <-> y-down event pixels, for the current screen height.
    static Vector2 ToEventPixels(Vector2 screenPoint);
    static Vector2 ToScreenPoint(Vector2 eventPixels);

    EventSystem& eventSystem() { return events_; }

    // Text input focus. `receiver` must also be a Component (it is held weakly).
    void BeginTextInput(ITextInputReceiver* receiver);
    void EndTextInput(ITextInputReceiver* receiver);
    bool textInputActive() const;
    // Called with true when text input should start and false when it should stop.
    static void SetTextInputHook(std::function<void(bool)> hook);
    // Asked first when the back key arrives; returning true keeps it from the game
    // (a modal overlay, such as a full-screen ad, closes itself instead).
    static void SetBackInterceptor(std::function<bool()> interceptor);

    void PreUpdate() override;
    void SceneUnloading(int buildIndex) override;

private:
    static std::function<bool()>& BackInterceptor();
    void Handle(const InputEvent& event);
    ITextInputReceiver* Receiver() const;

    std::vector<InputEvent> queue_;
    EventSystem events_;
    Ref<Component> receiver_;
    bool hookOn_ = false;
};

// Centre of a UI rect as a screen point (y up): where a harness taps a button.
Vector2 ScreenCenterOf(const RectTransform* rt);

}  // namespace engine
