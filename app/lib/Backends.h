#pragma once
// The two ways the game is shown: a software surface (headless) or an SDL window.
#include <memory>
#include <string>

namespace engine {
class RenderBackend;
}
class GameHost;

std::unique_ptr<engine::RenderBackend> MakeHeadlessBackend(int width, int height);

class Window {
public:
    virtual ~Window() = default;
    virtual engine::RenderBackend* backend() = 0;
    // Feeds pending window events to the game; false once the window was closed.
    virtual bool Pump(GameHost& host) = 0;
    virtual void Present() = 0;
};

// Null with a reason when no display can be opened.
std::unique_ptr<Window> MakeWindow(int width, int height, std::string& why);
