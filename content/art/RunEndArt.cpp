// The revive and game-over screens' own pictures: the wave strip's badges (current, passed,
// to come), the burst behind the title and the glyphs of the restart, share and community
// buttons.
#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/GameplayArt.h"
#include "platform/engine/render/Texture.h"

namespace content {

using engine::Color;
using engine::LineCap;
using engine::LineJoin;
using engine::Painter;
using art::palette::Hex;

namespace {

// Side length of the badges and glyphs here; their shapes use fixed coordinates around the centre
// 64, so changing this number alone would not scale them.
constexpr int kBadge = 128;

// A round badge with a lighter rim and a soft shadow, in two gradient colours.
void Badge(const std::string& name, Color top, Color bottom, Color rim) {
    // The colours are captured by value, so the painter does not depend on this function's
    // parameters. The rim is not a stroke but a disc of radius 58 under one of radius 50, which
    // leaves a ring 8 pixels wide.
    art::AddSprite(name, kBadge, kBadge, [=](Painter& p) {
        p.Circle(64, 68, 58);
        p.SetColor(art::palette::kShadow);
        p.Fill();
        p.Circle(64, 62, 58);
        p.SetColor(rim);
        p.Fill();
        p.Circle(64, 62, 50);
        p.SetLinearGradient(0, 12, 0, 112, {{0, top}, {1, bottom}});
        p.Fill();
        p.Ellipse(64, 36, 32, 12);
        p.SetColor(Color(1, 1, 1, 0.25f));
        p.Fill();
    });
}

// Strokes the current path with round ends and corners, and uses it up. Callers build the open
// path first and add filled parts afterwards.
void Round(Painter& p, float width) {
    p.SetLineWidth(width);
    p.SetLineCap(LineCap::Round);
    p.SetLineJoin(LineJoin::Round);
    p.Stroke();
}

// The shape is copied into the lambda because the parameter is a reference to a temporary made at
// the call, which is gone once the statement ends.
void Glyph(const std::string& name, const art::Draw& shape) {
    art::AddSprite(name, kBadge, kBadge, [shape](Painter& p) { art::WhiteGlyph(p, shape); });
}

}  // namespace

void RegisterRunEndArt() {
    // This name is the first one registered below and stands for the whole set; later calls stop
    // here.
    if (engine::SpriteRegistry::Has("runend/slot_current")) return;
    Badge("runend/slot_current", Hex(0xFFE066), Hex(0xFFA91F), Hex(0xFFF4C2));
    Badge("runend/slot_passed", Hex(0x7BE685), Hex(0x32A947), Hex(0xCFF7D3));
    Badge("runend/slot_tocome", Hex(0x4A5B8F), Hex(0x2B3660), Hex(0x6F80B5));
    art::AddSprite("runend/burst", 256, 256, [](Painter& p) {
        for (int i = 0; i < 12; ++i) {
            // Rays start 30 degrees apart and are about 12.9 degrees wide, so i = 1 runs from 30
            // to 42.9 degrees and a gap of about 17 follows.
            const float a0 = static_cast<float>(i) * engine::kPi / 6.0f, a1 = a0 + engine::kPi / 14.0f;
            p.MoveTo(128, 128);
            p.LineTo(128 + 128 * std::cos(a0), 128 + 128 * std::sin(a0));
            p.LineTo(128 + 128 * std::cos(a1), 128 + 128 * std::sin(a1));
            p.ClosePath();
        }
        // The twelve wedges are filled as one path, and the gradient fades to zero alpha at radius
        // 128, so the rays vanish before the sprite's edge could cut them.
        p.SetRadialGradient(128, 128, 10, 128, 128, 128, {{0, Color(1, 1, 1, 0.9f)}, {1, Color(1, 1, 1, 0)}});
        p.Fill();
    });
    Glyph("icon/restart", [](Painter& p) {
        // The arc sweeps from -63 to 261 degrees and leaves a gap of 36 degrees. It starts near
        // (80, 34), and the triangle below is placed over that point as the arrow head.
        p.Arc(64, 66, 36, -engine::kPi * 0.35f, engine::kPi * 1.45f);
        Round(p, 14);
        const engine::Vector2 head[] = {{78, 12}, {104, 40}, {70, 48}};
        p.Polygon(head);
        p.Fill();
    });
    Glyph("icon/share", [](Painter& p) {
        p.MoveTo(40, 64);
        p.LineTo(90, 34);
        p.MoveTo(40, 64);
        p.LineTo(90, 94);
        Round(p, 10);
        // The discs are filled after the lines and cover their ends, which lie within 3 pixels of
        // the disc centres.
        p.Circle(38, 64, 17);
        p.Fill();
        p.Circle(92, 32, 17);
        p.Fill();
        p.Circle(92, 96, 17);
        p.Fill();
    });
    Glyph("icon/community", [](Painter& p) {
        p.RoundedRect(14, 22, 100, 70, 26);
        p.Fill();
        // The tail starts at y = 84, 8 pixels above the bubble's lower edge at 92, so no seam
        // shows between them.
        const engine::Vector2 tail[] = {{36, 84}, {58, 84}, {30, 110}};
        p.Polygon(tail);
        p.Fill();
        p.Save();
        // DestOut takes away what is already painted, so the two dots become holes that show the
        // background. Save and Restore keep this operator from reaching later drawing.
        p.SetOperator(engine::PaintOp::DestOut);
        p.Circle(44, 57, 9);
        p.Circle(84, 57, 9);
        p.Fill();
        p.Restore();
    });
    Glyph("icon/skip", [](Painter& p) {
        const engine::Vector2 a[] = {{22, 30}, {62, 64}, {22, 98}};
        // The second arrow is the first one moved 38 pixels right; its tip at x = 100 meets the
        // bar that starts there.
        const engine::Vector2 b[] = {{60, 30}, {100, 64}, {60, 98}};
        p.Polygon(a);
        p.Fill();
        p.Polygon(b);
        p.Fill();
        p.RoundedRect(100, 30, 12, 68, 5);
        p.Fill();
    });
}

}  // namespace content
