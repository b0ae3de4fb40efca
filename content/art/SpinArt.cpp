/*
 * Paints the layers of a spin wheel as separate sprites, so that the disc can turn under parts
 * that stand still. RegisterSpinArt runs the four painters once. Disc and Rim share the size kDisc
 * and the same centre, so drawn at one position and scale they line up. The number and angle of
 * the slices follow from kSpinSlots, and code that picks a slot has to count the same way as Disc
 * does.
 */
#include "content/art/SpinArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "platform/engine/render/Texture.h"

namespace content {

using art::AddSprite;
using art::palette::Hex;
using engine::Color;
using engine::kPi;
using engine::Painter;

namespace {

constexpr int kDisc = 512;

// Slice i is centred i * 45 degrees clockwise from the top, as the wheel's slots are.
void Disc() {
    AddSprite("spin/wheel", kDisc, kDisc, [](Painter& p) {
        const Color light[] = {Hex(0xFF5A5F), Hex(0xFFC02E), Hex(0x3DCC6B), Hex(0x3FA7FF)};
        const Color dark[] = {Hex(0xD93A45), Hex(0xE89E14), Hex(0x25A854), Hex(0x2686DD)};
        // The radius stays 2 pixels short of the sprite's edge, which leaves room for smooth
        // edges.
        constexpr float c = kDisc / 2.0f, r = c - 2;
        const float step = 2 * kPi / kSpinSlots;
        for (int i = 0; i < kSpinSlots; ++i) {
            // Subtracting a quarter turn puts slice 0 at the top. With eight slots it spans -112.5
            // to -67.5 degrees, and slice 2 is centred at 0 degrees, on the right.
            const float mid = -kPi / 2 + step * i;
            p.MoveTo(c, c);
            p.Arc(c, c, r, mid - step / 2, mid + step / 2);
            p.ClosePath();
            // The four colours repeat, so opposite slices match. Neighbours differ all the way
            // round because 8 is a multiple of 4; with 9 slots the last slice would have the same
            // colour as the first.
            p.SetRadialGradient(c, c, 20, c, c, r, {{0, light[i % 4]}, {1, dark[i % 4]}});
            p.Fill();
        }
        // White spokes between the slices.
        p.SetColor(Color(1, 1, 1, 0.9f));
        p.SetLineWidth(5);
        for (int i = 0; i < kSpinSlots; ++i) {
            // The half step moves the spoke from the middle of a slice to its border. The spokes
            // have their own loop after the slices, or the next slice would paint over half of
            // each line.
            const float a = -kPi / 2 + step * (i + 0.5f);
            p.MoveTo(c, c);
            p.LineTo(c + r * std::cos(a), c + r * std::sin(a));
            p.Stroke();
        }
    });
}

void Rim() {
    AddSprite("spin/rim", kDisc, kDisc, [](Painter& p) {
        constexpr float c = kDisc / 2.0f;
        p.Circle(c, c, c - 4);
        p.Circle(c, c, c - 40);
        // With the even-odd rule the inner circle becomes a hole, so the fill is a ring between
        // radius 216 and 252 and the wheel stays visible inside it. The rule is put back after the
        // fill.
        p.SetEvenOddFill(true);
        p.SetLinearGradient(0, 0, 0, kDisc, {{0, Hex(0xA66BFF)}, {1, Hex(0x5B2DB8)}});
        p.Fill();
        p.SetEvenOddFill(false);
        p.Circle(c, c, c - 4);
        p.SetColor(Hex(0x3A1A80));
        p.SetLineWidth(6);
        p.Stroke();
        for (int i = 0; i < 16; ++i) {
            const float a = 2 * kPi * i / 16;
            // Sixteen bulbs, 22.5 degrees apart, sit at radius 234, the exact middle of the ring,
            // in two alternating colours.
            const float x = c + (c - 22) * std::cos(a), y = c + (c - 22) * std::sin(a);
            p.Circle(x, y, 9);
            p.SetColor(i % 2 ? Hex(0xFFF6C8) : art::palette::kGoldLight);
            p.Fill();
        }
    });
}

void Hub() {
    AddSprite("spin/hub", 160, 160, [](Painter& p) {
        p.Circle(80, 80, 74);
        p.SetRadialGradient(60, 56, 8, 80, 80, 74, {{0, art::palette::kGoldLight}, {1, art::palette::kGoldDark}});
        p.FillPreserve();
        p.SetColor(Color::white());
        p.SetLineWidth(8);
        p.Stroke();
        // The star is painted after the rim has been stroked, since the disc's path is used up by
        // then.
        p.Star(80, 80, 38, 17, 5, -kPi / 2);
        p.SetColor(Color::white());
        p.Fill();
    });
}

void Pointer() {
    AddSprite("spin/pointer", 128, 160, [](Painter& p) {
        // The triangle points down, with its tip at (64, 150).
        const engine::Vector2 shape[] = {{14, 18}, {114, 18}, {64, 150}};
        p.Polygon(shape);
        p.SetLinearGradient(0, 0, 0, 160, {{0, Hex(0xFF7A66)}, {1, Hex(0xB51F1A)}});
        p.FillPreserve();
        p.SetColor(Color::white());
        p.SetLineWidth(8);
        // Round joins keep the outline's sharp tip short: it reaches 4 pixels past the point, to y
        // = 154, and stays inside the 160 pixel sprite.
        p.SetLineJoin(engine::LineJoin::Round);
        p.Stroke();
        p.Circle(64, 46, 14);
        p.SetColor(Color::white());
        p.Fill();
    });
}

}  // namespace

void RegisterSpinArt() {
    // Disc registers this name first, so finding it means the set is already there.
    if (engine::SpriteRegistry::Has("spin/wheel")) return;
    Disc();
    Rim();
    Hub();
    Pointer();
}

}  // namespace content
