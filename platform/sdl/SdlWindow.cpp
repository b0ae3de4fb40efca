/*
 * Owns one SDL window together with the video and event subsystems it needs, and turns SDL's event
 * queue into InputEvents. Create starts video, opens the window and hands both to the object,
 * whose destructor releases them in reverse order. The cached viewport_ links sizing to input:
 * UpdateViewport refreshes it at construction and on each size change, and pointer positions are
 * measured from its corner. Two flags shape the events: textInput_ decides what keys mean, and
 * background_ keeps Background and Foreground reports paired.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace engine {

namespace {
// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Without any display variable X11 and Wayland cannot connect; say so plainly instead of
// letting SDL try. An explicit SDL_VIDEODRIVER (dummy, offscreen, ...) is the user's choice.
bool DisplayNamed(std::string& why) {
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER")) return true;
    why = "no display: neither $DISPLAY nor $WAYLAND_DISPLAY is set";
    return false;
}
}  // namespace

// Probes for a display and leaves video as it was: if it was off, it is started for the question
// and stopped again. On failure why holds the reason.
bool SdlWindow::DisplayAvailable(std::string& why) {
    if (!DisplayNamed(why)) return false;
    bool wasOn = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasOn && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("video could not start: ") + SDL_GetError();
        return false;
    }
    bool ok = SDL_GetNumVideoDisplays() > 0;
    // The error text is copied before video is stopped, as later SDL calls may replace it.
    if (!ok) why = std::string("no video display found: ") + SDL_GetError();
    if (!wasOn) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options, std::string& error) {
    // Video starts once, here, and stays up for the window: each start costs a display
    // connection.
    if (!DisplayNamed(error)) return nullptr;
    // SDL counts subsystem starts, so each failure path below must undo this one with the same
    // flags; on success the destructor does it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("video could not start: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GetNumVideoDisplays() <= 0) {
        error = std::string("no video display found: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The first click on an unfocused window is a tap like any other (the player's first throw).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        error = std::string("window could not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The smallest size is itself 9:16, so at that size the viewport fills the window without
    // bars.
    SDL_SetWindowMinimumSize(window, 180, 320);
    SDL_StopTextInput();  // SDL starts with text input on; input fields turn it on when focused
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

// Computing the viewport here makes it valid before the first size event arrives.
SdlWindow::SdlWindow(SDL_Window* window) : window_(window) { UpdateViewport(); }

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PixelSize SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Starts from the full width and, if the box is then too tall, starts from the full height
// instead; the spare space is split evenly. At 9:16 a 1000 by 1000 window first gives a height of
// 1777, so the height becomes 1000 and the width 562, placed at x 219, y 0. Sizes or aspects of
// zero or less give an empty rectangle.
PixelRect SdlWindow::FitViewport(PixelSize window, int aspectW, int aspectH) {
    if (window.width <= 0 || window.height <= 0 || aspectW <= 0 || aspectH <= 0) return {0, 0, 0, 0};
    // Widest 9:16 box that fits; integer maths so the box never exceeds the window.
    int w = window.width, h = static_cast<int>(static_cast<int64_t>(window.width) * aspectH / aspectW);
    if (h > window.height) {
        h = window.height;
        w = static_cast<int>(static_cast<int64_t>(window.height) * aspectW / aspectH);
    }
    // Integer division can reach zero: a window 300 wide and 1 high gives 1 * 9 / 16 = 0, raised
    // here to 1.
    w = std::max(1, w);
    h = std::max(1, h);
    return {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

void SdlWindow::UpdateViewport() { viewport_ = FitViewport(WindowSize()); }

// Zero means the rate is unknown, both when a query fails and when SDL itself reports no rate.
int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlWindow::SetTextInput(bool on) {
    // SDL is told only about changes, so repeated calls with the same value cost nothing.
    if (on == textInput_) return;
    textInput_ = on;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Positions are not clamped: with the viewport at x 219, a click in the left bar at x 100 gives
// -119.
Vector2 SdlWindow::ToViewport(int x, int y) const {
    return {static_cast<float>(x - viewport_.x), static_cast<float>(y - viewport_.y)};
}

// Drains SDL's queue without waiting and appends to out in arrival order; events already in out
// are kept.
void SdlWindow::PumpEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.push_back(InputEvent::Simple(InputEvent::Quit)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                out.push_back(InputEvent::Pointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown : InputEvent::PointerUp,
                    ToViewport(e.button.x, e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                out.push_back(InputEvent::Pointer(InputEvent::PointerMove, ToViewport(e.motion.x, e.motion.y)));
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode key = e.key.keysym.sym;
                if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                    out.push_back(InputEvent::Simple(InputEvent::Back));
                } else if (key == SDLK_BACKSPACE) {
                    // While a field takes text, backspace edits it; otherwise it goes back, like
                    // Escape.
                    out.push_back(textInput_ ? InputEvent::Typed("\b") : InputEvent::Simple(InputEvent::Back));
                } else if (textInput_ && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                    // SDL's text events carry no Enter or backspace, so both are passed on as
                    // characters from the key event.
                    out.push_back(InputEvent::Typed("\n"));
                }
                break;
            }
            case SDL_TEXTINPUT:
                // Text still queued after input was turned off is dropped here.
                if (textInput_) out.push_back(InputEvent::Typed(e.text.text));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(InputEvent::Simple(InputEvent::FocusGained)); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(InputEvent::Simple(InputEvent::FocusLost)); break;
                    // Only minimizing counts as leaving the app: window managers hide and show
                    // a new window while they frame it, which would pause every launch.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag lets a repeated minimize report Background just once, and
                        // Foreground follows only after a Background.
                        if (!background_) out.push_back(InputEvent::Simple(InputEvent::Background));
                        background_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // A minimized window may come back maximized, so this also ends the background
                    // state; maximizing a visible window reports nothing.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (background_) out.push_back(InputEvent::Simple(InputEvent::Foreground));
                        background_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // Updated before the event is made, so Resized carries the new viewport
                        // size, not the window's, and pointer events later in the queue use the
                        // new corner.
                        UpdateViewport();
                        InputEvent r = InputEvent::Simple(InputEvent::Resized);
                        r.pos = {static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)};
                        out.push_back(r);
                        break;
                    }
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine
