#pragma once
// Draws a frame: clear to the main camera's background, world renderers through the camera,
// then every canvas in order, then overlays registered by the engine's own layers.
// With no backend it only keeps canvases laid out for the screen (tests without pixels).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderBackend.h"

namespace engine {

class Graphic;
class GradientEffect;
class CutoutMask;
struct UINode;

struct FrameStats {
    size_t renderers = 0;   // world renderers drawn
    size_t graphics = 0;    // UI graphics drawn
    size_t batches = 0;
    size_t vertices = 0;
};

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(RenderBackend* backend = nullptr) { SetBackend(backend); }

    // Also makes Screen the backend's size at once, so canvases made before the first frame
    // are laid out for it.
    void SetBackend(RenderBackend* backend);
    RenderBackend* backend() const { return backend_; }

    // Keeps Screen equal to the backend and canvases laid out, before the frame's updates.
    void PreUpdate() override;
    void Render() override;

    // Records the whole frame for a screen of that size into list (benches, no backend).
    // Returns the clear colour.
    Color BuildFrame(DrawList& list, PixelSize screen);
    const FrameStats& lastFrame() const { return stats_; }

    // Drawn above every canvas in order of `order` (full-screen ads). The hook gets the
    // list in backend pixels (identity transform) and the screen size.
    using Overlay = std::function<void(DrawList&, PixelSize)>;
    int AddOverlay(int order, Overlay draw);
    void RemoveOverlay(int id);

private:
    void DrawWorld(DrawList& list);
    void DrawCanvases(DrawList& list);
    void DrawNode(DrawList& list, const UINode& node);
    void DrawGraphic(DrawList& list, const UINode& node, Graphic& graphic);
    void DrawHorizontalGradient(DrawList& list, const UINode& node, Graphic& graphic, const GradientEffect& gradient);
    void DrawCutout(DrawList& list, const UINode& node, CutoutMask& cutout);
    // Makes clip the list's scissor (nothing pushed for nullopt); false when it is empty.
    bool UseClip(DrawList& list, const std::optional<Rect>& clip);

    RenderBackend* backend_ = nullptr;
    DrawList list_;
    FrameStats stats_;
    std::optional<Rect> activeClip_;
    Rect screenArea_;  // backend pixels of the frame being built
    // Textures referenced by reworked geometry, held until the frame is sent.
    std::vector<std::shared_ptr<const Texture>> keep_;
    std::multimap<int, std::pair<int, Overlay>> overlays_;
    int nextOverlay_ = 1;
};

// Adds a RenderSystem to the engine when it has none and points it at backend (may be null).
RenderSystem* InstallRendering(Engine& engine, RenderBackend* backend);

}  // namespace engine
