/*
 * Creates named sprites whose pixels are painted on demand, and supplies the drawing steps that
 * art painters share. The helpers work on the Painter's current path and colour, so what a caller
 * sets before a call matters. AppleShape and WobblyRing leave a path for the caller to paint,
 * while the others fill or stroke their own. Random shapes take their numbers from the caller's
 * ArtRandom, so the order of draws decides the picture.
 */
#include "content/art/ArtKit.h"

#include <cmath>

namespace content::art {

using engine::Color;
using engine::kPi;
using engine::Painter;

std::shared_ptr<engine::Sprite> AddSprite(const std::string& name, int w, int h, const Draw& draw,
                                          engine::SpriteBorder border, engine::Vector2 pivot, float pixelsPerUnit) {
    // Painted the first time it is drawn or read.
    auto texture = std::make_shared<engine::Texture>(w, h, [w, h, draw] { return engine::PaintTexture(w, h, draw); });
    texture->SetName(name);
    auto sprite = engine::Sprite::Create(texture, name, pivot, pixelsPerUnit, border);
    // The name can be looked up from here on, even though its pixels may not be painted yet.
    engine::SpriteRegistry::Register(name, sprite);
    return sprite;
}

void Outline(Painter& p, Color c, float width) {
    p.SetColor(c);
    p.SetLineWidth(width);
    p.SetLineJoin(engine::LineJoin::Round);
    p.Stroke();
}

void WhiteGlyph(Painter& p, const Draw& shape) {
    // The shadow pass is shifted 4 px down, and Restore undoes that before the white pass. shape
    // must not set a colour itself, or its shadow would take that colour too.
    p.Save();
    p.Translate(0, 4);
    p.SetColor(palette::kShadow);
    shape(p);
    p.Restore();
    p.SetColor(Color::white());
    shape(p);
}

// The radius stays within r plus or minus (wave3 + wave5): r = 100 with waves of 4 and 2 gives 94
// to 106. The multipliers 3 and 5 are whole numbers, so both waves repeat after a full turn and
// the last point meets the first without a step. steps must be above zero because it divides the
// angle.
void WobblyRing(Painter& p, float c, float r, float wave3, float wave5, int steps, ArtRandom& rnd) {
    const float k1 = rnd.Range(0, 2 * kPi), k2 = rnd.Range(0, 2 * kPi);
    for (int i = 0; i <= steps; ++i) {
        const float a = 2 * kPi * i / steps;
        const float rr = r + wave3 * std::sin(3 * a + k1) + wave5 * std::sin(5 * a + k2);
        const float x = c + rr * std::cos(a), y = c + rr * std::sin(a);
        if (i == 0) {
            p.MoveTo(x, y);
        } else {
            p.LineTo(x, y);
        }
    }
    p.ClosePath();
}

void GrainLines(Painter& p, float c, int count, Spread from, Spread length, Spread width, float lean,
                ArtRandom& rnd) {
    p.SetLineCap(engine::LineCap::Round);
    for (int i = 0; i < count; ++i) {
        // Angle, start and length are drawn in this order, then the width. Reordering them changes
        // every line for the same seed.
        const float a = rnd.Range(0, 2 * kPi), r0 = rnd.Range(from.lo, from.hi), len = rnd.Range(length.lo, length.hi);
        p.SetLineWidth(rnd.Range(width.lo, width.hi));
        p.MoveTo(c + r0 * std::cos(a), c + r0 * std::sin(a));
        // Only the far end is turned by lean, so zero gives a purely radial line. With r0 = 100,
        // len = 20 and lean = 0.05, the end moves about 6 px sideways.
        p.LineTo(c + (r0 + len) * std::cos(a + lean), c + (r0 + len) * std::sin(a + lean));
        p.Stroke();
    }
}

// The left half mirrors the right, so a change to one curve needs its twin changed as well. The
// sides reach 0.47 each way: a size of 100 gives a body 94 wide.
void AppleShape(Painter& p, float cx, float cy, float s) {
    // Drawn on a unit box centred on (cx, cy): two lobes and a dip at the top and bottom.
    auto X = [&](float x) { return cx + x * s; };
    auto Y = [&](float y) { return cy + y * s; };
    p.MoveTo(X(0), Y(-0.30f));
    p.CurveTo(X(0.14f), Y(-0.42f), X(0.47f), Y(-0.40f), X(0.47f), Y(0.0f));
    p.CurveTo(X(0.47f), Y(0.30f), X(0.25f), Y(0.48f), X(0.12f), Y(0.46f));
    p.CurveTo(X(0.06f), Y(0.45f), X(-0.06f), Y(0.45f), X(-0.12f), Y(0.46f));
    p.CurveTo(X(-0.25f), Y(0.48f), X(-0.47f), Y(0.30f), X(-0.47f), Y(0.0f));
    p.CurveTo(X(-0.47f), Y(-0.40f), X(-0.14f), Y(-0.42f), X(0), Y(-0.30f));
    p.ClosePath();
}

void DrawApple(Painter& p, float cx, float cy, float s) {
    using namespace palette;
    // Stem and leaf behind the body's top.
    p.SetLineCap(engine::LineCap::Round);
    p.SetLineWidth(s * 0.07f);
    p.SetColor(kStem);
    // Starts just below the dip at -0.30, so the body painted later covers the stem's foot.
    p.MoveTo(cx, cy - s * 0.28f);
    p.CurveTo(cx, cy - s * 0.38f, cx + s * 0.03f, cy - s * 0.44f, cx + s * 0.07f, cy - s * 0.48f);
    p.Stroke();
    p.SetColor(kLeaf);
    p.MoveTo(cx + s * 0.05f, cy - s * 0.36f);
    p.CurveTo(cx + s * 0.12f, cy - s * 0.52f, cx + s * 0.30f, cy - s * 0.52f, cx + s * 0.36f, cy - s * 0.46f);
    p.CurveTo(cx + s * 0.28f, cy - s * 0.34f, cx + s * 0.14f, cy - s * 0.32f, cx + s * 0.05f, cy - s * 0.36f);
    p.Fill();

    AppleShape(p, cx, cy, s);
    p.SetRadialGradient(cx - s * 0.15f, cy - s * 0.12f, s * 0.05f, cx, cy, s * 0.55f,
                        {{0, kAppleLight}, {0.55f, kApple}, {1, kAppleDark}});
    // Keeps the path, because the outline below strokes the same shape.
    p.FillPreserve();
    p.SetColor(kOutline);
    p.SetLineWidth(s * 0.025f);
    p.Stroke();
    // Shine.
    p.SetColor(Color(1, 1, 1, 0.45f));
    p.Ellipse(cx - s * 0.22f, cy - s * 0.10f, s * 0.06f, s * 0.12f);
    p.Fill();
}

void KnifeGlyph(Painter& p, float cx, float cy, float length, float angle) {
    // A knife pointing up before the turn: blade over a guard over a handle.
    const float w = length * 0.16f;
    p.Save();
    p.Translate(cx, cy);
    p.Rotate(angle);
    // Puts the tip half a length above (cx, cy), so the knife turns about its middle. For length
    // 100, the blade spans 0 to 58, the guard 60 to 67 and the handle 69 to 100.
    p.Translate(0, -length / 2);
    p.MoveTo(0, 0);
    p.CurveTo(w * 0.45f, length * 0.06f, w * 0.5f, length * 0.14f, w * 0.5f, length * 0.2f);
    p.LineTo(w * 0.5f, length * 0.58f);
    p.LineTo(-w * 0.5f, length * 0.58f);
    p.LineTo(-w * 0.5f, length * 0.2f);
    p.CurveTo(-w * 0.5f, length * 0.1f, -w * 0.3f, length * 0.05f, 0, 0);
    p.ClosePath();
    p.Fill();
    p.RoundedRect(-w * 0.95f, length * 0.6f, w * 1.9f, length * 0.07f, length * 0.03f);
    p.Fill();
    p.RoundedRect(-w * 0.33f, length * 0.69f, w * 0.66f, length * 0.31f, w * 0.25f);
    p.Fill();
    p.Restore();
}

}  // namespace content::art
