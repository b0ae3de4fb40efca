#include "platform/headless/SoftwareRenderer.h"

// Rasterising is the whole cost of a headless frame; keep it optimised in debug builds too,
// where tests take many screenshots. Sanitizer checks still apply.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif
// Debug builds inline nothing on their own; the per-pixel helpers must be.
#define TV_PIXEL [[gnu::always_inline]] inline

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define TV_SPAN_AVX2 1
#endif

namespace engine {

static_assert(std::endian::native == std::endian::little, "pixel words assume R in the low byte");

namespace {

constexpr int kSubBits = 8;  // sub-pixel precision of vertex positions
constexpr int64_t kSub = 1 << kSubBits;
constexpr uint64_t kEvictAfterFrames = 300;
constexpr size_t kRowLoadSlack = 8;

TV_PIXEL uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }
TV_PIXEL uint32_t Chan(uint32_t p, int i) { return (p >> (i * 8)) & 255u; }

// Two 8-bit channels per 16-bit lane: (a * (256 - w) + b * w) / 256 for w in 0..256.
TV_PIXEL uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// Every channel times k / 256, k in 0..256.
TV_PIXEL uint32_t Scale(uint32_t p, uint32_t k) {
    uint32_t rb = (((p & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((p >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied "over". Channels of a premultiplied source never exceed its alpha, so the
// lanes cannot carry into each other.
TV_PIXEL void BlendOver(uint32_t& dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 0) return;
    if (sa == 255) {
        dst = src;
        return;
    }
    dst = src + Scale(dst, 256 - (sa + (sa >> 7)));
}

// Premultiplied colour words with channels in 0..256 (256 = full), for modulating texels.
struct Tint {
    uint32_t r, g, b, a;
    TV_PIXEL bool Opaque() const { return r == 256 && g == 256 && b == 256 && a == 256; }
    TV_PIXEL bool Grey() const { return r == a && g == a && b == a; }
    uint32_t Word() const {  // the colour itself as a premultiplied pixel
        auto c = [](uint32_t v) { return std::min(255u, v * 255 / 256); };
        return Pack(c(r), c(g), c(b), c(a));
    }
    TV_PIXEL uint32_t Apply(uint32_t t) const {
        if (Opaque()) return t;
        if (Grey()) return Scale(t, a);
        return Pack((Chan(t, 0) * r) >> 8, (Chan(t, 1) * g) >> 8, (Chan(t, 2) * b) >> 8, (Chan(t, 3) * a) >> 8);
    }
};

Tint MakeTint(float r, float g, float b, float a) {
    a = math::Clamp01(a);
    auto q = [a](float c) { return static_cast<uint32_t>(math::Clamp01(c) * a * 256.0f + 0.5f); };
    return {q(r), q(g), q(b), static_cast<uint32_t>(a * 256.0f + 0.5f)};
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

// Walks texel coordinates in 16.16 fixed point along a span.
struct Sampler {
    const uint32_t* texels;
    int w, h;
    bool smooth;

    TV_PIXEL static int ClampTo(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }
    TV_PIXEL uint32_t Fetch(int x, int y) const { return texels[static_cast<size_t>(ClampTo(y, h - 1)) * w + ClampTo(x, w - 1)]; }
    // u, v over the texture to fixed texel coordinates (centres at .5 for bilinear).
    int64_t FixedX(float u) const { return Fixed(u * w - (smooth ? 0.5f : 0.0f)); }
    int64_t FixedY(float v) const { return Fixed(v * h - (smooth ? 0.5f : 0.0f)); }
    static int64_t Fixed(float t) {
        if (!(t == t)) t = 0;             // NaN
        t = std::clamp(t, -4.0f, 1e6f);  // wild coordinates only need to clamp to an edge
        return static_cast<int64_t>(std::floor(t * 65536.0f));
    }
    TV_PIXEL uint32_t At(int64_t fx, int64_t fy) const {
        int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
        if (!smooth) return Fetch(x0, y0);
        uint32_t wx = static_cast<uint32_t>((fx >> 8) & 255), wy = static_cast<uint32_t>((fy >> 8) & 255);
        uint32_t p00 = Fetch(x0, y0), p10 = Fetch(x0 + 1, y0), p01 = Fetch(x0, y0 + 1), p11 = Fetch(x0 + 1, y0 + 1);
        return Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
    }
    // The same without edge clamping, for spans known to stay inside.
    TV_PIXEL uint32_t AtInside(int64_t fx, int64_t fy) const {
        const uint32_t* p = texels + static_cast<size_t>(fy >> 16) * w + (fx >> 16);
        if (!smooth) return *p;
        uint32_t wx = static_cast<uint32_t>((fx >> 8) & 255), wy = static_cast<uint32_t>((fy >> 8) & 255);
        return Lerp(Lerp(p[0], p[1], wx), Lerp(p[w], p[w + 1], wx), wy);
    }
    // The steps k in [0, n) at which (fx + k * dfx, fy + k * dfy) reads inside the texture
    // without clamping; empty when lo > hi. The inside steps of a straight walk are contiguous.
    void InsideSteps(int64_t fx, int64_t fy, int64_t dfx, int64_t dfy, int n, int& lo, int& hi) const {
        lo = 0;
        hi = n - 1;
        auto limit = [&](int64_t start, int64_t step, int64_t maxValue) {
            if (step == 0) {
                if (start < 0 || start > maxValue) hi = -1;
                return;
            }
            // start + step * k in [0, maxValue]
            int64_t a = step > 0 ? CeilDiv(-start, step) : CeilDiv(start - maxValue, -step);
            int64_t b = step > 0 ? FloorDiv(maxValue - start, step) : FloorDiv(start, -step);
            lo = static_cast<int>(std::max<int64_t>(lo, a));
            hi = static_cast<int>(std::min<int64_t>(hi, b));
        };
        const int64_t margin = smooth ? 2 : 1;
        limit(fx, dfx, (static_cast<int64_t>(w) - margin) << 16 | 0xFFFF);
        limit(fy, dfy, (static_cast<int64_t>(h) - margin) << 16 | 0xFFFF);
    }
};

#if TV_SPAN_AVX2
// Eight pixels at a time with the same integer steps as the scalar helpers above, lane for
// lane, so pictures do not depend on the processor. Channels stay two per 32-bit word, each in
// a 16-bit lane, exactly as in Lerp and Scale.
#define TV_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// (a * (256 - w) + b * w) / 256 per channel; w2 holds w in both 16-bit halves of each word.
TV_AVX2 __m256i LerpX8(__m256i a, __m256i b, __m256i w2, __m256i iw2) {
    const __m256i m = _mm256_set1_epi32(0x00FF00FF);
    __m256i rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, m), iw2),
                                  _mm256_mullo_epi16(_mm256_and_si256(b, m), w2));
    __m256i ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(a, 8), m), iw2),
                                  _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(b, 8), m), w2));
    return _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_andnot_si256(m, ag));
}

// Channels times k / 256; kRb holds the factors of channels 0 and 2, kGa of 1 and 3.
TV_AVX2 __m256i ScaleX8(__m256i p, __m256i kRb, __m256i kGa) {
    const __m256i m = _mm256_set1_epi32(0x00FF00FF);
    __m256i rb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, m), kRb), 8);
    __m256i ag = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(p, 8), m), kGa);
    return _mm256_or_si256(rb, _mm256_andnot_si256(m, ag));
}

TV_AVX2 __m256i Both16(__m256i w) { return _mm256_or_si256(w, _mm256_slli_epi32(w, 16)); }

// BlendOver for eight pixels: with sa = 255 the scale is 0 and with sa = 0 the source is 0,
// so the general form equals the scalar's early outs.
TV_AVX2 __m256i OverX8(__m256i dst, __m256i src) {
    __m256i sa = _mm256_srli_epi32(src, 24);
    __m256i k = Both16(_mm256_sub_epi32(_mm256_set1_epi32(256), _mm256_add_epi32(sa, _mm256_srli_epi32(sa, 7))));
    return _mm256_add_epi32(src, ScaleX8(dst, k, k));
}

// The words at from[rel[i]] for the eight lanes, rel in 0..7.
TV_AVX2 __m256i Pick8(const int* from, __m256i rel) {
    return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)), rel);
}

// Blends eight premultiplied pixels over out: wholly opaque ones replace, wholly clear ones
// leave the row as it is.
TV_AVX2 void Store8(uint32_t* out, __m256i src) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha = _mm256_and_si256(src, alphaMask);
    auto* at = reinterpret_cast<__m256i*>(out);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
        _mm256_storeu_si256(at, src);
    } else if (!_mm256_testz_si256(alpha, alpha)) {
        _mm256_storeu_si256(at, OverX8(_mm256_loadu_si256(at), src));
    }
}

// Blends the tinted texture samples of n pixels whose 2 x 2 footprints all lie inside the
// texture; returns how many it drew (a multiple of eight), the caller draws the rest.
[[gnu::target("avx2")]] int SpanInsideAvx2(uint32_t* row, int n, const Sampler& s, int64_t tx, int64_t ty,
                                           int64_t dtx, int64_t dty, const Tint& tint) {
    if (n < 8 || std::abs(dtx) > (int64_t{1} << 27) || std::abs(dty) > (int64_t{1} << 27)) return 0;
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(tx)),
                                  _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(dtx))));
    __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(ty)),
                                  _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int>(dty))));
    const __m256i stepX = _mm256_set1_epi32(static_cast<int>(dtx * 8)), stepY = _mm256_set1_epi32(static_cast<int>(dty * 8));
    const __m256i width = _mm256_set1_epi32(s.w);
    const __m256i byte = _mm256_set1_epi32(255), full = _mm256_set1_epi32(0x01000100);
    const __m256i kRb = _mm256_set1_epi32(static_cast<int>(tint.r | (tint.b << 16)));
    const __m256i kGa = _mm256_set1_epi32(static_cast<int>(tint.g | (tint.a << 16)));
    const bool opaque = tint.Opaque();
    const int* texels = reinterpret_cast<const int*>(s.texels);
    int done = 0;
    if (s.smooth && dty == 0 && std::abs(dtx) <= 65536) {
        // One pair of rows, and eight steps cover at most nine neighbouring texels: plain
        // loads of those rows and a permute stand in for the gathers.
        const int* top = texels + static_cast<size_t>(ty >> 16) * s.w;
        const int* bottom = top + s.w;
        const __m256i wy = Both16(_mm256_set1_epi32(static_cast<int>((ty >> 8) & 255)));
        const __m256i iwy = _mm256_sub_epi16(full, wy);
        for (; done + 8 <= n; done += 8, tx += dtx * 8) {
            const int64_t first = tx >> 16, last = (tx + dtx * 7) >> 16;
            const int64_t base = std::min(first, last);
            const __m256i rel = _mm256_sub_epi32(_mm256_srli_epi32(vx, 16), _mm256_set1_epi32(static_cast<int>(base)));
            const __m256i wx = Both16(_mm256_and_si256(_mm256_srli_epi32(vx, 8), byte));
            const __m256i iwx = _mm256_sub_epi16(full, wx);
            const __m256i t0 = LerpX8(Pick8(top + base, rel), Pick8(top + base + 1, rel), wx, iwx);
            const __m256i t1 = LerpX8(Pick8(bottom + base, rel), Pick8(bottom + base + 1, rel), wx, iwx);
            const __m256i t = LerpX8(t0, t1, wy, iwy);
            Store8(row + done, opaque ? t : ScaleX8(t, kRb, kGa));
            vx = _mm256_add_epi32(vx, stepX);
        }
        return done;
    }
    for (; done + 8 <= n; done += 8) {
        __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vy, 16), width), _mm256_srli_epi32(vx, 16));
        __m256i t;
        if (s.smooth) {
            __m256i wx = Both16(_mm256_and_si256(_mm256_srli_epi32(vx, 8), byte));
            __m256i wy = Both16(_mm256_and_si256(_mm256_srli_epi32(vy, 8), byte));
            // Each texel pair is one 64-bit load. Pixels 0, 1, 4, 5 go to the first gather and
            // 2, 3, 6, 7 to the second, so taking the low and high words of both interleaves
            // them back into pixel order.
            __m256i order = _mm256_permutevar8x32_epi32(index, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
            __m128i first = _mm256_castsi256_si128(order), second = _mm256_extracti128_si256(order, 1);
            const auto* pairs = reinterpret_cast<const long long*>(texels);
            const auto* below = reinterpret_cast<const long long*>(texels + s.w);
            __m256 t0 = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, first, 4));
            __m256 t1 = _mm256_castsi256_ps(_mm256_i32gather_epi64(pairs, second, 4));
            __m256 b0 = _mm256_castsi256_ps(_mm256_i32gather_epi64(below, first, 4));
            __m256 b1 = _mm256_castsi256_ps(_mm256_i32gather_epi64(below, second, 4));
            __m256i p00 = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(2, 0, 2, 0)));
            __m256i p10 = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 1, 3, 1)));
            __m256i p01 = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0)));
            __m256i p11 = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1)));
            __m256i iwx = _mm256_sub_epi16(full, wx), iwy = _mm256_sub_epi16(full, wy);
            t = LerpX8(LerpX8(p00, p10, wx, iwx), LerpX8(p01, p11, wx, iwx), wy, iwy);
        } else {
            t = _mm256_i32gather_epi32(texels, index, 4);
        }
        Store8(row + done, opaque ? t : ScaleX8(t, kRb, kGa));
        vx = _mm256_add_epi32(vx, stepX);
        vy = _mm256_add_epi32(vy, stepY);
    }
    return done;
}

// A constant premultiplied colour blended over n pixels; returns how many it drew.
[[gnu::target("avx2")]] int FillOverAvx2(uint32_t* row, int n, uint32_t word) {
    const __m256i src = _mm256_set1_epi32(static_cast<int>(word));
    int done = 0;
    for (; done + 8 <= n; done += 8) {
        auto* out = reinterpret_cast<__m256i*>(row + done);
        _mm256_storeu_si256(out, OverX8(_mm256_loadu_si256(out), src));
    }
    return done;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#else
int SpanInsideAvx2(uint32_t*, int, const Sampler&, int64_t, int64_t, int64_t, int64_t, const Tint&) { return 0; }
int FillOverAvx2(uint32_t*, int, uint32_t) { return 0; }
constexpr bool kHasAvx2 = false;
#endif

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) : width_(0), height_(0), wide_(kHasAvx2) {
    Resize(width, height);
}

void SoftwareRenderer::UseWideSpans(bool on) { wide_ = on && kHasAvx2; }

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
    const size_t count = static_cast<size_t>(p.width) * p.height;
    // Zero words past the end let an eight-wide row load start at any texel of the last row.
    p.texels.assign(count + kRowLoadSlack, 0);
    const uint8_t* in = texture.Pixels();
    for (size_t i = 0; i < count; ++i, in += 4) {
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

        if (!colourVariesInX) {
            Tint tint = MakeTint(r, g, b, a);
            if (!sampler) {
                uint32_t word = tint.Word();
                if ((word >> 24) == 255) {
                    std::fill(row + xs, row + xe + 1, word);
                } else {
                    int x = xs + (wide_ ? FillOverAvx2(row + xs, xe - xs + 1, word) : 0);
                    for (; x <= xe; ++x) BlendOver(row[x], word);
                }
                continue;
            }
            float u = pu.At(fxs, fy), v = pv.At(fxs, fy);
            int64_t tx = sampler->FixedX(u), ty = sampler->FixedY(v);
            auto step = [](float d, int size) {  // bounded, so long walks cannot overflow
                float v = d * static_cast<float>(size) * 65536.0f;
                return static_cast<int64_t>(v == v ? std::clamp(v, -1e12f, 1e12f) : 0.0f);
            };
            const int64_t dtx = step(pu.dx, sampler->w), dty = step(pv.dx, sampler->h);
            int lo = 0, hi = -1;
            sampler->InsideSteps(tx, ty, dtx, dty, xe - xs + 1, lo, hi);
            int x = xs;
            auto clamped = [&](int until) {  // samples that may fall off an edge
                for (; x <= until; ++x, tx += dtx, ty += dty) BlendOver(row[x], tint.Apply(sampler->At(tx, ty)));
            };
            if (lo <= hi) {
                clamped(xs + lo - 1);
                const int end = xs + hi;
                if (wide_ && x <= end) {
                    const int done = SpanInsideAvx2(row + x, end - x + 1, *sampler, tx, ty, dtx, dty, tint);
                    x += done;
                    tx += dtx * done;
                    ty += dty * done;
                }
                if (tint.Opaque()) {
                    for (; x <= end; ++x, tx += dtx, ty += dty) BlendOver(row[x], sampler->AtInside(tx, ty));
                } else {
                    for (; x <= end; ++x, tx += dtx, ty += dty) BlendOver(row[x], tint.Apply(sampler->AtInside(tx, ty)));
                }
            }
            clamped(xe);
            continue;
        }

        float u = pu.At(fxs, fy), v = pv.At(fxs, fy);
        for (int x = xs; x <= xe; ++x) {
            Tint tint = MakeTint(r, g, b, a);
            BlendOver(row[x], sampler ? tint.Apply(sampler->At(sampler->FixedX(u), sampler->FixedY(v))) : tint.Word());
            u += pu.dx;
            v += pv.dx;
            r += pr.dx;
            g += pg.dx;
            b += pb.dx;
            a += pa.dx;
        }
    }
}

}  // namespace engine
