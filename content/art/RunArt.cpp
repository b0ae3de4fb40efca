/*
 * Draws the run screen's vector sprites in code and registers them by name. RegisterRunArt hands a
 * paint function and a pixel size to art::AddSprite, and the shapes that take extra arguments,
 * Circle and MapBoard, are wrapped in lambdas that fix their colours. The functions paint from
 * back to front, so the order of the calls is the order of the layers. Fill and Stroke use up the
 * current path while FillPreserve keeps it, which is how one shape gets both a filling and an
 * outline. Coordinates are pixels of the sprite with y growing downwards, so they must change
 * together with the size given at registration.
 */
#include "content/art/RunArt.h"

#include <cmath>
#include <string>

#include "content/art/ArtKit.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"

namespace content {

using engine::Color;
using engine::kPi;
using engine::Painter;
using art::palette::Hex;

namespace {

// Strokes whatever path is current, so the caller has to fill with FillPreserve first; after a
// plain Fill no outline would be left to draw.
void Outline(Painter& p, float width) {
    p.SetColor(art::palette::kOutline);
    p.SetLineWidth(width);
    p.Stroke();
}

// Yellow and black stripes between two dark rims.
void WarningBar(Painter& p) {
    p.Rectangle(0, 0, 512, 64);
    p.SetColor(Hex(0xFFC02E));
    p.Fill();
    p.SetColor(Hex(0x1E2233));
    // Stripes lean to the right and repeat every 64 pixels: x = 0 covers 0 to 32 on the bottom
    // edge and 32 to 64 on the top edge. The width of 512 is eight whole periods, so the pattern
    // also meets itself at the left and right ends.
    for (float x = -64; x < 576; x += 64) {
        p.MoveTo(x, 64);
        p.LineTo(x + 32, 64);
        p.LineTo(x + 64, 0);
        p.LineTo(x + 32, 0);
        p.ClosePath();
        p.Fill();
    }
    // The rims come after the stripes to cut off their ends, and they reuse the dark colour still
    // set from the loop.
    p.Rectangle(0, 0, 512, 6);
    p.Rectangle(0, 58, 512, 6);
    p.Fill();
}

// A red badge with two crossed knives.
void Emblem(Painter& p) {
    // The shadow is the same disc moved 6 pixels down, so it shows just as a crescent under the
    // badge. Its lowest point is 134 + 112 = 246, inside the 256 pixel sprite.
    p.Circle(128, 134, 112);
    p.SetColor(Color(0, 0, 0, 0.3f));
    p.Fill();
    p.Circle(128, 128, 112);
    p.SetRadialGradient(100, 90, 10, 128, 128, 112, {{0, Hex(0xFF6A5A)}, {1, Hex(0xB51F1A)}});
    p.FillPreserve();
    p.SetColor(Hex(0xFFE27A));
    p.SetLineWidth(10);
    p.Stroke();
    p.SetColor(Color::white());
    art::KnifeGlyph(p, 128, 128, 170, kPi / 4);
    art::KnifeGlyph(p, 128, 128, 170, -kPi / 4);
}

// A rubber-stamp frame: a red double outline on a faint red wash.
void Stamp(Painter& p) {
    p.RoundedRect(8, 8, 496, 176, 26);
    p.SetColor(Hex(0xE2554F, 0.12f));
    p.FillPreserve();
    p.SetColor(Hex(0xE2554F));
    p.SetLineWidth(10);
    p.Stroke();
    // The second frame keeps the red set above. The outer line is 10 wide around x = 8 and ends at
    // 13, the inner one is 4 wide around x = 24 and starts at 22, which leaves a gap of 9 pixels.
    p.RoundedRect(24, 24, 464, 144, 16);
    p.SetLineWidth(4);
    p.Stroke();
}

// Power-up icons: a ghost, a blinking knife pair, a flaming knife.
void Ghost(Painter& p) {
    p.MoveTo(40, 150);
    p.CurveTo(40, 40, 140, 40, 140, 150);
    // The hem is four scallops drawn from right to left, 25 pixels each: the first runs from x =
    // 140 to 115, the last from 65 to 40, where the outline began. Another count needs another
    // width to close cleanly.
    for (int i = 0; i < 4; ++i) {
        const float x = 140 - i * 25.0f;
        p.CurveTo(x - 4, 168, x - 21, 168, x - 25, 150);
    }
    p.ClosePath();
    p.SetColor(Hex(0xE9FBFF));
    p.FillPreserve();
    Outline(p, 5);
    p.SetColor(Hex(0x1E2233));
    p.Ellipse(72, 98, 9, 13);
    p.Fill();
    p.Ellipse(108, 98, 9, 13);
    p.Fill();
}

// The left knife is painted at 45% alpha and the right one in full white, with the two tilted by
// opposite angles.
void Invisible(Painter& p) {
    p.SetColor(Color(1, 1, 1, 0.45f));
    art::KnifeGlyph(p, 70, 90, 130, -0.35f);
    p.SetColor(Color::white());
    art::KnifeGlyph(p, 110, 90, 130, 0.35f);
    p.SetColor(Hex(0x8FD3FF));
    p.SetLineWidth(6);
    // Two short arcs at the upper left, from -153 to -108 degrees. Each is stroked on its own so
    // that no line joins one to the next.
    for (float r : {70.0f, 82.0f}) {
        p.Arc(90, 90, r, -kPi * 0.85f, -kPi * 0.6f);
        p.Stroke();
    }
}

// The flame's outline starts and ends at its tip (90, 10), and the gradient spans the same 10 to
// 160 pixels as the shape. The white knife goes on last to stay in front.
void Destroyer(Painter& p) {
    p.MoveTo(90, 10);
    p.CurveTo(150, 60, 160, 110, 130, 160);
    p.CurveTo(120, 120, 105, 120, 100, 100);
    p.CurveTo(80, 130, 60, 130, 50, 160);
    p.CurveTo(20, 110, 40, 60, 90, 10);
    p.ClosePath();
    p.SetLinearGradient(0, 10, 0, 160, {{0, Hex(0xFFE45C)}, {1, Hex(0xFF3D00)}});
    p.Fill();
    p.SetColor(Color::white());
    art::KnifeGlyph(p, 90, 98, 120, 0);
}

// Shared disc for the badge, add and check sprites. It leaves the rim colour and a line width of 8
// set on the painter, so callers that draw a symbol on top set their own.
void Circle(Painter& p, Color fill, Color rim) {
    p.Circle(64, 68, 56);
    p.SetColor(Color(0, 0, 0, 0.28f));
    p.Fill();
    p.Circle(64, 64, 56);
    p.SetColor(fill);
    p.FillPreserve();
    p.SetColor(rim);
    p.SetLineWidth(8);
    p.Stroke();
}

// The wave map's pieces: the board of a wave to come, done, or with a boss; the path dot.
void MapBoard(Painter& p, Color centre, Color edge, bool boss) {
    p.Circle(80, 86, 70);
    p.SetColor(Color(0, 0, 0, 0.3f));
    p.Fill();
    p.Circle(80, 80, 70);
    p.SetRadialGradient(66, 62, 6, 80, 80, 70, {{0, centre}, {1, edge}});
    p.FillPreserve();
    // The boss flag changes the rim colour alone; the red face of a boss board comes from the two
    // gradient colours the caller passes.
    p.SetColor(boss ? Hex(0xE2554F) : Hex(0x5E3618));
    p.SetLineWidth(8);
    p.Stroke();
    p.SetColor(Color(0, 0, 0, 0.12f));
    p.SetLineWidth(3);
    for (float r : {24.0f, 44.0f}) {
        p.Circle(80, 80, r);
        p.Stroke();
    }
}

}  // namespace

void RegisterRunArt() {
    // The first sprite registered stands for the whole set, so a second call returns here without
    // painting again.
    if (engine::SpriteRegistry::Has("boss/warning")) return;
    art::AddSprite("boss/warning", 512, 64, WarningBar);
    art::AddSprite("boss/emblem", 256, 256, Emblem);
    art::AddSprite("boss/stamp", 512, 192, Stamp);
    art::AddSprite("power/ghost", 180, 180, Ghost);
    art::AddSprite("power/invisible", 180, 180, Invisible);
    art::AddSprite("power/destroyer", 180, 180, Destroyer);
    art::AddSprite("power/badge", 128, 128, [](Painter& p) { Circle(p, Hex(0xE2554F), Color::white()); });
    art::AddSprite("power/add", 128, 128, [](Painter& p) {
        Circle(p, Hex(0x5BCB45), Color::white());
        p.SetColor(Color::white());
        // Two bars of 68 by 20 pixels, both centred on (64, 64), go into one path and are filled
        // together as a plus sign.
        p.RoundedRect(54, 30, 20, 68, 8);
        p.RoundedRect(30, 54, 68, 20, 8);
        p.Fill();
    });
    art::AddSprite("map/board", 160, 160, [](Painter& p) { MapBoard(p, Hex(0xEDC08A), Hex(0xB97C40), false); });
    art::AddSprite("map/board_done", 160, 160, [](Painter& p) { MapBoard(p, Hex(0xA9F08A), Hex(0x3E9E2A), false); });
    art::AddSprite("map/board_boss", 160, 160, [](Painter& p) { MapBoard(p, Hex(0xFF9A8A), Hex(0xB51F1A), true); });
    art::AddSprite("map/check", 128, 128, [](Painter& p) {
        Circle(p, Hex(0x5BCB45), Color::white());
        p.SetColor(Color::white());
        p.SetLineWidth(14);
        p.MoveTo(36, 66);
        p.LineTo(56, 86);
        p.LineTo(94, 44);
        p.Stroke();
    });
}

}  // namespace content
