#include "platform/headless/SoftwareRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

static_assert(std::endian::native == std::endian::little, "pixel words assume R in the low byte");

namespace {

constexpr int kSubBits = 8;  // sub-pixel precision of vertex positions
constexpr int64_t kSub = 1 << kSubBits;
constexpr uint64_t kEvictAfterFrames = 300;

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }
inline uint32_t Chan(uint32_t p, int i) { return (p >> (i * 8)) & 255u; }

// src is premultiplied 0..255 per channel.
inline void BlendOver(uint32_t& dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    if (sa == 0) return;
    if (sa >= 255) {
        dst = Pack(sr, sg, sb, 255);
        return;
    }
    uint32_t inv = 255 - sa;
    uint32_t d = dst;
    auto mix = [inv](uint32_t s, uint32_t dc) { return std::min(255u, s + (dc * inv + 127) / 255); };
    dst = Pack(mix(sr, Chan(d, 0)), mix(sg, Chan(d, 1)), mix(sb, Chan(d, 2)), mix(sa, Chan(d, 3)));
}

inline int64_t ToFixed(float v) { return static_cast<int64_t>(std::lround(v * kSub)); }

// Smallest integer >= a / b for b > 0.
inline int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
inline int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Edge {
    int64_t stepX = 0, stepY = 0;  // change of the edge value per pixel in x and in y
    int64_t origin = 0;            // value at the centre of pixel (0, 0)
    int64_t bias = 0;              // 0 on top-left edges, 1 elsewhere
};

// Inside when value >= bias. Positions are fixed point; the triangle is positively oriented.
Edge MakeEdge(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    int64_t dx = bx - ax, dy = by - ay;
    Edge e;
    // value(p) = dx * (p.y - a.y) - dy * (p.x - a.x), p at pixel centres (i + 0.5) * kSub.
    e.stepX = -dy * kSub;
    e.stepY = dx * kSub;
    e.origin = dx * (kSub / 2 - ay) - dy * (kSub / 2 - ax);
    bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    e.bias = topLeft ? 0 : 1;
    return e;
}

struct Plane {  // an attribute as value = base + dx * x + dy * y at pixel centres
    float base = 0, dx = 0, dy = 0;
    float At(float x, float y) const { return base + dx * x + dy * y; }
};

Plane MakePlane(const Vertex& v0, const Vertex& v1, const Vertex& v2, float a0, float a1, float a2) {
    float x1 = v1.pos.x - v0.pos.x, y1 = v1.pos.y - v0.pos.y;
    float x2 = v2.pos.x - v0.pos.x, y2 = v2.pos.y - v0.pos.y;
    float det = x1 * y2 - x2 * y1;
    Plane p;
    if (det == 0) {
        p.base = a0;
        return p;
    }
    p.dx = ((a1 - a0) * y2 - (a2 - a0) * y1) / det;
    p.dy = ((a2 - a0) * x1 - (a1 - a0) * x2) / det;
    // Shift so At() takes pixel indices: centre of pixel (x, y) is (x + 0.5, y + 0.5).
    p.base = a0 + p.dx * (0.5f - v0.pos.x) + p.dy * (0.5f - v0.pos.y);
    return p;
}

struct Sampler {
    const uint32_t* texels;
    int w, h;
    bool smooth;

    uint32_t Fetch(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return texels[static_cast<size_t>(y) * w + x];
    }

    uint32_t Sample(float u, float v) const {
        float fx = u * w - 0.5f, fy = v * h - 0.5f;
        if (!smooth) return Fetch(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
        // Clamp before converting: wild uvs must not overflow the integer maths.
        fx = std::clamp(fx, -1.0f, static_cast<float>(w));
        fy = std::clamp(fy, -1.0f, static_cast<float>(h));
        int ix = static_cast<int>(std::floor(fx * 256.0f)), iy = static_cast<int>(std::floor(fy * 256.0f));
        int x0 = ix >> 8, y0 = iy >> 8;
        uint32_t wx = static_cast<uint32_t>(ix & 255), wy = static_cast<uint32_t>(iy & 255);
        uint32_t p00 = Fetch(x0, y0), p10 = Fetch(x0 + 1, y0), p01 = Fetch(x0, y0 + 1), p11 = Fetch(x0 + 1, y0 + 1);
        if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            uint32_t top = Chan(p00, c) * (256 - wx) + Chan(p10, c) * wx;
            uint32_t bottom = Chan(p01, c) * (256 - wx) + Chan(p11, c) * wx;
            uint32_t value = (top * (256 - wy) + bottom * wy + 32768) >> 16;
            out |= std::min(255u, value) << (c * 8);
        }
        return out;
    }
};

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) : width_(0), height_(0) { Resize(width, height); }

void SoftwareRenderer::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, Pack(0, 0, 0, 255));
    clip_ = {0, 0, width_, height_};
}

void SoftwareRenderer::BeginFrame(Color clear) {
    Rgba8 c = Rgba8::From(clear);
    std::fill(pixels_.begin(), pixels_.end(), Pack(c.r, c.g, c.b, c.a));
    ResetClipStack();
}

void SoftwareRenderer::EndFrame() {
    ++frames_;
    std::erase_if(textures_, [this](const auto& entry) { return frames_ - entry.second.lastUsedFrame > kEvictAfterFrames; });
}

void SoftwareRenderer::ApplyClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        clip_ = {0, 0, width_, height_};
        return;
    }
    int x0 = std::clamp(clip->x, 0, width_), y0 = std::clamp(clip->y, 0, height_);
    int x1 = std::clamp(clip->x + clip->w, 0, width_), y1 = std::clamp(clip->y + clip->h, 0, height_);
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Texture SoftwareRenderer::ReadPixels() {
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    std::memcpy(bytes.data(), pixels_.data(), bytes.size());
    return Texture(width_, height_, std::move(bytes));
}

Rgba8 SoftwareRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return {static_cast<uint8_t>(Chan(p, 0)), static_cast<uint8_t>(Chan(p, 1)), static_cast<uint8_t>(Chan(p, 2)),
            static_cast<uint8_t>(Chan(p, 3))};
}

const SoftwareRenderer::Prepared* SoftwareRenderer::Prepare(const Texture& texture) {
    if (texture.Empty()) return nullptr;
    Prepared& p = textures_[texture.Id()];
    p.lastUsedFrame = frames_;
    if (p.version == texture.Version() && !p.texels.empty()) return &p;
    p.version = texture.Version();
    p.width = texture.Width();
    p.height = texture.Height();
    p.smooth = texture.Smooth();
    p.texels.resize(static_cast<size_t>(p.width) * p.height);
    const uint8_t* in = texture.Pixels();
    for (size_t i = 0; i < p.texels.size(); ++i, in += 4) {
        uint32_t a = in[3];
        auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
        p.texels[i] = Pack(pm(in[0]), pm(in[1]), pm(in[2]), a);
    }
    return &p;
}

void SoftwareRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (clip_.w <= 0 || clip_.h <= 0) return;
    const Prepared* tex = texture ? Prepare(*texture) : nullptr;
    if (texture && !tex) return;  // an empty texture draws nothing
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        auto ok = [&](int k) { return k >= 0 && static_cast<size_t>(k) < vertices.size(); };
        if (!ok(a) || !ok(b) || !ok(c)) continue;
        DrawTriangle(vertices[a], vertices[b], vertices[c], tex);
    }
}

void SoftwareRenderer::DrawTriangle(const Vertex& v0, const Vertex& in1, const Vertex& in2, const Prepared* tex) {
    for (const Vertex* v : {&v0, &in1, &in2}) {
        if (!std::isfinite(v->pos.x) || !std::isfinite(v->pos.y)) return;
        if (std::fabs(v->pos.x) > 1e6f || std::fabs(v->pos.y) > 1e6f) return;  // far off screen
    }
    int64_t x0 = ToFixed(v0.pos.x), y0 = ToFixed(v0.pos.y);
    int64_t x1 = ToFixed(in1.pos.x), y1 = ToFixed(in1.pos.y);
    int64_t x2 = ToFixed(in2.pos.x), y2 = ToFixed(in2.pos.y);
    int64_t area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    if (area == 0) return;
    const Vertex* v1 = &in1;
    const Vertex* v2 = &in2;
    if (area < 0) {  // make every triangle positively oriented so "inside" means >= 0
        std::swap(v1, v2);
        std::swap(x1, x2);
        std::swap(y1, y2);
    }

    int minX = static_cast<int>(FloorDiv(std::min({x0, x1, x2}), kSub));
    int maxX = static_cast<int>(FloorDiv(std::max({x0, x1, x2}), kSub));
    int minY = static_cast<int>(FloorDiv(std::min({y0, y1, y2}), kSub));
    int maxY = static_cast<int>(FloorDiv(std::max({y0, y1, y2}), kSub));
    minX = std::max(minX, clip_.x);
    minY = std::max(minY, clip_.y);
    maxX = std::min(maxX, clip_.x + clip_.w - 1);
    maxY = std::min(maxY, clip_.y + clip_.h - 1);
    if (minX > maxX || minY > maxY) return;

    // Edge i is opposite vertex i.
    const Edge edges[3] = {MakeEdge(x1, y1, x2, y2), MakeEdge(x2, y2, x0, y0), MakeEdge(x0, y0, x1, y1)};

    const Color& c0 = v0.color;
    const Color& c1 = v1->color;
    const Color& c2 = v2->color;
    const bool flat = c0 == c1 && c0 == c2;
    Plane pr = MakePlane(v0, *v1, *v2, c0.r, c1.r, c2.r), pg = MakePlane(v0, *v1, *v2, c0.g, c1.g, c2.g);
    Plane pb = MakePlane(v0, *v1, *v2, c0.b, c1.b, c2.b), pa = MakePlane(v0, *v1, *v2, c0.a, c1.a, c2.a);
    Plane pu = MakePlane(v0, *v1, *v2, v0.uv.x, v1->uv.x, v2->uv.x);
    Plane pv = MakePlane(v0, *v1, *v2, v0.uv.y, v1->uv.y, v2->uv.y);
    const bool colourVariesInX = !flat && (pr.dx != 0 || pg.dx != 0 || pb.dx != 0 || pa.dx != 0);
    std::optional<Sampler> sampler;
    if (tex) sampler = Sampler{tex->texels.data(), tex->width, tex->height, tex->smooth};

    for (int y = minY; y <= maxY; ++y) {
        // The run of pixels on this row where all three edge values reach their bias.
        int64_t spanStart = minX, spanEnd = maxX;
        for (const Edge& e : edges) {
            int64_t value = e.origin + e.stepX * minX + e.stepY * y;  // at pixel (minX, y)
            int64_t need = e.bias - value;                            // required increase
            if (e.stepX > 0) {
                spanStart = std::max(spanStart, minX + CeilDiv(need, e.stepX));
            } else if (e.stepX < 0) {
                spanEnd = std::min(spanEnd, minX + FloorDiv(-need, -e.stepX));
            } else if (need > 0) {
                spanEnd = spanStart - 1;
            }
        }
        if (spanStart > spanEnd) continue;
        int xs = static_cast<int>(spanStart), xe = static_cast<int>(spanEnd);
        uint32_t* row = &pixels_[static_cast<size_t>(y) * width_];
        float fy = static_cast<float>(y), fxs = static_cast<float>(xs);
        float r = pr.At(fxs, fy), g = pg.At(fxs, fy), b = pb.At(fxs, fy), a = pa.At(fxs, fy);

        auto colourWord = [](float cr, float cg, float cb, float ca, uint32_t& wr, uint32_t& wg, uint32_t& wb,
                             uint32_t& wa) {
            ca = math::Clamp01(ca);
            wa = static_cast<uint32_t>(ca * 256.0f + 0.5f);
            wr = static_cast<uint32_t>(math::Clamp01(cr) * ca * 256.0f + 0.5f);
            wg = static_cast<uint32_t>(math::Clamp01(cg) * ca * 256.0f + 0.5f);
            wb = static_cast<uint32_t>(math::Clamp01(cb) * ca * 256.0f + 0.5f);
        };

        if (!sampler && !colourVariesInX) {
            uint32_t wr, wg, wb, wa;
            colourWord(r, g, b, a, wr, wg, wb, wa);
            uint32_t sr = std::min(255u, wr * 255 / 256), sg = std::min(255u, wg * 255 / 256);
            uint32_t sb = std::min(255u, wb * 255 / 256), sa = std::min(255u, wa * 255 / 256);
            if (sa >= 255) {
                std::fill(row + xs, row + xe + 1, Pack(sr, sg, sb, 255));
            } else {
                for (int x = xs; x <= xe; ++x) BlendOver(row[x], sr, sg, sb, sa);
            }
            continue;
        }

        float u = pu.At(fxs, fy), v = pv.At(fxs, fy);
        for (int x = xs; x <= xe; ++x) {
            uint32_t wr, wg, wb, wa;
            colourWord(r, g, b, a, wr, wg, wb, wa);
            if (sampler) {
                uint32_t t = sampler->Sample(u, v);
                BlendOver(row[x], (Chan(t, 0) * wr) >> 8, (Chan(t, 1) * wg) >> 8, (Chan(t, 2) * wb) >> 8,
                          (Chan(t, 3) * wa) >> 8);
                u += pu.dx;
                v += pv.dx;
            } else {
                BlendOver(row[x], std::min(255u, wr * 255 / 256), std::min(255u, wg * 255 / 256),
                          std::min(255u, wb * 255 / 256), std::min(255u, wa * 255 / 256));
            }
            r += pr.dx;
            g += pg.dx;
            b += pb.dx;
            a += pa.dx;
        }
    }
}

}  // namespace engine
