/*
 * Draws the profile and life dialog pictures in code and registers them as named sprites.
 * RegisterProfileArt is the entry point; it runs the drawing groups in turn, and each hands
 * AddSprite a name, a pixel size and a painter callback. Avatars and frames come from two constant
 * tables, whose row number becomes the number in the sprite name, while the other sprites have
 * their shapes written out directly. The avatar helpers share one Painter with its current path
 * and colour, so their call order in Avatar decides what covers what.
 */
#include "content/art/ProfileArt.h"

#include <cmath>
#include <string>

#include "content/art/ArtKit.h"
#include "platform/engine/render/Texture.h"

namespace content {

using art::AddSprite;
using art::palette::Hex;
using engine::Color;
using engine::kPi;
using engine::Painter;

namespace {

// The helpers below place features with literal coordinates on this 192 px canvas, so changing the
// size alone would not scale the drawing.
constexpr int kAvatarSize = 192;
constexpr float kC = 96;

// Round caps too, for the faces' short strokes.
void Outline(Painter& p, Color c, float width) {
    p.SetLineCap(engine::LineCap::Round);
    // The art:: qualifier matters: a plain Outline would pick this function and recurse without
    // end.
    art::Outline(p, c, width);
}

enum class Hair { None, Short, Long, Spiky, Bun, Curly };
// An avatar has one extra at most, and its value decides the layer: Ears paints CatEars, BearEars
// and Antenna behind the head, Accessory paints the rest over the face. Face also reads it to
// choose the animal muzzle.
enum class Extra { None, Glasses, Cap, Crown, Headband, Beard, CatEars, BearEars, Antenna };

struct AvatarLook {
    unsigned back0, back1;
    unsigned skin;
    unsigned shirt;
    Hair hair;
    unsigned hairColor;
    Extra extra;
    unsigned extraColor;
};

// Reordering rows changes the picture behind existing sprite names. A surplus row fails to
// compile, but a missing one is zero-filled and would paint a black avatar. The cat and bear rows
// repeat the skin colour as extraColor so that the ears match the head.
constexpr AvatarLook kAvatars[kProfileAvatarCount] = {
    {0x8FD3FF, 0x4F8FE8, 0xFFD2A8, 0x3FA7FF, Hair::Short, 0x5A3A22, Extra::None, 0},
    {0xFFB3C7, 0xE8608A, 0xE8A878, 0xFF5A5F, Hair::Long, 0x222222, Extra::None, 0},
    {0xB8F5B0, 0x45B860, 0xFFE0C2, 0x3DCC6B, Hair::Curly, 0xE0A030, Extra::Glasses, 0x2B2B3A},
    {0xFFE08A, 0xF0A020, 0xB97850, 0xA66BFF, Hair::Spiky, 0x7A2E1E, Extra::Headband, 0xFF3B3B},
    {0xD7C2FF, 0x8B5CE0, 0xFFD2A8, 0x2F3B66, Hair::None, 0, Extra::Cap, 0x1F7AE0},
    {0xFFCBA0, 0xF07840, 0xE8A878, 0x2E9E3E, Hair::Short, 0x3A2A1A, Extra::Beard, 0x3A2A1A},
    {0xC2F0FF, 0x36B4D8, 0xF2F2F2, 0xFF9F1C, Hair::None, 0, Extra::CatEars, 0xF2F2F2},
    {0xE6D0B0, 0xA87A48, 0x9A6A3E, 0x5A3A22, Hair::None, 0, Extra::BearEars, 0x9A6A3E},
    {0xA0FFD8, 0x20B890, 0x8EE07A, 0x5A6378, Hair::None, 0, Extra::Antenna, 0xFF3B8E},
    {0xFFD0F0, 0xD060B0, 0xFFE0C2, 0xFF5AA8, Hair::Bun, 0xB04A1A, Extra::None, 0},
    {0x3A3F6A, 0x151833, 0xFFD2A8, 0xC0C8DA, Hair::Long, 0xF5E6A8, Extra::Crown, 0xFFC02E},
    {0x202020, 0x4A1010, 0xD8B090, 0x111111, Hair::Spiky, 0xE8E8E8, Extra::Glasses, 0xFF3B3B},
};

void HairShape(Painter& p, Hair hair, Color color) {
    p.SetColor(color);
    switch (hair) {
        case Hair::None:
            return;
        case Hair::Short:
            p.MoveTo(52, 80);
            p.CurveTo(52, 30, 140, 30, 140, 80);
            p.CurveTo(120, 60, 80, 60, 52, 80);
            p.Fill();
            return;
        case Hair::Long:
            p.MoveTo(48, 150);
            p.CurveTo(30, 60, 60, 34, 96, 34);
            p.CurveTo(132, 34, 162, 60, 144, 150);
            p.LineTo(132, 150);
            p.CurveTo(140, 96, 130, 70, 96, 66);
            p.CurveTo(62, 70, 52, 96, 60, 150);
            p.ClosePath();
            p.Fill();
            return;
        case Hair::Spiky:
            for (int i = 0; i < 6; ++i) {
                // Spikes step by 16 px but are 22 px wide at the base, so neighbours overlap by 6.
                // Tips alternate: i = 0 peaks at (60, 30), i = 1 at (76, 40).
                const float x = 56 + i * 16.0f;
                const engine::Vector2 spike[] = {{x - 6, 74}, {x + 4, 30.0f + (i % 2) * 10}, {x + 16, 74}};
                p.Polygon(spike);
                p.Fill();
            }
            p.Ellipse(96, 70, 44, 16);
            p.Fill();
            return;
        case Hair::Bun:
            p.Circle(96, 34, 20);
            p.Fill();
            p.MoveTo(54, 82);
            p.CurveTo(54, 40, 138, 40, 138, 82);
            p.CurveTo(118, 62, 74, 62, 54, 82);
            p.Fill();
            return;
        case Hair::Curly:
            for (int i = 0; i < 7; ++i) {
                // The curls follow an arc from 1.05 pi to 1.95 pi. The sine is negative there and
                // y grows downwards, so their centres lie above y = 84; i = 3 lands on (96, 44).
                const float a = kPi * (1.05f + i * 0.15f);
                p.Circle(96 + 42 * std::cos(a), 84 + 40 * std::sin(a), 15);
                p.Fill();
            }
            return;
    }
}

void Ears(Painter& p, Extra extra, Color color) {
    if (extra == Extra::CatEars) {
        for (float side : {-1.0f, 1.0f}) {
            const engine::Vector2 ear[] = {{96 + side * 20, 52}, {96 + side * 46, 24}, {96 + side * 44, 74}};
            p.Polygon(ear);
            p.SetColor(color);
            p.FillPreserve();
            Outline(p, Hex(0xC8C8C8), 3);
        }
    } else if (extra == Extra::BearEars) {
        for (float side : {-1.0f, 1.0f}) {
            p.Circle(96 + side * 38, 52, 18);
            p.SetColor(color);
            p.Fill();
            p.Circle(96 + side * 38, 52, 9);
            p.SetColor(Hex(0xE8C0A0));
            p.Fill();
        }
    } else if (extra == Extra::Antenna) {
        // The stalk starts at y = 44, the top edge of the rounded square head that Avatar uses for
        // this extra.
        p.MoveTo(96, 44);
        p.LineTo(96, 18);
        Outline(p, Hex(0x3A4A5A), 5);
        p.Circle(96, 16, 9);
        p.SetColor(color);
        p.Fill();
    }
}

// Accessory centres its glasses on the same eye positions, (80, 92) and (112, 92), so move both
// together.
void Face(Painter& p, const AvatarLook& look) {
    const bool animal = look.extra == Extra::CatEars || look.extra == Extra::BearEars;
    p.SetColor(Hex(0x2B2B3A));
    p.Circle(80, 92, 6);
    p.Fill();
    p.Circle(112, 92, 6);
    p.Fill();
    if (animal) {
        p.Ellipse(96, 106, 8, 5);
        p.Fill();
        p.MoveTo(84, 114);
        p.CurveTo(90, 122, 96, 116, 96, 112);
        p.CurveTo(96, 116, 102, 122, 108, 114);
        Outline(p, Hex(0x2B2B3A), 3);
        return;
    }
    // With y pointing down, 0.2 pi to 0.8 pi is the lower part of the circle: a smile whose lowest
    // point is y = 120.
    p.Arc(96, 104, 16, 0.2f * kPi, 0.8f * kPi);
    Outline(p, Hex(0x2B2B3A), 5);
    p.Circle(70, 106, 7);
    p.SetColor(Hex(0xFF7A7A, 0.45f));
    p.Fill();
    p.Circle(122, 106, 7);
    p.Fill();
}

void Accessory(Painter& p, Extra extra, Color color) {
    switch (extra) {
        case Extra::Glasses:
            p.Circle(80, 92, 14);
            Outline(p, color, 4);
            p.Circle(112, 92, 14);
            Outline(p, color, 4);
            // The bridge fills the gap between the rims, from 80 + 14 = 94 to 112 - 14 = 98.
            p.MoveTo(94, 92);
            p.LineTo(98, 92);
            Outline(p, color, 4);
            return;
        case Extra::Cap:
            p.MoveTo(50, 74);
            p.CurveTo(50, 26, 142, 26, 142, 74);
            p.ClosePath();
            p.SetColor(color);
            p.Fill();
            p.Ellipse(120, 74, 36, 8);
            p.Fill();
            p.Circle(96, 34, 6);
            p.SetColor(Color::white());
            p.Fill();
            return;
        case Extra::Crown: {
            const engine::Vector2 crown[] = {{60, 58}, {62, 22}, {78, 42}, {96, 16}, {114, 42}, {130, 22}, {132, 58}};
            p.Polygon(crown);
            p.SetColor(color);
            p.FillPreserve();
            Outline(p, art::palette::kGoldDark, 3);
            p.Circle(96, 46, 5);
            p.SetColor(Hex(0xFF3B5E));
            p.Fill();
            return;
        }
        case Extra::Headband:
            p.Rectangle(50, 62, 92, 12);
            p.SetColor(color);
            p.Fill();
            return;
        case Extra::Beard:
            p.MoveTo(58, 100);
            p.CurveTo(60, 150, 132, 150, 134, 100);
            p.CurveTo(120, 118, 72, 118, 58, 100);
            p.SetColor(color);
            p.Fill();
            // The beard has just covered the smile drawn by Face, so a light mouth goes on top of
            // it.
            p.Arc(96, 108, 10, 0.15f * kPi, 0.85f * kPi);
            Outline(p, Hex(0xFFFFFF, 0.8f), 3);
            return;
        default:
            return;
    }
}

void Avatar(int i) {
    const AvatarLook look = kAvatars[i];
    AddSprite("profile/avatar_" + std::to_string(i), kAvatarSize, kAvatarSize, [look](Painter& p) {
        p.Circle(kC, kC, 94);
        p.SetLinearGradient(0, 0, 0, kAvatarSize, {{0, Hex(look.back0)}, {1, Hex(look.back1)}});
        p.Fill();
        // The clip keeps everything after the background inside the disc and trims the shirt
        // ellipse into shoulders. The circle is added again because Fill used up the first path.
        p.Save();
        p.Circle(kC, kC, 94);
        p.Clip();
        p.Ellipse(96, 196, 70, 56);
        p.SetColor(Hex(look.shirt));
        p.Fill();
        // Long hair goes down before the head, which then covers its middle; the other styles are
        // painted after the head and may overlap the forehead.
        if (look.hair == Hair::Long) HairShape(p, look.hair, Hex(look.hairColor));
        Ears(p, look.extra, Hex(look.extraColor));
        if (look.extra == Extra::Antenna)
            p.RoundedRect(54, 44, 84, 84, 20);
        else
            p.Circle(96, 86, 44);
        p.SetColor(Hex(look.skin));
        p.Fill();
        if (look.hair != Hair::Long) HairShape(p, look.hair, Hex(look.hairColor));
        Face(p, look);
        Accessory(p, look.extra, Hex(look.extraColor));
        p.Restore();
    });
}

struct FrameLook {
    unsigned outer, inner;
    int studs;        // little gems around the ring
    bool star;        // a star on top
    bool leaves;      // laurel leaves at the sides
    unsigned accent;
};

constexpr FrameLook kFrames[kProfileFrameCount] = {
    {0xC7D0E0, 0x7D889E, 0, false, false, 0},
    {0xFFC02E, 0xC98512, 0, false, false, 0},
    {0xE08A4A, 0x8E4F20, 8, false, false, 0xFFE0B0},
    {0x4FE08A, 0x138A4A, 0, false, true, 0x2ECC71},
    {0xFF5A6E, 0xA8102A, 12, false, false, 0xFFFFFF},
    {0x5AB0FF, 0x1D4FC0, 0, true, false, 0xFFE27A},
    {0xC08BFF, 0x6A2EC0, 6, true, false, 0xFF8AF0},
    {0xFFE27A, 0xFF7A1C, 16, true, true, 0xFF3B3B},
};

void Frame(int i) {
    const FrameLook look = kFrames[i];
    AddSprite("profile/frame_" + std::to_string(i), 224, 224, [look](Painter& p) {
        constexpr float c = 112;
        // Leaves go under the ring, which hides their inner ends: they span radius 90 to 118, and
        // the ring reaches 106.
        if (look.leaves) {
            for (float side : {-1.0f, 1.0f}) {
                for (int k = 0; k < 5; ++k) {
                    // The cosine is negative from 0.6 pi to pi, so side = 1 is the left branch. k
                    // = 4 gives (8, 112), level with the centre; smaller k lies nearer the bottom.
                    const float a = kPi * (0.6f + k * 0.1f);
                    p.Save();
                    p.Translate(c + side * 104 * std::cos(a), c + 104 * std::sin(a));
                    p.Rotate(side * (a + kPi / 2));
                    p.Ellipse(0, 0, 7, 14);
                    p.SetColor(Hex(look.accent));
                    p.Fill();
                    p.Restore();
                }
            }
        }
        // Even-odd filling of two nested circles paints only the band between radius 88 and 106.
        // Switching it off afterwards restores normal filling for later shapes.
        p.SetEvenOddFill(true);
        p.Circle(c, c, 106);
        p.Circle(c, c, 88);
        p.SetLinearGradient(0, 0, 0, 224, {{0, Hex(look.outer)}, {1, Hex(look.inner)}});
        p.Fill();
        p.SetEvenOddFill(false);
        p.Circle(c, c, 97);
        Outline(p, Color(1, 1, 1, 0.45f), 3);
        for (int k = 0; k < look.studs; ++k) {
            // With 0 studs the loop body does not run, so this never divides by zero. With 8 studs
            // the step is 45 degrees.
            const float a = 2 * kPi * k / look.studs;
            p.Circle(c + 97 * std::cos(a), c + 97 * std::sin(a), 6);
            p.SetColor(Hex(look.accent));
            p.Fill();
        }
        if (look.star) {
            // Comes after the studs because it can share a spot with one: of 16 studs, k = 12
            // falls at (112, 15), under the star.
            p.Star(c, 17, 16, 7, 5, -kPi / 2);
            p.SetColor(Hex(look.accent));
            p.FillPreserve();
            Outline(p, Hex(0x5A3A10, 0.6f), 2);
        }
    });
}

void Tabs() {
    // A tab with a slanted right edge; the editor mirrors it for the frame tab.
    const auto tab = [](unsigned top, unsigned bottom, unsigned edge) {
        // Copies the three colours, because the returned painter outlives this call and references
        // to the parameters would dangle.
        return [=](Painter& p) {
            p.MoveTo(12, 96);
            p.LineTo(12, 26);
            p.CurveTo(12, 14, 20, 8, 32, 8);
            p.LineTo(212, 8);
            p.LineTo(244, 96);
            p.ClosePath();
            p.SetLinearGradient(0, 8, 0, 96, {{0, Hex(top)}, {1, Hex(bottom)}});
            p.FillPreserve();
            Outline(p, Hex(edge), 3);
        };
    };
    AddSprite("profile/tab_on", 256, 100, tab(0xFFD74A, 0xFF9F1C, 0xC7701A));
    AddSprite("profile/tab_off", 256, 100, tab(0x4A5890, 0x2C3766, 0x5A6CA8));
}

void Marks() {
    AddSprite("profile/selected", 200, 200, [](Painter& p) {
        p.RoundedRect(6, 6, 188, 188, 30);
        Outline(p, Hex(0x3DCC6B), 10);
        p.Circle(166, 34, 22);
        p.SetColor(Hex(0x3DCC6B));
        p.Fill();
        p.MoveTo(155, 34);
        p.LineTo(164, 43);
        p.LineTo(178, 26);
        Outline(p, Color::white(), 6);
    });
    AddSprite("profile/cell", 200, 200, [](Painter& p) {
        p.RoundedRect(4, 4, 192, 192, 30);
        p.SetLinearGradient(0, 0, 0, 200, {{0, Hex(0x3A4880)}, {1, Hex(0x232C55)}});
        p.FillPreserve();
        Outline(p, Hex(0x5A6CA8), 3);
    });
    AddSprite("profile/edit", 128, 128, [](Painter& p) {
        p.Save();
        // The pencil is drawn upright around the origin and turned 45 degrees about the canvas
        // centre, so its tip at (0, 52) ends up near (27, 101), at the lower left.
        p.Translate(64, 64);
        p.Rotate(kPi / 4);
        p.RoundedRect(-14, -48, 28, 76, 5);
        p.SetColor(Hex(0xFFC02E));
        p.FillPreserve();
        Outline(p, Hex(0x9A5F0A), 3);
        p.Rectangle(-14, -48, 28, 14);
        p.SetColor(Hex(0xFF7A9A));
        p.Fill();
        const engine::Vector2 tip[] = {{-14, 28}, {14, 28}, {0, 52}};
        p.Polygon(tip);
        p.SetColor(Hex(0xFFE0B0));
        p.Fill();
        p.Restore();
    });
    AddSprite("profile/face_icon", 96, 96, [](Painter& p) {
        p.Circle(48, 40, 20);
        p.SetColor(Color::white());
        p.Fill();
        p.Ellipse(48, 92, 34, 28);
        p.Fill();
    });
    AddSprite("profile/ring_icon", 96, 96, [](Painter& p) {
        p.Circle(48, 48, 34);
        Outline(p, Color::white(), 12);
        p.Star(48, 14, 12, 5, 5, -kPi / 2);
        p.SetColor(Hex(0xFFE27A));
        p.Fill();
    });
}

void Heart() {
    AddSprite("life/heart", 256, 256, [](Painter& p) {
        const auto shape = [](Painter& q) {
            // Runs from the bottom tip up the left side to the notch at (128, 72) and down the
            // right. The halves mirror each other: x pairs with 256 - x, as 40 does with 216.
            q.MoveTo(128, 226);
            q.CurveTo(20, 150, 10, 90, 40, 56);
            q.CurveTo(70, 22, 116, 34, 128, 72);
            q.CurveTo(140, 34, 186, 22, 216, 56);
            q.CurveTo(246, 90, 236, 150, 128, 226);
            q.ClosePath();
        };
        shape(p);
        p.SetLinearGradient(0, 30, 0, 226, {{0, Hex(0xFF6F7F)}, {1, Hex(0xD81E3A)}});
        p.FillPreserve();
        Outline(p, Hex(0x8A0F22), 6);
        p.Ellipse(76, 74, 18, 11);
        p.SetColor(Color(1, 1, 1, 0.55f));
        p.Fill();
    });
}

}  // namespace

void RegisterProfileArt() {
    // One name stands for the whole set: avatar_0 is registered first, and if it is present none
    // of the groups below run.
    if (engine::SpriteRegistry::Has("profile/avatar_0")) return;
    for (int i = 0; i < kProfileAvatarCount; ++i) Avatar(i);
    for (int i = 0; i < kProfileFrameCount; ++i) Frame(i);
    Tabs();
    Marks();
    Heart();
}

}  // namespace content
