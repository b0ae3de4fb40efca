/*
 * A frame is BeginFrame, then DrawGeometry calls, then EndFrame, all on one SDL renderer.
 * BeginFrame makes the offscreen target match the viewport and binds it, DrawGeometry fetches a
 * cached SDL texture through Upload and passes on converted vertices, and EndFrame ages the cache
 * and presents. A null target_ means there is nothing to draw on; drawing, presenting and reading
 * back each check for it. The counter frames_ links the two ends of the cache: Upload stamps
 * entries with it and EndFrame evicts by it.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {

namespace {
// An entry last drawn while the counter stood at 10 is kept through 310 and released when it
// reaches 311.
constexpr uint64_t kEvictAfterFrames = 300;

// Rounds to nearest rather than truncating: 0.5 gives 127.5, which becomes 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f)); }
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SdlWindow& window, bool vsync, std::string& error) {
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window.Native(), -1, flags | SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window.Native(), -1, flags);  // software fallback
    if (!renderer) {
        error = std::string("renderer could not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer));
}

SdlRenderer::SdlRenderer(SdlWindow& window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    Log::Infof("[Render] SDL renderer: {}", DriverName());
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer that made them, so they have to go before it does.
    for (auto& [id, c] : cache_) SDL_DestroyTexture(c.texture);
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
}

std::string SdlRenderer::DriverName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

PixelSize SdlRenderer::ScreenSize() const {
    PixelRect vp = window_.Viewport();
    // A window without area has a 0 by 0 viewport, and SDL refuses to create a texture of that
    // size, hence the minimum of 1.
    return {std::max(1, vp.w), std::max(1, vp.h)};
}

// Keeps the current target while its size still fits, otherwise replaces it. After a failure
// target_ is null, so the frame is skipped and the next BeginFrame tries again.
bool SdlRenderer::EnsureTarget() {
    PixelSize want = ScreenSize();
    if (target_ && want == size_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, want.width, want.height);
    if (!target_) {
        Log::Errorf("[Render] Cannot create a {}x{} frame target: {}", want.width, want.height, SDL_GetError());
        return false;
    }
    size_ = want;
    return true;
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!EnsureTarget()) return;
    // SDL keeps separate clip state for the window and for a texture target, so the target is
    // bound before the clip is reset.
    SDL_SetRenderTarget(renderer_, target_);
    ResetClipStack();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::ApplyClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL treats an empty rectangle as "no clip"; a 0-size scissor must hide everything.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    // A clip of 0 by 40 becomes one pixel at (-10, -10), outside the target, so nothing drawn
    // under it shows.
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Returns the SDL copy of a texture, or null when it is empty or cannot be created. A new version
// of the same size refills the existing SDL texture; only a change of size makes a new one.
SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
    if (texture.Empty()) return nullptr;
    Cached& c = cache_[texture.Id()];
    // Stamped before the version check, so drawing an unchanged texture also counts as use and
    // keeps it from eviction.
    c.lastUsedFrame = frames_;
    if (c.texture && c.version == texture.Version()) return c.texture;
    if (c.texture && (c.width != texture.Width() || c.height != texture.Height())) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                      texture.Height());
        if (!c.texture) {
            Log::Errorf("[Render] Cannot upload texture {} ({}x{}): {}", texture.Name(), texture.Width(),
                        texture.Height(), SDL_GetError());
            // No entry without a texture stays in the cache, and the next draw tries again. The
            // reference c is dead after this.
            cache_.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.width = texture.Width();
        c.height = texture.Height();
    }
    SDL_UpdateTexture(c.texture, nullptr, texture.Pixels(), texture.Width() * 4);
    SDL_SetTextureScaleMode(c.texture, texture.Smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    c.version = texture.Version();
    return c.texture;
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    if (!target_ || vertices.empty() || indices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = Upload(*texture);
        // Passing null on to SDL would draw the triangles in plain vertex colour, so they are left
        // out instead.
        if (!sdlTexture) return;
    }
    scratch_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.pos.x, v.pos.y};
        out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(renderer_, sdlTexture, out, static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        Log::Warningf("[Render] Geometry not drawn: {}", SDL_GetError());
    }
}

void SdlRenderer::EndFrame() {
    ++frames_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frames_ - it->second.lastUsedFrame > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    // Eviction above runs even when there was no target; only presenting needs one.
    if (!target_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    PixelRect vp = window_.Viewport();
    // Position comes from the current viewport but size from the target, so the copy stays one to
    // one even if the window was resized after BeginFrame.
    SDL_Rect dst{vp.x, vp.y, size_.width, size_.height};
    // The frame replaces the black behind it whatever alpha it ended up with; blending would
    // darken its translucent pixels.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// Works during a frame or after EndFrame, since the target outlives presenting. The previously
// bound target is put back, so a read in mid-frame does not divert later draws.
Texture SdlRenderer::ReadPixels() {
    if (!target_) return Texture();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    std::vector<uint8_t> bytes(static_cast<size_t>(size_.width) * size_.height * 4);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), size_.width * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        Log::Warningf("[Render] Cannot read the frame back: {}", SDL_GetError());
        return Texture(size_.width, size_.height);
    }
    return Texture(size_.width, size_.height, std::move(bytes));
}

}  // namespace engine
