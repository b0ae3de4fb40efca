#pragma once
// The render interface on SDL_Renderer. The frame is drawn into an offscreen target the size
// of the window's 9:16 viewport, then copied into the letterboxed window, so ReadPixels sees
// exactly the game's pixels. Textures are uploaded on first use and again when their version
// changes; ones not drawn for a while are released.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlWindow;

class SdlRenderer : public RenderBackend {
public:
    // Null, with the reason in error, when no renderer can be made for the window.
    static std::unique_ptr<SdlRenderer> Create(SdlWindow& window, bool vsync, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void EndFrame() override;
    // The window's 9:16 viewport: the size of the next frame.
    PixelSize ScreenSize() const override;
    Texture ReadPixels() override;

    std::string DriverName() const;
    size_t CachedTextures() const { return cache_.size(); }

protected:
    void ApplyClip(const std::optional<PixelRect>& clip) override;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsedFrame = 0;
    };
    SdlRenderer(SdlWindow& window, SDL_Renderer* renderer);
    SDL_Texture* Upload(const Texture& texture);
    bool EnsureTarget();

    SdlWindow& window_;
    SDL_Renderer* renderer_;
    SDL_Texture* target_ = nullptr;
    PixelSize size_;
    uint64_t frames_ = 0;
    std::unordered_map<uint64_t, Cached> cache_;
    std::vector<char> scratch_;  // converted vertices, reused between calls
};

}  // namespace engine
