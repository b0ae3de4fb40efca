#pragma once
// Pointer and key state as game code polls it, per frame. The mouse stands in for one finger.
//
// Screen points here are pixels with the origin at the bottom-left and y UP, like the engine
// the game was written for (InputEvent from the backends is y down; InputSystem converts).
#include <string>

#include "platform/engine/Math.h"

namespace engine {

enum class KeyCode { None = 0, Backspace = 8, Return = 13, Escape = 27, Mouse0 = 323 };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // y up
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

class Input {
public:
    // Button 0 is the primary pointer; other buttons never report.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // was released this frame
    static bool GetMouseButton(int button);      // is down now
    // Last known pointer position, y up; z is 0.
    static Vector3 mousePosition();
    // 1 while the pointer is down or was released this frame, else 0.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // UTF-8 text typed this frame ("\b" erases, "\n" submits).
    static const std::string& inputString();

    // Written by InputSystem (and tests that drive polling directly).
    static void BeginFrame();
    static void PointerDown(Vector2 screenPoint);
    static void PointerMove(Vector2 screenPoint);
    static void PointerUp(Vector2 screenPoint);
    static void KeyPressed(KeyCode key);
    static void Typed(const std::string& text);
    static void Reset();
};

}  // namespace engine
