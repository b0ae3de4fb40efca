// Icons on a 128 px canvas. Glyph icons are white (they sit on coloured buttons and can be
// tinted); the reward icons (apple, star, trophy, gift, lock, ad) carry their own colours.
#include <cmath>
#include <span>

#include "content/art/ArtKit.h"

namespace content::art {

using engine::Color;
using engine::kPi;
using engine::LineCap;
using engine::LineJoin;
using engine::Painter;
using palette::Hex;

namespace {

constexpr int kSize = 128;

// Registers a drawing that goes through WhiteGlyph, so the shapes passed in set no colours of
// their own. The lambda holds a copy of shape, since the reference parameter need not outlive this
// call.
void Glyph(const std::string& name, const Draw& shape) {
    AddSprite(name, kSize, kSize, [shape](Painter& p) { WhiteGlyph(p, shape); });
}

// Adds a separate segment without stroking it, so several lines can share one StrokeRound call, as
// the two bars of the close icon do.
void Line(Painter& p, float x0, float y0, float x1, float y1) {
    p.MoveTo(x0, y0);
    p.LineTo(x1, y1);
}

void StrokeRound(Painter& p, float width) {
    p.SetLineWidth(width);
    p.SetLineCap(LineCap::Round);
    p.SetLineJoin(LineJoin::Round);
    p.Stroke();
}

// A filled polygon with corners rounded by a stroke of width.
void RoundedPolygon(Painter& p, std::span<const engine::Vector2> points, float width) {
    // The stroke is centred on the edge, so the shape grows by half of width on each side: the
    // play triangle's tip at x 100 with width 14 ends at 107. StrokePreserve keeps the path for
    // the fill that follows.
    p.Polygon(points);
    p.SetLineJoin(LineJoin::Round);
    p.SetLineWidth(width);
    p.StrokePreserve();
    p.Fill();
}

// Erases the shapes that add paths, making holes in what is drawn.
void Punch(Painter& p, const Draw& shapes) {
    // DestOut removes what is already on the canvas under the filled shape, so a call must come
    // after the parts it cuts, and the colour must be opaque for a full hole. Save and Restore
    // keep the operator from reaching later drawing.
    p.Save();
    p.SetOperator(engine::PaintOp::DestOut);
    shapes(p);
    p.Fill();
    p.Restore();
}

void Speaker(Painter& p) {
    const engine::Vector2 body[] = {{20, 50}, {40, 50}, {64, 28}, {64, 100}, {40, 78}, {20, 78}};
    RoundedPolygon(p, body, 6);
}

// Needs a current path and uses it up. The gradient is laid between y0 and y1, so they should be
// the shape's top and bottom; the trophy's cup, stem and base each pass their own range and each
// shade from light to dark.
void GoldFill(Painter& p, float y0, float y1) {
    p.SetLinearGradient(0, y0, 0, y1, {{0, palette::kGoldLight}, {0.6f, palette::kGold}, {1, palette::kGoldDark}});
    p.FillPreserve();
    p.SetColor(Hex(0x9A5F0A, 0.8f));
    p.SetLineWidth(4);
    p.SetLineJoin(LineJoin::Round);
    p.Stroke();
}

void RegisterGlyphs() {
    Glyph("icon/settings", [](Painter& p) {
        p.Save();
        p.Translate(64, 64);
        // Each tooth has its own Save and Restore, so the rotations do not add up. Teeth span
        // radius 26 to 52 and the disc of radius 36 covers their inner ends. The hole is cut after
        // the outer Restore, hence its centre at 64, 64 and not 0, 0.
        for (int i = 0; i < 8; ++i) {
            p.Save();
            p.Rotate(i * kPi / 4);
            p.RoundedRect(-11, -52, 22, 26, 5);
            p.Fill();
            p.Restore();
        }
        p.Circle(0, 0, 36);
        p.Fill();
        p.Restore();
        Punch(p, [](Painter& q) { q.Circle(64, 64, 15); });
    });
    Glyph("icon/close", [](Painter& p) {
        Line(p, 36, 36, 92, 92);
        Line(p, 92, 36, 36, 92);
        StrokeRound(p, 18);
    });
    Glyph("icon/play", [](Painter& p) {
        const engine::Vector2 tri[] = {{46, 30}, {100, 64}, {46, 98}};
        RoundedPolygon(p, tri, 14);
    });
    Glyph("icon/home", [](Painter& p) {
        p.MoveTo(16, 64);
        p.LineTo(64, 22);
        p.LineTo(112, 64);
        StrokeRound(p, 14);
        p.RoundedRect(32, 58, 64, 50, 6);
        p.Fill();
        Punch(p, [](Painter& q) { q.RoundedRect(54, 76, 20, 32, 4); });
    });
    Glyph("icon/back", [](Painter& p) {
        p.MoveTo(66, 30);
        p.LineTo(32, 64);
        p.LineTo(66, 98);
        Line(p, 34, 64, 98, 64);
        StrokeRound(p, 18);
    });
    Glyph("icon/sound_on", [](Painter& p) {
        Speaker(p);
        p.NewPath();
        p.Arc(66, 64, 22, -kPi / 4, kPi / 4);
        StrokeRound(p, 9);
        p.Arc(66, 64, 40, -kPi / 4, kPi / 4);
        StrokeRound(p, 9);
    });
    Glyph("icon/sound_off", [](Painter& p) {
        Speaker(p);
        Line(p, 80, 50, 108, 78);
        Line(p, 108, 50, 80, 78);
        StrokeRound(p, 10);
    });
    Glyph("icon/music", [](Painter& p) {
        p.Ellipse(42, 94, 16, 12);
        p.Fill();
        p.Ellipse(92, 82, 16, 12);
        p.Fill();
        p.Rectangle(50, 36, 9, 58);
        p.Fill();
        p.Rectangle(100, 24, 9, 58);
        p.Fill();
        const engine::Vector2 beam[] = {{50, 30}, {109, 16}, {109, 34}, {50, 48}};
        p.Polygon(beam);
        p.Fill();
    });
    Glyph("icon/vibrate", [](Painter& p) {
        p.RoundedRect(44, 20, 40, 88, 9);
        p.Fill();
        Punch(p, [](Painter& q) { q.RoundedRect(50, 30, 28, 62, 3); });
        for (float side : {-1.0f, 1.0f}) {
            // side mirrors the zigzag about the middle: it runs between x 98 and 106 on the right,
            // and between 30 and 22 on the left.
            float x = 64 + side * 34, out = 64 + side * 42;
            p.MoveTo(x, 38);
            p.LineTo(out, 50);
            p.LineTo(x, 64);
            p.LineTo(out, 78);
            p.LineTo(x, 90);
            StrokeRound(p, 6);
        }
    });
    Glyph("icon/knife", [](Painter& p) { KnifeGlyph(p, 64, 64, 112, kPi / 4); });
    Glyph("icon/challenge", [](Painter& p) {
        KnifeGlyph(p, 64, 64, 104, kPi / 4);
        KnifeGlyph(p, 64, 64, 104, -kPi / 4);
    });
    Glyph("icon/tasks", [](Painter& p) {
        p.RoundedRect(28, 20, 72, 92, 12);
        p.SetLineWidth(9);
        p.Stroke();
        p.RoundedRect(48, 12, 32, 16, 6);
        p.Fill();
        for (float y : {50.0f, 70.0f, 90.0f}) {
            p.Circle(46, y, 5);
            p.Fill();
            Line(p, 60, y, 84, y);
            StrokeRound(p, 8);
        }
    });
    Glyph("icon/shop", [](Painter& p) {
        p.Arc(64, 50, 20, kPi, 2 * kPi);
        StrokeRound(p, 9);
        const engine::Vector2 bag[] = {{26, 46}, {102, 46}, {108, 110}, {20, 110}};
        RoundedPolygon(p, bag, 8);
        Punch(p, [](Painter& q) {
            q.Circle(48, 62, 5);
            q.Circle(80, 62, 5);
        });
    });
}

void RegisterColouredIcons() {
    AddSprite("icon/apple", kSize, kSize, [](Painter& p) { DrawApple(p, 64, 70, 112); });
    AddSprite("icon/star", kSize, kSize, [](Painter& p) {
        // The shadow is the same star, 2 px larger and moved down by 4 px; Save and Restore keep
        // that shift off the gold star.
        p.Save();
        p.Translate(0, 4);
        p.Star(64, 66, 58, 26, 5);
        p.SetColor(palette::kShadow);
        p.Fill();
        p.Restore();
        p.Star(64, 66, 56, 25, 5);
        GoldFill(p, 10, 118);
        p.Star(58, 56, 20, 9, 5);
        p.SetColor(Color(1, 1, 1, 0.35f));
        p.Fill();
    });
    AddSprite("icon/trophy", kSize, kSize, [](Painter& p) {
        p.SetColor(palette::kGoldDark);
        p.Arc(34, 44, 16, kPi / 2, 3 * kPi / 2);
        StrokeRound(p, 8);
        p.Arc(94, 44, 16, -kPi / 2, kPi / 2);
        StrokeRound(p, 8);
        p.MoveTo(30, 20);
        p.LineTo(98, 20);
        p.CurveTo(98, 60, 84, 80, 64, 82);
        p.CurveTo(44, 80, 30, 60, 30, 20);
        p.ClosePath();
        GoldFill(p, 20, 82);
        p.Rectangle(56, 80, 16, 16);
        GoldFill(p, 80, 96);
        p.RoundedRect(36, 94, 56, 18, 5);
        GoldFill(p, 94, 112);
        p.RoundedRect(42, 26, 10, 34, 5);
        p.SetColor(Color(1, 1, 1, 0.4f));
        p.Fill();
    });
    AddSprite("icon/gift", kSize, kSize, [](Painter& p) {
        const Color red = Hex(0xF0443B), redDark = Hex(0xB92A28);
        // The bow goes first so that the lid covers its lower part, while the ribbon and the knot
        // come after box and lid to lie on top.
        p.SetColor(palette::kGold);
        p.Ellipse(46, 34, 20, 12);
        p.Ellipse(82, 34, 20, 12);
        p.SetLineWidth(8);
        p.Stroke();
        p.RoundedRect(24, 56, 80, 56, 8);
        p.SetColor(red);
        p.Fill();
        p.RoundedRect(16, 40, 96, 24, 8);
        p.SetColor(redDark);
        p.Fill();
        p.Rectangle(56, 40, 16, 72);
        p.SetColor(palette::kGold);
        p.Fill();
        p.Circle(64, 38, 9);
        p.Fill();
    });
    AddSprite("icon/lock", kSize, kSize, [](Painter& p) {
        // The arc ends at the top of the right leg, which LineTo extends. The left leg is a second
        // subpath that meets the arc's start at 40, 54. Both legs stop at y 62, below the body's
        // top at 56, so the body hides their ends.
        p.Arc(64, 54, 24, kPi, 2 * kPi);
        p.LineTo(88, 62);
        p.MoveTo(40, 62);
        p.LineTo(40, 54);
        p.SetColor(Hex(0xA7B0C2));
        StrokeRound(p, 12);
        p.RoundedRect(26, 56, 76, 58, 12);
        GoldFill(p, 56, 114);
        p.Circle(64, 80, 9);
        p.Rectangle(60, 82, 8, 18);
        p.SetColor(Hex(0x6B4A10));
        p.Fill();
    });
    AddSprite("icon/ad", kSize, kSize, [](Painter& p) {
        p.RoundedRect(12, 26, 104, 76, 18);
        p.SetLinearGradient(0, 26, 0, 102, {{0, Hex(0xFFA24A)}, {1, Hex(0xF06A1E)}});
        p.FillPreserve();
        p.SetColor(Hex(0x9A3E0E, 0.8f));
        p.SetLineWidth(4);
        p.Stroke();
        const engine::Vector2 tri[] = {{52, 44}, {84, 64}, {52, 84}};
        p.SetColor(Color::white());
        RoundedPolygon(p, tri, 8);
    });
}

}  // namespace

// Makes no check of its own for sprites that are registered already, so how often it runs is up to
// the caller.
void RegisterIconArt() {
    RegisterGlyphs();
    RegisterColouredIcons();
}

}  // namespace content::art
