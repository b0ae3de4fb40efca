/*
 * Turns nested float clip rectangles into a stack of whole-pixel scissors and reports each change
 * through ApplyClip. The stack holds rectangles already intersected with those below, so its top
 * alone is the effective scissor and a pop needs no recomputation.
 */
#include "platform/engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/render/CairoArt.h"

namespace engine {

PixelRect RenderBackend::ToPixelRect(Rect rect) {
    // First pixel whose centre is at or past v: 10.5 gives 10, 10.6 gives 11. Both ends round the
    // same way, so rectangles sharing an edge neither overlap nor leave a gap.
    auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    int x0 = edge(rect.x), y0 = edge(rect.y);
    int x1 = edge(rect.x + std::max(0.0f, rect.width)), y1 = edge(rect.y + std::max(0.0f, rect.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void RenderBackend::PushClipRect(Rect rect) {
    PixelRect r = ToPixelRect(rect);
    if (!clipStack_.empty()) {
        const PixelRect& top = clipStack_.back();
        int x0 = std::max(r.x, top.x), y0 = std::max(r.y, top.y);
        int x1 = std::min(r.x + r.w, top.x + top.w), y1 = std::min(r.y + r.h, top.y + top.h);
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clipStack_.push_back(r);
    ApplyClip(r);
}

void RenderBackend::PopClipRect() {
    if (clipStack_.empty()) {
        Log::Warning("[Render] PopClipRect without a matching PushClipRect");
        return;
    }
    clipStack_.pop_back();
    ApplyClip(CurrentClip());
}

std::optional<PixelRect> RenderBackend::CurrentClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clipStack_.back();
}

void RenderBackend::ResetClipStack() {
    clipStack_.clear();
    ApplyClip(std::nullopt);
}

bool RenderBackend::SavePng(const std::string& path) { return engine::SavePng(ReadPixels(), path); }

}  // namespace engine
