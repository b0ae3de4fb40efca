#pragma once
// Input for headless runs: tests and bots queue the same events a window would report and the
// frame loop drains them like SdlWindow::PumpEvents.
#include <deque>
#include <vector>

#include "platform/engine/render/InputEvent.h"

namespace engine {

class ScriptedInput {
public:
    void Push(InputEvent e) { pending_.push_back(std::move(e)); }
    // Pointer down and up at one place (a tap within one frame).
    void Tap(Vector2 pos) {
        Push(InputEvent::Pointer(InputEvent::PointerDown, pos));
        Push(InputEvent::Pointer(InputEvent::PointerUp, pos));
    }
    void Back() { Push(InputEvent::Simple(InputEvent::Back)); }
    void Type(std::string text) { Push(InputEvent::Typed(std::move(text))); }

    void PumpEvents(std::vector<InputEvent>& out) {
        out.insert(out.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    bool Empty() const { return pending_.empty(); }

private:
    std::deque<InputEvent> pending_;
};

}  // namespace engine
