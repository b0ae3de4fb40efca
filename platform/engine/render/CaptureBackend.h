#pragma once
// A backend that keeps the geometry it is given instead of drawing it: for effects that
// rework vertices after a graphic has emitted them, and for counting work in benches.
#include <vector>

#include "platform/engine/render/RenderBackend.h"

namespace engine {

class CaptureBackend : public RenderBackend {
public:
    struct Batch {
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    void BeginFrame(Color) override { batches_.clear(); }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        batches_.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void EndFrame() override {}
    PixelSize ScreenSize() const override { return size_; }
    Texture ReadPixels() override { return Texture(size_.width, size_.height); }

    void SetScreenSize(PixelSize size) { size_ = size; }
    std::vector<Batch>& batches() { return batches_; }
    void Clear() { batches_.clear(); }

protected:
    void ApplyClip(const std::optional<PixelRect>&) override {}

private:
    std::vector<Batch> batches_;
    PixelSize size_{};
};

}  // namespace engine
