#pragma once
// CPU-side images and the sprites cut from them.
//
// Pixels are straight (not premultiplied) RGBA8, four bytes per pixel in R, G, B, A order,
// rows top to bottom. Backends upload a texture lazily and upload it again whenever its
// version changes, so every writer must go through a mutating call (or MarkDirty).
// Filtering mixes neighbouring texels, so fully transparent pixels should carry the colour of
// the drawn pixels next to them (PaintTexture does this); black ones darken soft edges.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
    Color ToColor() const;
};

class Texture {
public:
    Texture();
    Texture(int width, int height, Color fill = Color::clear());
    // rgba must hold width * height * 4 bytes; a wrong size gives a cleared texture of that size.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    // A texture whose pixels are made by source the first time anything reads or writes them;
    // its size is known at once. Procedural art is registered this way, so start-up paints
    // only what the first screen shows.
    using PixelSource = std::function<Texture()>;
    Texture(int width, int height, PixelSource source);
    // A copy is another texture: it gets its own id.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture() = default;

    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    const uint8_t* Pixels() const {
        EnsurePixels();
        return pixels_.data();
    }
    // False while a deferred texture's pixels are still unmade.
    bool Painted() const { return !deferred_ || deferred_->done.load(std::memory_order_acquire); }
    // Writable access bumps the version once; call MarkDirty after later writes through it.
    uint8_t* MutablePixels();
    void MarkDirty() { ++version_; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 p);
    void Fill(Color c);
    void Resize(int width, int height, Color fill = Color::clear());
    // Copies src into this texture with its top-left corner at (x, y), clipped, no blending.
    void CopyFrom(const Texture& src, int x, int y);

    // Debug name shown in logs.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Bilinear filtering is the default; nearest keeps hard pixels (fonts at 1:1 do not need it).
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth) { smooth_ = smooth; ++version_; }

private:
    struct Deferred {
        std::once_flag once;
        std::atomic<bool> done{false};
        PixelSource source;
    };
    static uint64_t NextId();
    void EnsurePixels() const {
        if (deferred_ && !deferred_->done.load(std::memory_order_acquire)) Paint();
    }
    void Paint() const;

    uint64_t id_;
    uint64_t version_ = 1;
    int width_ = 0, height_ = 0;
    bool smooth_ = true;
    mutable std::vector<uint8_t> pixels_;
    std::string name_;
    std::shared_ptr<Deferred> deferred_;
};

// 9-slice border (left, bottom, right, top), in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a shared texture.
//   rect:   pixel rectangle in the texture, origin at the top-left, y down.
//   pivot:  0..1 in the sprite's own frame, (0, 0) = bottom-left, (1, 1) = top-right (y up).
//   border: 9-slice insets in pixels; bottom is the lower edge of the image as shown.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    std::string name;

    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          SpriteBorder border = {});
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 UnitSize() const;
    // Bounds in world units around the pivot, y up: min corner and size.
    Rect LocalBounds() const;
    // rect in 0..1 texture coordinates (y down, like rect).
    Rect UvRect() const;
};

// Sprites by name, filled at start-up by the content layer and read by templates and data.
// Safe to use from any thread.
class SpriteRegistry {
public:
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    // Null for an unknown name; the first miss of each name is logged.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
