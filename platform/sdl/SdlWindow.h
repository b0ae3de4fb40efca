#pragma once
// The desktop window: portrait, resizable, the game kept at 9:16 inside it (letterboxed).
// SDL stays out of this header so callers do not need its include paths.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/InputEvent.h"
#include "platform/engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

class SdlWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Torvane";
        bool hidden = false;  // created but not shown (tests under a virtual display)
    };

    // False, with the reason, when no window can be opened here (no $DISPLAY, no video driver).
    // Never crashes; leaves SDL as it found it.
    static bool DisplayAvailable(std::string& why);
    // Null, with the reason in error, when the window cannot be created.
    static std::unique_ptr<SdlWindow> Create(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Drains SDL's queue into out (appending). Escape and Backspace give Back; while text input
    // is on, Backspace gives the text "\b" and Enter the text "\n" instead.
    void PumpEvents(std::vector<InputEvent>& out);

    // The 9:16 area the game draws into, in window pixels, centred in the window.
    PixelRect Viewport() const { return viewport_; }
    PixelSize WindowSize() const;
    // Refresh rate of the current display mode, 0 when unknown.
    int RefreshRate() const;
    void SetTitle(const std::string& title);
    void SetTextInput(bool on);
    bool TextInputOn() const { return textInput_; }

    SDL_Window* Native() const { return window_; }
    // The aspect-kept viewport for a window size; exposed for tests.
    static PixelRect FitViewport(PixelSize window, int aspectW = 9, int aspectH = 16);

private:
    explicit SdlWindow(SDL_Window* window);
    void UpdateViewport();
    Vector2 ToViewport(int x, int y) const;

    SDL_Window* window_;
    PixelRect viewport_;
    bool textInput_ = false;
    bool background_ = false;  // minimized or hidden
};

}  // namespace engine
