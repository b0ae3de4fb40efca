/*
 * Supplies the surface the game draws on and keeps engine::Device in step with its size. The
 * headless path returns a bare software renderer, while the windowed path wraps an SDL window and
 * its renderer in one object that also passes window events to the GameHost and routes text input
 * requests back to the window.
 */
#include "app/lib/Backends.h"

#include <vector>

#include "app/lib/GameHost.h"
#include "platform/engine/Device.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

std::unique_ptr<engine::RenderBackend> MakeHeadlessBackend(int width, int height) {
    engine::Device::SetScreenSize(width, height);
    return std::make_unique<engine::SoftwareRenderer>(width, height);
}

namespace {

class SdlGameWindow : public Window {
public:
    SdlGameWindow(std::unique_ptr<engine::SdlWindow> window, std::unique_ptr<engine::SdlRenderer> renderer)
        : window_(std::move(window)), renderer_(std::move(renderer)) {
        // The size comes from the renderer, not from the requested options, since the two can
        // differ.
        auto size = renderer_->ScreenSize();
        engine::Device::SetScreenSize(size.width, size.height);
        int hz = window_->RefreshRate();
        // An unknown refresh rate is stored as 0; casting a negative one to unsigned would give a
        // huge rate.
        engine::Device::SetCurrentResolution({size.width, size.height, {static_cast<unsigned>(hz > 0 ? hz : 0), 1}});
        engine::SdlWindow* w = window_.get();
        engine::InputSystem::SetTextInputHook([w](bool on) { w->SetTextInput(on); });
    }
    // The hook holds a raw pointer to the window, so it is cleared before the members are
    // destroyed.
    ~SdlGameWindow() override { engine::InputSystem::SetTextInputHook({}); }
    engine::RenderBackend* backend() override { return renderer_.get(); }
    bool Pump(GameHost& host) override {
        events_.clear();
        window_->PumpEvents(events_);
        for (auto& e : events_) {
            // Quit ends the pump at once, and events queued after it are not delivered.
            if (e.type == engine::InputEvent::Quit) return false;
            // The device learns the new size before the game handles the event.
            if (e.type == engine::InputEvent::Resized)
                engine::Device::SetScreenSize(static_cast<int>(e.pos.x), static_cast<int>(e.pos.y));
            host.HandleInput(e);
        }
        return true;
    }
    void Present() override {}

private:
    std::unique_ptr<engine::SdlWindow> window_;
    // Declared after the window it was created from, so it is destroyed first.
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::vector<engine::InputEvent> events_;
};

}  // namespace

std::unique_ptr<Window> MakeWindow(int width, int height, std::string& why) {
    engine::SdlWindow::Options o;
    o.width = width;
    o.height = height;
    auto window = engine::SdlWindow::Create(o, why);
    if (!window) return nullptr;
    auto renderer = engine::SdlRenderer::Create(*window, true, why);
    if (!renderer) return nullptr;
    return std::make_unique<SdlGameWindow>(std::move(window), std::move(renderer));
}
