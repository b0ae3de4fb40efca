// The start-up screen's own pictures: a wordmark on a ribbon and a walking wooden mascot.
#include "content/art/StartupArt.h"

#include <algorithm>
#include <memory>

#include "content/art/ArtKit.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TextRenderer.h"

namespace content {

namespace {

using engine::Color;
using engine::Painter;
using art::palette::Hex;

// Straight-alpha "over" of src onto dst with src's top-left at (x, y).
void Blend(engine::Texture& dst, const engine::Texture& src, int x, int y) {
    // Walks over the source pixel by pixel and writes into dst in place; src is not changed.
    for (int sy = 0; sy < src.Height(); ++sy) {
        for (int sx = 0; sx < src.Width(); ++sx) {
            const Color s = src.GetPixel(sx, sy).ToColor();
            // A fully transparent source pixel would leave dst as it is, so it is skipped.
            if (s.a <= 0) continue;
            const int dx = x + sx, dy = y + sy;
            // Parts of src that hang over an edge of dst are cut off, so x and y may be negative
            // or too large.
            if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height()) continue;
            const Color d = dst.GetPixel(dx, dy).ToColor();
            // Alpha of the result: a source of 0.5 over a target of 0.5 gives 0.5 + 0.5 * 0.5 =
            // 0.75.
            const float a = s.a + d.a * (1 - s.a);
            // Colours are weighted by their alpha and divided by the total, since the pixels store
            // colour not multiplied by alpha. In the same example white over black gives 0.5 /
            // 0.75 = 0.67; without the division it would come out too dark.
            auto mix = [&](float sc, float dc) { return a > 0 ? (sc * s.a + dc * d.a * (1 - s.a)) / a : 0.0f; };
            dst.SetPixel(dx, dy, engine::Rgba8::From(Color(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a)));
        }
    }
}

// Lays the text out on a single line and returns it as its own texture. The size follows from the
// text, so callers read Width and Height to place it.
engine::Texture Word(const char* text, float size, Color color) {
    engine::TextSettings settings;
    settings.size = size;
    settings.style = engine::FontStyle::Bold;
    settings.color = color;
    settings.wrap = false;
    auto& renderer = engine::TextRenderer::Shared();
    return renderer.RenderToTexture(renderer.Layout(text, settings));
}

void Ribbon(Painter& p, int w, int h) {
    // Band and tails are placed relative to the height: for 340 pixels the band runs from y = 95.2
    // to 292.4.
    const float top = h * 0.28f, bottom = h * 0.86f;
    // Tails behind the band.
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? 8.0f : w - 8.0f;
        const float x1 = side == 0 ? 120.0f : w - 120.0f;
        p.MoveTo(x0, top + 40);
        p.LineTo(x1, top + 40);
        p.LineTo(x1, bottom + 26);
        p.LineTo(x0, bottom + 26);
        // The notch of the swallowtail lies 40 pixels in from the outer end. The 33 is the mean of
        // the offsets 40 and 26 used above, so the notch is at half the tail's height.
        p.LineTo(x0 + (side == 0 ? 40 : -40), (top + bottom) / 2 + 33);
        p.ClosePath();
        p.SetColor(Hex(0xA12A2A));
        p.Fill();
    }
    // The band starts at x = 70 while the tails reach in to 120, so it covers their straight inner
    // ends.
    p.RoundedRect(70, top, w - 140, bottom - top, 26);
    p.SetLinearGradient(0, top, 0, bottom, {{0, Hex(0xF25A4A)}, {1, Hex(0xC83232)}});
    p.FillPreserve();
    p.SetColor(Hex(0x7A1A1A, 0.6f));
    p.SetLineWidth(5);
    p.Stroke();
    p.RoundedRect(90, top + 10, w - 180, 26, 13);
    p.SetColor(Color(1, 1, 1, 0.22f));
    p.Fill();
    // Two crossed knives above the band.
    for (int side = -1; side <= 1; side += 2) {
        // Save and Restore give each knife a fresh transform; without them the second would be
        // moved and turned on top of the first. Translate comes before Rotate so that both turn
        // about the same point on the band's upper edge.
        p.Save();
        p.Translate(w / 2.0f, top + 6);
        p.Rotate(side * 0.55f);
        p.SetColor(Hex(0xE4EAF2));
        art::KnifeGlyph(p, 0, -40, 120, 0);
        p.Restore();
    }
}

// Builds the wordmark from two sources: the ribbon is painted as vectors and the text is blended
// in as pixels. Hence it registers its sprite itself instead of going through art::AddSprite, and
// does so after the blending is finished.
void Title() {
    constexpr int W = 960, H = 340;
    auto texture = std::make_shared<engine::Texture>(engine::PaintTexture(W, H, [](Painter& p) { Ribbon(p, W, H); }));
    const engine::Texture shadow = Word("TORVANE", 150, Hex(0x4A0E0E, 0.85f));
    const engine::Texture word = Word("TORVANE", 150, art::palette::kGoldLight);
    const int x = (W - word.Width()) / 2;
    // 0.57 is the middle of the band, halfway between Ribbon's 0.28 and 0.86. If the band moves,
    // this number has to move with it.
    const int y = static_cast<int>(H * 0.57f) - word.Height() / 2;
    // The shadow goes first, 5 pixels right and 8 down. It has the same text and size as the word,
    // so one x and y serve for both.
    Blend(*texture, shadow, x + 5, y + 8);
    Blend(*texture, word, x, y);
    texture->SetName("startup/title");
    engine::SpriteRegistry::Register("startup/title", engine::Sprite::Create(texture, "startup/title"));
}

void MascotBody() {
    constexpr int S = 280;
    art::AddSprite("startup/mascot_body", S, S, [](Painter& p) {
        const float c = S / 2.0f;
        p.Circle(c, c, c - 6);
        p.SetRadialGradient(c - 30, c - 40, 10, c, c, c, {{0, Hex(0xE9B57A)}, {1, Hex(0xB77437)}});
        p.FillPreserve();
        p.SetColor(Hex(0x5E3717));
        p.SetLineWidth(8);
        p.Stroke();
        // Growth rings as fractions of the body's radius of 134, giving about 96, 64 and 35
        // pixels.
        for (float r : {0.72f, 0.48f, 0.26f}) {
            p.Circle(c, c, (c - 6) * r);
            p.SetColor(Hex(0x8A5426, 0.45f));
            p.SetLineWidth(4);
            p.Stroke();
        }
        // Face: two eyes with highlights and a smile.
        for (int side = -1; side <= 1; side += 2) {
            p.Ellipse(c + side * 44, c - 18, 22, 28);
            p.SetColor(Color::white());
            p.Fill();
            // The pupil's shift of 5 and the highlight's shift of 9 are not multiplied by side, so
            // both eyes look the same way.
            p.Circle(c + side * 44 + 5, c - 14, 12);
            p.SetColor(Hex(0x1E2233));
            p.Fill();
            p.Circle(c + side * 44 + 9, c - 20, 4);
            p.SetColor(Color::white());
            p.Fill();
        }
        // Starts from an empty path so that no line can run from the last eye to the mouth.
        p.NewPath();
        // About 14 to 166 degrees, the lower part of the circle, since y grows downwards.
        p.Arc(c, c + 26, 34, 0.25f, 2.9f);
        p.SetColor(Hex(0x5E3717));
        p.SetLineWidth(8);
        p.SetLineCap(engine::LineCap::Round);
        p.Stroke();
        p.Circle(c - 78, c + 30, 16);
        p.Circle(c + 78, c + 30, 16);
        p.SetColor(Hex(0xFF7A66, 0.45f));
        p.Fill();
    });
}

void MascotLeg() {
    constexpr int W = 64, H = 130;
    art::AddSprite(
        "startup/mascot_leg", W, H,
        [](Painter& p) {
            p.RoundedRect(W / 2.0f - 10, 2, 20, H - 30, 10);
            p.SetColor(Hex(0x5E3717));
            p.Fill();
            // The shoe starts at y = 94 and the leg ends at 102, so they overlap. It is shifted 6
            // pixels to the right to point forwards, which brings it exactly to the sprite's right
            // edge at 64.
            p.Ellipse(W / 2.0f + 6, H - 20, 26, 16);
            p.SetLinearGradient(0, H - 36, 0, H - 4, {{0, Hex(0x5FB2FF)}, {1, Hex(0x1D53A3)}});
            p.Fill();
        },
        {}, {0.5f, 1.0f});
}

}  // namespace

void RegisterStartupArt() {
    // Title registers this name and runs first, so later calls return before they render any text.
    if (engine::SpriteRegistry::Has("startup/title")) return;
    Title();
    MascotBody();
    MascotLeg();
}

}  // namespace content
