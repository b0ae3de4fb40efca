#pragma once
// Raw input as the window (or a headless script) reports it, in screen pixels of the
// game's viewport (origin top-left, y down). The mouse stands in for the finger.
#include <string>

#include "platform/engine/Math.h"

namespace engine {

struct InputEvent {
    // Background / Foreground: the window was minimized / brought back (an app leaving and
    // returning to the screen).
    enum Type { PointerDown, PointerUp, PointerMove, Back, Quit, Text, FocusGained, FocusLost, Resized, Background, Foreground };
    Type type = PointerMove;
    Vector2 pos;       // pointer events: position; Resized: the new viewport size (width, height)
    std::string text;  // Text: UTF-8 typed text; "\b" is erase-one-character, "\n" is submit

    static InputEvent Pointer(Type t, Vector2 p) { return {t, p, {}}; }
    static InputEvent Typed(std::string s) { return {Text, {}, std::move(s)}; }
    static InputEvent Simple(Type t) { return {t, {}, {}}; }
};

}  // namespace engine
