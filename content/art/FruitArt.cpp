// Fruit-mode sprites: seven fruits, the apple and the bomb, each whole and cut, juice stains,
// the plank and the tutorial hand.
#include "content/art/FruitArt.h"

#include <cmath>
#include <string>

#include "content/art/ArtKit.h"
#include "platform/engine/render/Texture.h"

namespace content {

using engine::Color;
using engine::kPi;
using engine::Painter;
using art::palette::Hex;

namespace {

// Draws the fruit-mode pictures in code and hands them to art::AddSprite under names starting with
// "fruit/". RegisterFruitArt runs one function per subject, and these pass drawing lambdas, mostly
// through Sprite, which sets a square canvas, a centre pivot and the scale. Ball, Face, Leaf,
// Shine and Outline are shared brushes that use up the current path, so a caller starts its next
// shape afresh. Canvas y grows downward: kC - 50 lies above the middle and an angle of -kPi / 2
// points up. Later shapes cover earlier ones, so drawing order is part of the picture.
constexpr int kSide = 128;
constexpr float kC = kSide / 2.0f;

// At the default scale the 128-pixel canvas is 128 / 200 = 0.64 units wide; a caller that passes
// 100 gets 1.28 units from the same canvas.
void Sprite(const std::string& name, const art::Draw& draw, int side = kSide, float ppu = kFruitPixelsPerUnit) {
    art::AddSprite(name, side, side, draw, {}, {0.5f, 0.5f}, ppu);
}

// Strokes the path already on the painter, so the caller must fill it with FillPreserve first;
// after a plain Fill there would be nothing left to trace.
void Outline(Painter& p, float width = 3) {
    p.SetColor(art::palette::kOutline);
    p.SetLineWidth(width);
    p.Stroke();
}

void Shine(Painter& p, float x, float y, float rx, float ry) {
    p.SetColor(Color(1, 1, 1, 0.45f));
    p.Ellipse(x, y, rx, ry);
    p.Fill();
}

// Draws in its own turned axes, with the base at (x, y) and the tip length pixels away along
// angle. Save and Restore keep that turn from moving the caller's later shapes.
void Leaf(Painter& p, float x, float y, float length, float angle, Color colour) {
    p.Save();
    p.Translate(x, y);
    p.Rotate(angle);
    p.MoveTo(0, 0);
    p.CurveTo(length * 0.3f, -length * 0.35f, length * 0.8f, -length * 0.3f, length, 0);
    p.CurveTo(length * 0.8f, length * 0.3f, length * 0.3f, length * 0.35f, 0, 0);
    p.SetColor(colour);
    p.Fill();
    p.Restore();
}

void Ball(Painter& p, float rx, float ry, Color light, Color mid, Color dark) {
    p.Ellipse(kC, kC + 4, rx, ry);
    // The light starts up and to the left, and the last stop lies past the edge so the rim stays
    // short of full dark: with rx 52 it is at 57.2.
    p.SetRadialGradient(kC - rx * 0.35f, kC - ry * 0.3f, 4, kC, kC + 4, std::max(rx, ry) * 1.1f,
                        {{0, light}, {0.55f, mid}, {1, dark}});
    p.FillPreserve();
    Outline(p);
}

// A cut face: rind, flesh and whatever the fruit shows inside.
void Face(Painter& p, float r, Color rind, Color flesh, Color core) {
    p.Circle(kC, kC, r);
    p.SetColor(rind);
    p.FillPreserve();
    Outline(p);
    // Discs are painted from the outside in, so what stays visible of the rind is a ring. With r
    // 54 the flesh ends at 45.4 and the core at 16.2.
    p.Circle(kC, kC, r * 0.84f);
    p.SetColor(flesh);
    p.Fill();
    p.Circle(kC, kC, r * 0.3f);
    p.SetColor(core);
    p.Fill();
}

void Orange() {
    Sprite("fruit/orange", [](Painter& p) {
        // Drawn before the ball, which then covers the leaf wherever the two meet.
        Leaf(p, kC + 2, kC - 50, 26, -0.5f, art::palette::kLeaf);
        Ball(p, 52, 52, Hex(0xFFD06A), Hex(0xFF9A1F), Hex(0xD8620A));
        p.Circle(kC + 2, kC - 44, 4);
        p.SetColor(Hex(0x8E5A16));
        p.Fill();
        Shine(p, kC - 20, kC - 16, 9, 15);
    });
    Sprite("fruit/orange_half", [](Painter& p) {
        Face(p, 54, Hex(0xFF9A1F), Hex(0xFFC85A), Hex(0xFFF2C8));
        p.SetColor(Hex(0xFFF2C8));
        p.SetLineWidth(3);
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4;
            p.MoveTo(kC, kC);
            p.LineTo(kC + 45 * std::cos(a), kC + 45 * std::sin(a));
        }
        p.Stroke();
    });
}

void Watermelon() {
    Sprite("fruit/watermelon", [](Painter& p) {
        Ball(p, 56, 50, Hex(0x8EE06A), Hex(0x3FA83A), Hex(0x1E6B26));
        p.SetColor(Hex(0x1E6B26, 0.8f));
        p.SetLineWidth(7);
        // The control points spread wider than the ends, so stripes bulge with the fruit: i = 2
        // runs from 40 pixels off centre out towards 52 and back, while i = 0 stays straight.
        for (int i = -2; i <= 2; ++i) {
            p.MoveTo(kC + i * 20, kC - 44);
            p.CurveTo(kC + i * 26, kC - 10, kC + i * 26, kC + 20, kC + i * 20, kC + 52);
        }
        p.Stroke();
        Shine(p, kC - 24, kC - 16, 8, 14);
    });
    Sprite("fruit/watermelon_half", [](Painter& p) {
        Face(p, 56, Hex(0x2E8B34), Hex(0xF2334B), Hex(0xFF6F7D));
        p.SetColor(Hex(0x2A1A1A));
        // Nine pips, 40 degrees apart, at radius 30, between the core's edge at 16.8 and the
        // flesh's edge at 47. The ellipses stay upright rather than turning with the angle.
        for (int i = 0; i < 9; ++i) {
            const float a = i * 2 * kPi / 9;
            p.Ellipse(kC + 30 * std::cos(a), kC + 30 * std::sin(a), 3, 5);
            p.Fill();
        }
    });
}

void Strawberry() {
    // Only lays down the closed path, mirrored about kC with its tip at the bottom, so the whole
    // and the cut berry share one silhouette and colour it themselves.
    auto body = [](Painter& p) {
        p.MoveTo(kC, kC + 56);
        p.CurveTo(kC - 30, kC + 40, kC - 56, kC, kC - 48, kC - 28);
        p.CurveTo(kC - 36, kC - 50, kC + 36, kC - 50, kC + 48, kC - 28);
        p.CurveTo(kC + 56, kC, kC + 30, kC + 40, kC, kC + 56);
        p.ClosePath();
    };
    Sprite("fruit/strawberry", [body](Painter& p) {
        body(p);
        p.SetRadialGradient(kC - 16, kC - 14, 4, kC, kC, 64, {{0, Hex(0xFF7D8A)}, {0.55f, Hex(0xE0183A)}, {1, Hex(0x9E0E26)}});
        p.FillPreserve();
        Outline(p);
        p.SetColor(Hex(0xFFE27A));
        for (int row = 0; row < 4; ++row)
            for (int i = -2; i <= 2; ++i) {
                // Odd rows shift by 7, about half the 15-pixel step, which staggers the seeds.
                p.Ellipse(kC + i * 15 + (row % 2) * 7, kC - 18 + row * 17, 2.2f, 3.2f);
                p.Fill();
            }
        // The added kPi turns the fan downward: i = 2 gives kPi / 2, straight down, and the others
        // spread 0.6 radians apart. Drawn last, the leaves lie over the berry's top.
        for (int i = 0; i < 5; ++i) Leaf(p, kC, kC - 40, 26, -kPi / 2 + (i - 2) * 0.6f + kPi, Hex(0x3FA83A));
    });
    Sprite("fruit/strawberry_half", [body](Painter& p) {
        body(p);
        p.SetColor(Hex(0xE0183A));
        p.FillPreserve();
        Outline(p);
        p.Ellipse(kC, kC + 2, 34, 42);
        p.SetColor(Hex(0xFFB3BC));
        p.Fill();
        p.Ellipse(kC, kC + 2, 12, 30);
        p.SetColor(Hex(0xFFF0F2));
        p.Fill();
    });
}

void Pineapple() {
    auto crown = [](Painter& p) {
        for (int i = 0; i < 5; ++i) Leaf(p, kC, kC - 26, 40, -kPi / 2 + (i - 2) * 0.35f, Hex(0x3FA83A));
    };
    Sprite("fruit/pineapple", [crown](Painter& p) {
        // The leaves start at kC - 26 but the body's top is at kC - 34, so painting the crown
        // first hides their bases behind the fruit.
        crown(p);
        p.Ellipse(kC, kC + 14, 40, 48);
        p.SetRadialGradient(kC - 14, kC, 4, kC, kC + 14, 58, {{0, Hex(0xFFF08A)}, {0.5f, Hex(0xFFC928)}, {1, Hex(0xC98512)}});
        p.FillPreserve();
        Outline(p);
        // Outline has used up the body's path, so the same ellipse is laid again to serve as the
        // clip. Without it the hatching would run over the crown and the empty corners.
        p.Ellipse(kC, kC + 14, 40, 48);
        p.Clip();
        p.SetColor(Hex(0xB06F10, 0.8f));
        p.SetLineWidth(3);
        // Lines run 120 pixels across and 120 down, in both directions, so they cross as 45-degree
        // diamonds.
        for (int i = -6; i <= 6; ++i) {
            p.MoveTo(kC + i * 14 - 60, kC - 40);
            p.LineTo(kC + i * 14 + 60, kC + 80);
            p.MoveTo(kC + i * 14 + 60, kC - 40);
            p.LineTo(kC + i * 14 - 60, kC + 80);
        }
        p.Stroke();
    });
    Sprite("fruit/pineapple_half", [](Painter& p) {
        Face(p, 52, Hex(0xC98512), Hex(0xFFE066), Hex(0xFFF6C4));
    });
}

void Mango() {
    Sprite("fruit/mango", [](Painter& p) {
        Leaf(p, kC + 10, kC - 46, 30, -0.3f, art::palette::kLeaf);
        p.Save();
        p.Translate(kC, kC + 4);
        p.Rotate(-0.5f);
        p.Ellipse(0, 0, 56, 42);
        // The finished path keeps its turned shape after Restore, while the gradient below is
        // placed in plain canvas coordinates.
        p.Restore();
        p.SetRadialGradient(kC - 20, kC - 14, 4, kC, kC, 64, {{0, Hex(0xFFE066)}, {0.5f, Hex(0xFFAE1A)}, {1, Hex(0xE0551B)}});
        p.FillPreserve();
        Outline(p);
        Shine(p, kC - 18, kC - 12, 8, 14);
    });
    Sprite("fruit/mango_half", [](Painter& p) {
        Face(p, 50, Hex(0xE07A1B), Hex(0xFFC83A), Hex(0xFFE9A6));
    });
}

void Coconut() {
    Sprite("fruit/coconut", [](Painter& p) {
        Ball(p, 52, 50, Hex(0xB07A4A), Hex(0x7A4A22), Hex(0x4A2A12));
        p.SetColor(Hex(0x2E1A0A));
        for (int i = 0; i < 3; ++i) {
            // Three spots 120 degrees apart, the first pointing up: they land near (64, 36), (74,
            // 54) and (54, 54).
            const float a = -kPi / 2 + i * 2 * kPi / 3;
            p.Circle(kC + 12 * std::cos(a), kC - 16 + 12 * std::sin(a), 5);
            p.Fill();
        }
        Shine(p, kC - 22, kC - 8, 6, 12);
    });
    Sprite("fruit/coconut_half", [](Painter& p) {
        Face(p, 54, Hex(0x6B3F1C), Hex(0xFBF8F1), Hex(0xE9F3FA));
    });
}

void Dragon() {
    Sprite("fruit/dragon", [](Painter& p) {
        p.Ellipse(kC, kC + 4, 46, 54);
        p.SetRadialGradient(kC - 14, kC - 14, 4, kC, kC, 66, {{0, Hex(0xFF9BCB)}, {0.55f, Hex(0xF23E9B)}, {1, Hex(0xA8135F)}});
        p.FillPreserve();
        Outline(p);
        for (int i = 0; i < 6; ++i) {
            const float y = kC - 30 + i * 14;
            // Odd scales sit on the right and lean up and outward; even ones mirror them, since
            // kPi + 0.6 points up and to the left.
            Leaf(p, kC + ((i % 2) ? 20 : -20), y, 22, (i % 2) ? -0.6f : kPi + 0.6f, Hex(0x8CD94A));
        }
        Leaf(p, kC, kC - 46, 24, -kPi / 2, Hex(0x8CD94A));
    });
    Sprite("fruit/dragon_half", [](Painter& p) {
        Face(p, 54, Hex(0xF23E9B), Hex(0xFFFFFF), Hex(0xFFFFFF));
        p.SetColor(Hex(0x1E2233));
        // The fixed seed gives the same pips on every run. Distances up to 40 plus a dot of 1.8
        // stay within the flesh radius of 45.4.
        art::ArtRandom rnd(17);
        for (int i = 0; i < 40; ++i) {
            const float a = rnd.Range(0, 2 * kPi), r = rnd.Range(4, 40);
            p.Circle(kC + r * std::cos(a), kC + r * std::sin(a), 1.8f);
            p.Fill();
        }
    });
}

void Apple() {
    Sprite("fruit/apple", [](Painter& p) { art::DrawApple(p, kC, kC + 6, 112); });
    Sprite("fruit/apple_half", [](Painter& p) {
        art::DrawApple(p, kC, kC + 6, 112);
        p.Save();
        // Moving the origin to the apple's centre first makes the scaling shrink the shape towards
        // that point, which leaves a band of skin around the flesh.
        p.Translate(kC, kC + 6);
        p.Scale(0.8f, 0.85f);
        art::AppleShape(p, 0, 0, 112);
        p.Restore();
        p.SetColor(art::palette::kFlesh);
        p.Fill();
    });
}

void Bomb() {
    Sprite("fruit/bomb", [](Painter& p) {
        p.SetLineCap(engine::LineCap::Round);
        p.SetLineWidth(6);
        p.SetColor(Hex(0x8E6B3A));
        p.MoveTo(kC + 24, kC - 34);
        p.CurveTo(kC + 34, kC - 52, kC + 46, kC - 52, kC + 50, kC - 58);
        p.Stroke();
        p.Star(kC + 50, kC - 58, 12, 5, 8);
        p.SetColor(Hex(0xFFD23F));
        p.Fill();
        p.Circle(kC - 4, kC + 8, 48);
        p.SetRadialGradient(kC - 22, kC - 10, 4, kC - 4, kC + 8, 56, {{0, Hex(0x6A7390)}, {0.5f, Hex(0x2B3040)}, {1, Hex(0x12141C)}});
        p.FillPreserve();
        Outline(p);
        // The neck goes on after the fuse and the body, hiding the fuse's lower end at (88, 30)
        // and the join with the ball.
        p.RoundedRect(kC + 10, kC - 44, 20, 16, 4);
        p.SetColor(Hex(0x8C97C7));
        p.Fill();
        Shine(p, kC - 24, kC - 8, 8, 14);
    });
    Sprite("fruit/bomb_half", [](Painter& p) {
        p.Star(kC, kC, 54, 24, 9);
        p.SetColor(Hex(0xFFB13B));
        p.Fill();
        // The bomb's "half" is a burst of two stars. The inner one turns by 0.3 radians, nearly
        // half the 40 degrees between its nine points, so the points do not line up.
        p.Star(kC, kC, 32, 14, 9, 0.3f);
        p.SetColor(Hex(0xFFF08A));
        p.Fill();
    });
}

// Juice stains, white to be tinted by the kind's gradient.
void Stains() {
    for (int k = 0; k < 3; ++k) {
        Sprite("fruit/splash" + std::to_string(k), [k](Painter& p) {
            // Seeds 31, 38 and 45 give three different stains that stay the same from run to run.
            art::ArtRandom rnd(31 + k * 7);
            p.SetColor(Color::white());
            p.Circle(kC, kC, 30);
            p.Fill();
            for (int i = 0; i < 9; ++i) {
                // A blob centred 26 pixels out merges with the middle disc of radius 30, while one
                // at 52 stands apart as a droplet, since even at radius 13 it starts at 39.
                const float a = rnd.Range(0, 2 * kPi), r = rnd.Range(26, 52);
                p.Circle(kC + r * std::cos(a), kC + r * std::sin(a), rnd.Range(5, 13));
                p.Fill();
            }
        }, kSide, 100);
    }
    Sprite("fruit/drop", [](Painter& p) {
        p.Circle(16, 16, 14);
        p.SetColor(Color::white());
        p.Fill();
    }, 32, 100);
}

void Plank() {
    art::AddSprite("fruit/plank", 512, 96, [](Painter& p) {
        p.RoundedRect(0, 8, 512, 80, 18);
        p.SetLinearGradient(0, 8, 0, 88, {{0, Hex(0xE3B47A)}, {0.5f, Hex(0xC98A4E)}, {1, Hex(0x8E5527)}});
        p.FillPreserve();
        p.SetColor(Hex(0x5E3618, 0.7f));
        p.SetLineWidth(4);
        p.Stroke();
        p.SetColor(Hex(0x7A4A22, 0.35f));
        p.SetLineWidth(3);
        art::ArtRandom rnd(5);
        // The grain lines form one path with a single stroke, so the translucent colour does not
        // build up where they cross. Their y range keeps them inside the plank's 8 to 88.
        for (int i = 0; i < 10; ++i) {
            const float y = rnd.Range(22, 74), x = rnd.Range(0, 420);
            p.MoveTo(x, y);
            p.CurveTo(x + 30, y - 4, x + 60, y + 4, x + rnd.Range(60, 110), y);
        }
        p.Stroke();
    }, {28, 0, 28, 0}, {0.5f, 0.5f}, 100);
}

void Hand() {
    art::AddSprite("fruit/hand", 160, 200, [](Painter& p) {
        p.SetColor(Color::white());
        p.RoundedRect(60, 10, 36, 110, 18);
        p.Fill();
        p.RoundedRect(30, 80, 110, 110, 40);
        p.Fill();
        p.SetColor(Hex(0x1E2233, 0.6f));
        p.SetLineWidth(5);
        // The finger is traced again because Fill dropped its path. Its outline also shows on the
        // palm from y 80 to 120, where the two white shapes overlap.
        p.RoundedRect(60, 10, 36, 110, 18);
        p.Stroke();
    });
}

}  // namespace

void RegisterFruitArt() {
    // One name stands for the whole set, so Orange must keep registering it; otherwise a second
    // call would draw everything again.
    if (engine::SpriteRegistry::Has("fruit/orange")) return;
    Orange();
    Watermelon();
    Strawberry();
    Pineapple();
    Mango();
    Coconut();
    Dragon();
    Apple();
    Bomb();
    Stains();
    Plank();
    Hand();
}

}  // namespace content
