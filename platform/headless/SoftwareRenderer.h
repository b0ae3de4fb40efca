#pragma once
// CPU rasteriser behind the render interface: the headless mode, tests and screenshots.
// Triangles follow the top-left fill rule at pixel centres, so quads that share an edge
// neither overlap nor leave a seam. Blending is "over" with straight-alpha inputs; textures
// are sampled bilinearly (or nearest when a texture asks for it) with clamped edges.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/RenderBackend.h"

namespace engine {

class SoftwareRenderer : public RenderBackend {
public:
    explicit SoftwareRenderer(int width = 540, int height = 960);

    void Resize(int width, int height);
    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void EndFrame() override;
    PixelSize ScreenSize() const override { return {width_, height_}; }
    Texture ReadPixels() override;

    Rgba8 PixelAt(int x, int y) const;
    // Spans are filled eight pixels at a time where the processor can; the pictures are the
    // same byte for byte either way (off compares the two).
    void UseWideSpans(bool on);
    uint64_t FrameCount() const { return frames_; }

protected:
    void ApplyClip(const std::optional<PixelRect>& clip) override;

private:
    struct Prepared {  // a texture converted to premultiplied words for sampling
        uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        uint64_t lastUsedFrame = 0;
        std::vector<uint32_t> texels;
    };
    const Prepared* Prepare(const Texture& texture);
    void DrawTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Prepared* tex);

    int width_, height_;
    std::vector<uint32_t> pixels_;  // bytes R, G, B, A in memory order
    PixelRect clip_;
    uint64_t frames_ = 0;
    bool wide_ = true;
    std::unordered_map<uint64_t, Prepared> textures_;
};

}  // namespace engine
