// Promotion art: a soft placeholder tile, white shapes for data-driven gradients and a set
// of app icons in the game's bright flat look.
#include "content/art/PromoArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "platform/engine/render/CairoArt.h"

namespace content::art {

using engine::Color;
using engine::Painter;
using palette::Hex;

namespace {

struct LogoLook {
    Color top, bottom, glyph;
};

// The row order must match the cases in Glyph, since PaintAppLogo uses one index for both.
constexpr LogoLook kLooks[kPromoLogoStyles] = {
    {Hex(0xFF8A3D), Hex(0xE2452B), Hex(0xFFF3D6)},  // ball
    {Hex(0x6C7BFF), Hex(0x3A3FC9), Hex(0xFFE27A)},  // star
    {Hex(0x4FD8A5), Hex(0x1E9E78), Hex(0xFFFFFF)},  // blocks
    {Hex(0xFF6FB5), Hex(0xC2378A), Hex(0xFFFFFF)},  // wave
    {Hex(0x4CC3FF), Hex(0x1F7CD6), Hex(0xFFFFFF)},  // arrow
    {Hex(0xFFD045), Hex(0xE89A12), Hex(0x5A3A12)},  // crown
};

// Positions and sizes are fractions of s, so a glyph scales with its icon. The caller sets the
// glyph colour first; only the ball changes it here.
void Glyph(Painter& p, int style, float s) {
    const float c = s / 2;
    switch (style) {
        case 0:
            p.Circle(c, c, s * 0.26f);
            p.Fill();
            // The seams take the tile's lower colour, so they look cut into the ball.
            p.SetColor(kLooks[0].bottom);
            p.SetLineWidth(s * 0.035f);
            // This circle is centred above the middle and only its lowest part is drawn. At s =
            // 100 its centre is (50, 8) and its radius 36, so the seam dips to y = 44; the second
            // arc mirrors it and peaks at y = 56.
            p.Arc(c, c - s * 0.42f, s * 0.36f, 0.35f * engine::kPi, 0.65f * engine::kPi);
            p.Stroke();
            p.Arc(c, c + s * 0.42f, s * 0.36f, 1.35f * engine::kPi, 1.65f * engine::kPi);
            p.Stroke();
            break;
        case 1:
            p.Star(c, c, s * 0.32f, s * 0.14f, 5, -engine::kPi / 2);
            p.Fill();
            break;
        case 2:
            for (int i = 0; i < 3; ++i) {
                // Bars stack from the bottom up and get narrower: 0.46, 0.36 and 0.26 of s. Their
                // tops are 0.16 apart and each is 0.14 high, which leaves a gap of 0.02.
                const float w = s * (0.46f - 0.1f * i);
                p.RoundedRect(c - w / 2, s * (0.66f - 0.16f * i), w, s * 0.14f, s * 0.03f);
                p.Fill();
            }
            break;
        case 3:
            p.SetLineWidth(s * 0.07f);
            p.SetLineCap(engine::LineCap::Round);
            for (int row = 0; row < 2; ++row) {
                const float y = s * (0.44f + 0.16f * row);
                p.MoveTo(s * 0.22f, y);
                p.CurveTo(s * 0.36f, y - s * 0.12f, s * 0.5f, y + s * 0.12f, s * 0.64f, y);
                p.CurveTo(s * 0.7f, y - s * 0.05f, s * 0.74f, y - s * 0.05f, s * 0.78f, y);
                p.Stroke();
            }
            break;
        case 4: {
            const engine::Vector2 arrow[] = {{0.24f * s, 0.42f * s}, {0.52f * s, 0.42f * s}, {0.52f * s, 0.28f * s},
                                             {0.78f * s, 0.5f * s},  {0.52f * s, 0.72f * s}, {0.52f * s, 0.58f * s},
                                             {0.24f * s, 0.58f * s}};
            p.Polygon(arrow);
            p.Fill();
            break;
        }
        // Draws the crown for index 5, and would also catch a newly added style that has no case
        // of its own.
        default: {
            const engine::Vector2 crown[] = {{0.24f * s, 0.68f * s}, {0.24f * s, 0.36f * s}, {0.38f * s, 0.5f * s},
                                             {0.5f * s, 0.3f * s},   {0.62f * s, 0.5f * s},  {0.76f * s, 0.36f * s},
                                             {0.76f * s, 0.68f * s}};
            p.Polygon(crown);
            p.Fill();
            break;
        }
    }
}

}  // namespace

engine::Texture PaintAppLogo(int style, int size) {
    // In C++ the remainder keeps the sign of the dividend, so one % is not enough for negative
    // styles: -1 gives -1, then -1 + 6 = 5, the last style. For 7 it gives 1, then 7, then 1
    // again.
    const int index = ((style % kPromoLogoStyles) + kPromoLogoStyles) % kPromoLogoStyles;
    const LogoLook look = kLooks[index];
    const float s = static_cast<float>(size);
    return engine::PaintTexture(size, size, [&](Painter& p) {
        p.RoundedRect(0, 0, s, s, s * 0.22f);
        p.SetLinearGradient(0, 0, 0, s, {{0, look.top}, {1, look.bottom}});
        p.Fill();
        p.RoundedRect(s * 0.06f, s * 0.04f, s * 0.88f, s * 0.3f, s * 0.15f);
        p.SetColor(Color(1, 1, 1, 0.16f));
        p.Fill();
        // Glyph expects its colour to be set already, and the gloss above has left translucent
        // white on the painter.
        p.SetColor(look.glyph);
        Glyph(p, index, s);
    });
}

void RegisterPromoArt() {
    AddSprite("promo/placeholder", 128, 128, [](Painter& p) {
        p.RoundedRect(2, 2, 124, 124, 28);
        p.SetLinearGradient(0, 0, 0, 128, {{0, Hex(0x3A4670)}, {1, Hex(0x2A3354)}});
        p.Fill();
        // A picture frame with a hill and a sun: "an image comes here".
        p.SetColor(Color(1, 1, 1, 0.35f));
        p.RoundedRect(30, 36, 68, 56, 8);
        p.SetLineWidth(5);
        p.Stroke();
        p.Circle(78, 54, 7);
        p.Fill();
        const engine::Vector2 hill[] = {{36, 86}, {56, 62}, {70, 76}, {78, 70}, {92, 86}};
        p.Polygon(hill);
        p.Fill();
    });
    AddSprite(
        "promo/card", 96, 96,
        [](Painter& p) {
            p.RoundedRect(1, 1, 94, 94, 34);
            p.SetColor(Color::white());
            p.Fill();
        },
        {36, 36, 36, 36});
    AddSprite(
        "promo/button", 128, 112,
        [](Painter& p) {
            // The grey slab lies 10 px lower than the white face painted over it, 12 to 108
            // against 2 to 98, so a 10 px lip shows along the bottom.
            p.RoundedRect(2, 12, 124, 96, 40);
            p.SetColor(Color(0.75f, 0.75f, 0.75f, 1));
            p.Fill();
            p.RoundedRect(2, 2, 124, 96, 40);
            p.SetColor(Color::white());
            p.Fill();
            p.RoundedRect(14, 10, 100, 28, 14);
            p.SetColor(Color(1, 1, 1, 0.5f));
            p.Fill();
        },
        {44, 48, 44, 44});
    AddSprite("promo/spinner", 128, 128, [](Painter& p) {
        p.SetLineWidth(14);
        p.SetLineCap(engine::LineCap::Round);
        for (int i = 0; i < 8; ++i) {
            const float a = i * engine::kPi / 4;
            // Opacity rises from 0.25 at i = 0 to 1 at i = 7, which gives the spokes a fading
            // tail. The 7 is the last index, so it has to change together with the spoke count.
            p.SetColor(Color(1, 1, 1, 0.25f + 0.75f * i / 7.0f));
            p.MoveTo(64 + std::cos(a) * 26, 64 + std::sin(a) * 26);
            p.LineTo(64 + std::cos(a) * 50, 64 + std::sin(a) * 50);
            p.Stroke();
        }
    });
}

}  // namespace content::art
