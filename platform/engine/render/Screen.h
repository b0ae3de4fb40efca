#pragma once
// The size of the game's view in pixels: what canvases scale to and cameras project onto.
// The render system keeps it equal to its backend's; without one it is the device's screen
// size, else the 1080 x 1920 reference.
#include "platform/engine/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static void SetSize(int width, int height);
    // Back to following the device (tests).
    static void Reset();
};

}  // namespace engine
