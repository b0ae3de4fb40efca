#pragma once
// Shared pieces of the art set: the palette, sprite registration and small drawing helpers.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"

namespace content::art {

namespace palette {
constexpr engine::Color Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline constexpr engine::Color kShadow = Hex(0x000000, 0.28f);
inline constexpr engine::Color kOutline = Hex(0x1E2233, 0.55f);
inline constexpr engine::Color kGoldLight = Hex(0xFFE27A);
inline constexpr engine::Color kGold = Hex(0xFFC02E);
inline constexpr engine::Color kGoldDark = Hex(0xC98512);
inline constexpr engine::Color kAppleLight = Hex(0xFF7A66);
inline constexpr engine::Color kApple = Hex(0xEE3B2F);
inline constexpr engine::Color kAppleDark = Hex(0xB51F1A);
inline constexpr engine::Color kLeaf = Hex(0x5BCB45);
inline constexpr engine::Color kStem = Hex(0x7A4A22);
inline constexpr engine::Color kFlesh = Hex(0xFFF0C4);
}  // namespace palette

using Draw = std::function<void(engine::Painter&)>;

// Registers a w x h sprite under name, painted by draw the first time its pixels are used
// (draw is kept until then, so it must own what it captures).
std::shared_ptr<engine::Sprite> AddSprite(const std::string& name, int w, int h, const Draw& draw,
                                          engine::SpriteBorder border = {}, engine::Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

// Fills a white glyph with a soft drop shadow below it. shape adds paths and fills them with the
// current colour; it is run twice.
void WhiteGlyph(engine::Painter& p, const Draw& shape);

// Deterministic pseudo-random numbers, so the art is the same on every run.
class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next01() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

private:
    uint32_t state_;
};

// The colours of a round wooden board; boss boards leave ring and grain clear.
struct WoodLook {
    engine::Color centre, mid, edge, rim, rimDark;
    engine::Color ring = engine::Color::clear();
    engine::Color grain = engine::Color::clear();
};

struct Spread {
    float lo, hi;
};

// Board pieces around the centre (c, c), for boards drawn at any size. WobblyRing adds a
// closed growth ring of radius r bent by two slow waves (path only); GrainLines strokes count
// short lines leaning out from the centre in the current colour.
void WobblyRing(engine::Painter& p, float c, float r, float wave3, float wave5, int steps, ArtRandom& rnd);
void GrainLines(engine::Painter& p, float c, int count, Spread from, Spread length, Spread width, float lean,
                ArtRandom& rnd);

// Strokes the current path in colour c with round joins.
void Outline(engine::Painter& p, engine::Color c, float width);

// Shared shapes.
void AppleShape(engine::Painter& p, float cx, float cy, float size);  // path only
void DrawApple(engine::Painter& p, float cx, float cy, float size);
void KnifeGlyph(engine::Painter& p, float cx, float cy, float length, float angle);  // path only, filled

// The sections of the art set, each registering its own sprites.
void RegisterUiArt();
void RegisterIconArt();
void RegisterGameArt();
void RegisterFxArt();

}  // namespace content::art
