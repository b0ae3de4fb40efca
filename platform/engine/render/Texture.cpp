/*
 * Keeps RGBA8 images in memory, describes sprites as rectangles on them and looks sprites up by
 * name. A texture either holds its pixels from the start or holds a source, which EnsurePixels
 * runs through Paint before the first access to the buffer. Id and version together tell a backend
 * what it has already uploaded, so calls that change content bump the version, and copies and
 * moves take care over which id survives. Sprites share their texture by pointer and derive world
 * size and texture coordinates from rect on demand. The registry is one process-wide table behind
 * a mutex.
 */
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "platform/engine/Log.h"

namespace engine {

namespace {
// Clamping first keeps the rounded value within 0..255, so the cast cannot wrap. 0.5 gives 127.5,
// which lround takes away from zero to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }
}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Ids start at 1, so 0 is not handed out at first. The atomic counter lets textures be created on
// several threads without sharing an id.
uint64_t Texture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Texture::Texture() : id_(NextId()) {}

Texture::Texture(int width, int height, Color fill) : id_(NextId()) { Resize(width, height, fill); }

// A buffer of the right size is taken over without copying. Negative sizes become 0 before the
// check, and widening to size_t before multiplying keeps large images from overflowing int.
Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : id_(NextId()) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (rgba.size() == static_cast<size_t>(width_) * height_ * 4) {
        pixels_ = std::move(rgba);
    } else {
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    }
}

// Only the size is set here; pixels_ stays empty until Paint. Code in this class must therefore
// call EnsurePixels before it indexes the buffer.
Texture::Texture(int width, int height, PixelSource source) : id_(NextId()) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    deferred_ = std::make_shared<Deferred>();
    deferred_->source = std::move(source);
}

// Runs from const readers, which is why pixels_ is mutable. call_once makes concurrent first
// readers wait for one paint. The version stays as it was, because the first reader already
// receives the finished pixels.
void Texture::Paint() const {
    // Shared by copies made before the paint; each copy still owns its own pixels after it.
    std::call_once(deferred_->once, [this] {
        const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
        if (deferred_->source) {
            Texture made = deferred_->source();
            // The painted buffer is adopted only at the announced size, since callers may already
            // have laid things out by it. Otherwise pixels_ stays empty and the size check below
            // logs and clears.
            if (made.width_ == width_ && made.height_ == height_) pixels_ = std::move(made.pixels_);
        }
        if (pixels_.size() != bytes) {
            Log::Errorf("[Texture] \"{}\" was not painted at its {}x{} size", name_, width_, height_);
            pixels_.assign(bytes, 0);
        }
        // Dropping the function frees whatever it captured. The release store comes last and pairs
        // with the acquire load in EnsurePixels: a thread that sees done also sees the pixels.
        deferred_->source = nullptr;
        deferred_->done.store(true, std::memory_order_release);
    });
}

// The comma expression paints other before its pixels are copied, so the copy never needs a source
// and its deferred_ stays null. Its version starts again at 1 under the new id.
Texture::Texture(const Texture& other)
    : id_(NextId()), width_(other.width_), height_(other.height_), smooth_(other.smooth_),
      pixels_((other.EnsurePixels(), other.pixels_)), name_(other.name_) {}

// The id stays, so the version must rise for the new content to be noticed. Any source still
// pending here is dropped, or a later read would paint over the copied pixels.
Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    other.EnsurePixels();
    deferred_.reset();
    width_ = other.width_;
    height_ = other.height_;
    smooth_ = other.smooth_;
    pixels_ = other.pixels_;
    name_ = other.name_;
    ++version_;
    return *this;
}

// The id and version travel with the pixels, so the moved texture is still the same one to a
// backend. A pending source travels too; Paint uses the object it is called on, so moving before
// painting works. The emptied object gets a fresh id, which keeps ids unique.
Texture::Texture(Texture&& other) noexcept
    : id_(other.id_), version_(other.version_), width_(other.width_), height_(other.height_),
      smooth_(other.smooth_), pixels_(std::move(other.pixels_)), name_(std::move(other.name_)),
      deferred_(std::move(other.deferred_)) {
    other.id_ = NextId();
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
}

// Versions 3 here and 7 in other give 8, above both. A pending source is taken over unpainted.
Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    // Keep our id but move to a version no backend has seen for it.
    version_ = std::max(version_, other.version_) + 1;
    width_ = other.width_;
    height_ = other.height_;
    smooth_ = other.smooth_;
    pixels_ = std::move(other.pixels_);
    name_ = std::move(other.name_);
    deferred_ = std::move(other.deferred_);
    other.id_ = NextId();
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    return *this;
}

uint8_t* Texture::MutablePixels() {
    EnsurePixels();
    ++version_;
    return pixels_.data();
}

// The range check comes first, so a read outside the image does not trigger a paint. In a texture
// 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
Rgba8 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    EnsurePixels();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    EnsurePixels();
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++version_;
}

void Texture::Fill(Color c) {
    // Needed even though everything is overwritten: an unpainted texture has an empty buffer, and
    // the loop would write nothing.
    EnsurePixels();
    Rgba8 v = Rgba8::From(c);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = v.r;
        pixels_[i + 1] = v.g;
        pixels_[i + 2] = v.b;
        pixels_[i + 3] = v.a;
    }
    ++version_;
}

void Texture::Resize(int width, int height, Color fill) {
    // Must come before Fill, whose EnsurePixels would otherwise run the old source. Fill also
    // supplies the version bump.
    deferred_.reset();
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Fill(fill);
}

void Texture::CopyFrom(const Texture& src, int x, int y) {
    // Clips to the overlap in this texture's coordinates. A source 4 wide at x = -1 in a target 10
    // wide gives columns 0 to 2, read from source column x0 - x = 1. With no overlap, neither
    // texture is painted and the version stays.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + src.width_), y1 = std::min(height_, y + src.height_);
    if (x0 >= x1 || y0 >= y1) return;
    src.EnsurePixels();
    EnsurePixels();
    size_t rowBytes = static_cast<size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row) {
        const uint8_t* from = &src.pixels_[(static_cast<size_t>(row - y) * src.width_ + (x0 - x)) * 4];
        std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4], from, rowBytes);
    }
    ++version_;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    auto sprite = std::make_shared<Sprite>();
    // The size must be read before texture is moved away below. Reading it does not paint a
    // deferred texture.
    if (texture) sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    sprite->name = std::move(name);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->border = border;
    return sprite;
}

Vector2 Sprite::UnitSize() const {
    // The fallback is repeated because the field is public and can be set after Create. A 64x32
    // rect at 100 gives 0.64x0.32.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {rect.width / ppu, rect.height / ppu};
}

Rect Sprite::LocalBounds() const {
    Vector2 size = UnitSize();
    // With size 2x1 and a centred pivot the min corner is (-1, -0.5); pivot (0, 0) puts it at the
    // origin.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UvRect() const {
    // Avoids dividing by a zero size. Otherwise x 32 and width 64 in a texture 256 wide give 0.125
    // and 0.25.
    if (!texture || texture->Empty()) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

namespace {
// The mutex guards both containers. std::less<> lets them be searched by string_view without
// building a string.
struct RegistryState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
};

RegistryState& Registry() {
    static RegistryState state;
    return state;
}
}  // namespace

// Replaces an earlier sprite of that name. A null sprite still counts as registered: Has says true
// and Get returns null without a warning.
void SpriteRegistry::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    r.sprites[name] = std::move(sprite);
    r.reportedMissing.erase(name);
}

std::shared_ptr<Sprite> SpriteRegistry::Get(std::string_view name) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    // The caller receives its own shared_ptr, so the sprite outlives a later Register or Clear.
    if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second;
    if (r.reportedMissing.insert(std::string(name)).second) Log::Warningf("[Sprites] Missing sprite \"{}\"", name);
    return nullptr;
}

bool SpriteRegistry::Has(std::string_view name) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    return r.sprites.find(name) != r.sprites.end();
}

// Returns a sorted snapshot, since the map is ordered by name.
std::vector<std::string> SpriteRegistry::Names() {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    names.reserve(r.sprites.size());
    for (const auto& [name, sprite] : r.sprites) names.push_back(name);
    return names;
}

// Forgets the reported misses too, so a name still missing is logged again.
void SpriteRegistry::Clear() {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    r.sprites.clear();
    r.reportedMissing.clear();
}

}  // namespace engine
