#pragma once
// What the front ends draw with. Coordinates are screen pixels, origin top-left, y down.
// Every draw call is a list of textured, vertex-coloured triangles; both the SDL and the
// software backend implement this interface.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Texture.h"

namespace engine {

struct Vertex {
    Vector2 pos;        // screen pixels, y down
    Color color;        // straight alpha, multiplies the texel
    Vector2 uv;         // 0..1 over the whole texture, (0, 0) = top-left
};

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// A scissor rectangle in whole pixels: x, y the top-left pixel, w, h >= 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a frame cleared to the colour; also drops any clip left over.
    virtual void BeginFrame(Color clear) = 0;
    // texture null draws the vertex colours alone. indices are into vertices, three per triangle.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // Scissor: a pushed rectangle is intersected with the current one. Pixels whose centres
    // lie inside are kept.
    void PushClipRect(Rect rect);
    void PopClipRect();
    virtual void EndFrame() = 0;
    virtual PixelSize ScreenSize() const = 0;
    // RGBA8 copy of the last finished frame (or of the current one while drawing).
    virtual Texture ReadPixels() = 0;
    // PNG of ReadPixels(); false with a log line when it cannot be written.
    bool SavePng(const std::string& path);

    std::optional<PixelRect> CurrentClip() const;
    static PixelRect ToPixelRect(Rect rect);

protected:
    // Called whenever the effective scissor changes; nullopt means no clipping.
    virtual void ApplyClip(const std::optional<PixelRect>& clip) = 0;
    void ResetClipStack();

private:
    std::vector<PixelRect> clipStack_;
};

}  // namespace engine
