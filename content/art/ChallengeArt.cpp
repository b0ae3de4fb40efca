// Challenge-mode sprites: four themed scenes behind the board (and their dimmed game-over
// copies), four board looks and four boss boards.
#include "content/art/ChallengeArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "content/art/ArtKit.h"
#include "content/art/GameplayArt.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"

namespace content {

using engine::Color;
using engine::kPi;
using engine::Painter;
using art::ArtRandom;
using art::WoodLook;
using art::palette::Hex;

namespace {

constexpr int kBgW = 540;
constexpr int kBgH = 960;
// Pixels per unit chosen so that the 540 px width spans kChallengeBgWidth world units; the height
// follows at the same ratio.
constexpr float kBgPpu = kBgW / kChallengeBgWidth;
constexpr float kC = 256;

using Scene = std::function<void(Painter&)>;

void Sky(Painter& p, Color top, Color mid, Color low) {
    p.Rectangle(0, 0, kBgW, kBgH);
    p.SetLinearGradient(0, 0, 0, kBgH, {{0, top}, {0.55f, mid}, {1, low}});
    p.Fill();
}

// A band of ground whose top edge rolls: y = base + sum of two slow waves.
void Hills(Painter& p, float base, float amp, float phase, float freq, Color top, Color bottom) {
    p.NewPath();
    p.MoveTo(0, kBgH);
    // 12 divides 540 exactly, so the last sample falls on the right edge. A step that does not
    // would leave the final stretch as a slope down to the corner.
    for (int x = 0; x <= kBgW; x += 12) {
        const float t = static_cast<float>(x) / kBgW;
        // The two waves add up to at most 1.4 amp, so base 690 with amp 34 keeps the edge between
        // about 642 and 738. A freq of 2 makes one full main wave across the canvas.
        p.LineTo(static_cast<float>(x), base + amp * std::sin(t * freq * kPi + phase) + amp * 0.4f * std::sin(t * 5.3f + phase * 2));
    }
    p.LineTo(kBgW, kBgH);
    p.ClosePath();
    p.SetLinearGradient(0, base - amp, 0, kBgH, {{0, top}, {1, bottom}});
    p.Fill();
}

void Sun(Painter& p, float x, float y, float r, Color core, Color glow) {
    p.Circle(x, y, r * 2.4f);
    // The outer stop keeps the glow's own colour and lowers only its alpha, so the halo fades out
    // without changing hue. It reaches 2.4 radii, 168 px for a radius of 70, and is painted before
    // the disc so the core stays crisp.
    p.SetRadialGradient(x, y, r * 0.5f, x, y, r * 2.4f, {{0, glow}, {1, Color(glow.r, glow.g, glow.b, 0)}});
    p.Fill();
    p.Circle(x, y, r);
    p.SetColor(core);
    p.Fill();
}

// Each call starts its own generator, so changing the count or seed of one layer leaves the other
// layers as they were. Dots are filled one by one, so translucent ones build up where they
// overlap.
void Speckles(Painter& p, uint32_t seed, int count, float y0, float y1, float r0, float r1, Color color) {
    ArtRandom rnd(seed);
    p.SetColor(color);
    for (int i = 0; i < count; ++i) {
        p.Circle(rnd.Range(0, kBgW), rnd.Range(y0, y1), rnd.Range(r0, r1));
        p.Fill();
    }
}

// Three triangles, each lower and wider than the last. For h = 100 they span 100 to 55, 78 to 33
// and 56 to 11 px above the ground, so neighbours overlap without gaps. The trunk rises 12 px,
// which tucks its top 1 px into the lowest tier.
void Pine(Painter& p, float x, float ground, float h, Color color) {
    p.SetColor(color);
    for (int tier = 0; tier < 3; ++tier) {
        const float top = ground - h + tier * h * 0.22f;
        const float half = h * (0.2f + 0.09f * tier);
        const float bottom = top + h * 0.45f;
        p.NewPath();
        p.MoveTo(x, top);
        p.LineTo(x + half, bottom);
        p.LineTo(x - half, bottom);
        p.ClosePath();
        p.Fill();
    }
    p.Rectangle(x - h * 0.03f, ground - h * 0.12f, h * 0.06f, h * 0.12f);
    p.Fill();
}

// Every part scales with h, each arm being an upright piece joined to the trunk by a flat bar. For
// h = 100 the trunk reaches 8 px either side of x, and the bars start 4.8 px from x, so they run
// 3.2 px into it and leave no gap.
void Cactus(Painter& p, float x, float ground, float h, Color color) {
    p.SetColor(color);
    const float w = h * 0.16f;
    p.RoundedRect(x - w / 2, ground - h, w, h, w / 2);
    p.Fill();
    p.RoundedRect(x - w * 2.1f, ground - h * 0.62f, w * 0.8f, h * 0.36f, w * 0.4f);
    p.Fill();
    p.Rectangle(x - w * 2.1f, ground - h * 0.34f, w * 1.8f, w * 0.7f);
    p.Fill();
    p.RoundedRect(x + w * 1.3f, ground - h * 0.8f, w * 0.8f, h * 0.42f, w * 0.4f);
    p.Fill();
    p.Rectangle(x + w * 0.3f, ground - h * 0.46f, w * 1.8f, w * 0.7f);
    p.Fill();
}

void Palm(Painter& p, float x, float ground, float h, Color trunk, Color leaf) {
    p.SetColor(trunk);
    p.SetLineWidth(h * 0.06f);
    p.SetLineCap(engine::LineCap::Round);
    p.NewPath();
    p.MoveTo(x, ground);
    p.CurveTo(x + h * 0.05f, ground - h * 0.4f, x + h * 0.22f, ground - h * 0.75f, x + h * 0.3f, ground - h);
    p.Stroke();
    // The end point of the trunk's curve, from which the fronds grow. The two must be changed
    // together.
    const float cx = x + h * 0.3f, cy = ground - h;
    p.SetColor(leaf);
    for (int i = 0; i < 6; ++i) {
        // The angles run from 0.75 pi to 1.55 pi in steps of 0.16 pi. With y growing downwards,
        // that sweeps from lower left, past the left, to just beyond straight up.
        const float a = kPi * (1.05f + 0.16f * i) - kPi * 0.3f;
        // The spread is wider than it is tall, and the extra 0.12 h lowers each tip so that the
        // fronds droop.
        const float ex = cx + std::cos(a) * h * 0.42f, ey = cy + std::sin(a) * h * 0.22f + h * 0.12f;
        p.NewPath();
        p.MoveTo(cx, cy);
        p.CurveTo(cx + std::cos(a) * h * 0.2f, cy - h * 0.12f, ex, ey - h * 0.1f, ex, ey);
        // Runs back to the crown a little apart from the first curve, so the two enclose a thin
        // leaf that can be filled.
        p.CurveTo(ex - std::cos(a) * h * 0.1f, ey - h * 0.02f, cx + std::cos(a) * h * 0.1f, cy, cx, cy);
        p.Fill();
    }
}

void Mountain(Painter& p, float x, float base, float w, float h, Color rock, Color snow) {
    p.NewPath();
    p.MoveTo(x - w / 2, base);
    p.LineTo(x, base - h);
    p.LineTo(x + w / 2, base);
    p.ClosePath();
    p.SetColor(rock);
    p.Fill();
    p.NewPath();
    // The snow's outer corners lie exactly on the slopes: at 0.66 of the height, the half width
    // left is 0.34 * w / 2 = 0.17 w. Changing one of these numbers needs the other changed to
    // match. The two points at 0.72 and 0.62 give the snow line its ragged edge.
    p.MoveTo(x - w * 0.17f, base - h * 0.66f);
    p.LineTo(x, base - h);
    p.LineTo(x + w * 0.17f, base - h * 0.66f);
    p.LineTo(x + w * 0.06f, base - h * 0.72f);
    p.LineTo(x - w * 0.05f, base - h * 0.62f);
    p.ClosePath();
    p.SetColor(snow);
    p.Fill();
}

// The top strip darkens a little, so the score and stage icons read on any theme.
void TopShade(Painter& p) {
    p.Rectangle(0, 0, kBgW, 200);
    p.SetLinearGradient(0, 0, 0, 200, {{0, Color(0, 0, 0, 0.35f)}, {1, Color(0, 0, 0, 0)}});
    p.Fill();
}

// Layers go from far to near, and each hill band fills down to the canvas bottom, so moving a call
// changes what hides what.
void Desert(Painter& p) {
    Sky(p, Hex(0x5B2A6E), Hex(0xF08A4B), Hex(0xFFD59A));
    Sun(p, 400, 520, 70, Hex(0xFFF1C1), Hex(0xFFD27A, 0.6f));
    Hills(p, 690, 34, 0.4f, 1.6f, Hex(0xE7A45A), Hex(0xC97B3A));
    Cactus(p, 90, 720, 120, Hex(0x6B3F2A, 0.85f));
    Hills(p, 780, 40, 2.0f, 1.2f, Hex(0xF4C27A), Hex(0xD9964D));
    Cactus(p, 470, 820, 90, Hex(0x7A4A2E, 0.9f));
    Hills(p, 880, 26, 1.1f, 2.2f, Hex(0xFFDA9A), Hex(0xE8AE62));
    // Wind-blown sand.
    ArtRandom rnd(5);
    p.SetColor(Hex(0xFFF0D0, 0.35f));
    p.SetLineCap(engine::LineCap::Round);
    for (int i = 0; i < 14; ++i) {
        // A streak may start 40 px left of the canvas, so some run in from the edge. y, x and
        // length are drawn in this order, then the width, which fixes the pattern for the seed.
        const float y = rnd.Range(560, 900), x = rnd.Range(-40, kBgW), len = rnd.Range(60, 160);
        p.SetLineWidth(rnd.Range(2, 4));
        p.MoveTo(x, y);
        // The control points pull 8 px up and then 8 px down, bending each streak into a shallow
        // S.
        p.CurveTo(x + len * 0.3f, y - 8, x + len * 0.7f, y + 8, x + len, y);
        p.Stroke();
    }
}

void Winter(Painter& p) {
    Sky(p, Hex(0x0F1E4A), Hex(0x3E6DB5), Hex(0xA9D6F5));
    // Painted before the mountains and kept above y = 420, so these small dots stay behind the
    // peaks.
    Speckles(p, 3, 60, 0, 420, 0.8f, 2.2f, Hex(0xFFFFFF, 0.8f));
    Mountain(p, 130, 720, 360, 300, Hex(0x56739E), Hex(0xF4FAFF));
    Mountain(p, 400, 740, 420, 360, Hex(0x45608A), Hex(0xFFFFFF));
    Hills(p, 760, 26, 0.9f, 1.4f, Hex(0xE6F3FF), Hex(0xB9D7F0));
    for (float x : {40.0f, 110.0f, 440.0f, 505.0f}) Pine(p, x, 800, 150, Hex(0x1F4A5E));
    Hills(p, 860, 20, 2.4f, 1.8f, Hex(0xFFFFFF), Hex(0xD5E8F8));
    // Painted last, over the full height and with bigger dots, so this snow falls in front of
    // everything.
    Speckles(p, 17, 90, 0, kBgH, 1.5f, 4.5f, Hex(0xFFFFFF, 0.75f));
}

void Forest(Painter& p) {
    Sky(p, Hex(0x0E2A1F), Hex(0x2F6B45), Hex(0x9ED07A));
    // Light falling through the canopy.
    p.SetColor(Hex(0xF6FFD0, 0.08f));
    for (int i = 0; i < 4; ++i) {
        const float x = 80.0f + 120.0f * i;
        p.NewPath();
        p.MoveTo(x, 0);
        p.LineTo(x + 60, 0);
        // Each beam widens from 60 px at the top to 150 px at the bottom and slants to the right.
        // The pines painted later stand in front of it.
        p.LineTo(x + 190, kBgH);
        p.LineTo(x + 40, kBgH);
        p.ClosePath();
        p.Fill();
    }
    ArtRandom rnd(11);
    for (int row = 0; row < 3; ++row) {
        // Nearer rows are darker, and each stands 90 px lower, 30 px further right and 20 px
        // shorter in its range of heights.
        const Color c = row == 0 ? Hex(0x2E6B47) : row == 1 ? Hex(0x1F5236) : Hex(0x123A26);
        const float ground = 700.0f + 90.0f * row;
        // In the first row the centres start between -45 and 5 and end between 525 and 575, so the
        // trees reach both sides of the canvas.
        for (int i = 0; i < 7; ++i) Pine(p, -20.0f + 95.0f * i + rnd.Range(-25, 25) + row * 30, ground, rnd.Range(190, 280) - row * 20, c);
    }
    Hills(p, 890, 16, 0.5f, 2.0f, Hex(0x3C7A3A), Hex(0x1E4A22));
    Speckles(p, 23, 26, 300, 860, 2, 4, Hex(0xEFFF8A, 0.7f));
}

void Beach(Painter& p) {
    Sky(p, Hex(0x2B8BD9), Hex(0x7FD0F5), Hex(0xD8F4FF));
    Sun(p, 120, 380, 60, Hex(0xFFF6C8), Hex(0xFFE27A, 0.55f));
    // The sea with its wave lines.
    p.Rectangle(0, 640, kBgW, 160);
    p.SetLinearGradient(0, 640, 0, 800, {{0, Hex(0x1F7BC2)}, {1, Hex(0x3FC4D8)}});
    p.Fill();
    p.SetColor(Hex(0xFFFFFF, 0.45f));
    p.SetLineWidth(3);
    for (int row = 0; row < 4; ++row) {
        p.NewPath();
        const float y = 665.0f + 35.0f * row;
        p.MoveTo(0, y);
        // x / 30 is a whole number here, so odd and even points alternate 5 px below and above the
        // row's line, making a zigzag.
        for (int x = 0; x <= kBgW; x += 30) p.LineTo(static_cast<float>(x), y + ((x / 30) % 2 ? 5.0f : -5.0f));
        p.Stroke();
    }
    Hills(p, 810, 14, 1.2f, 1.5f, Hex(0xFFE8B0), Hex(0xF2C77E));
    Palm(p, 380, 860, 250, Hex(0x8A5A2B), Hex(0x2F9E4F));
    Speckles(p, 31, 40, 830, kBgH, 1.5f, 3, Hex(0xC9995A, 0.6f));
    // A starfish on the sand.
    p.Star(110, 900, 26, 11, 5, 0.3f);
    p.SetColor(Hex(0xFF7A5C));
    p.Fill();
}

// Registers two sprites for a look, both keeping their own copy of scene because painting happens
// later. Each repaints the scene from the start, so a scene must give the same result each time it
// runs: its random numbers have to come from a generator created inside it.
void Background(const std::string& look, const Scene& scene) {
    art::AddSprite(ChallengeBackground(look), kBgW, kBgH, [scene](Painter& p) {
        scene(p);
        TopShade(p);
    }, {}, {0.5f, 0.5f}, kBgPpu);
    art::AddSprite(ChallengeGameOverBackground(look), kBgW, kBgH, [scene](Painter& p) {
        scene(p);
        p.Rectangle(0, 0, kBgW, kBgH);
        // The dark layer covers 55%, so pure white drops to about 0.47 in red: 0.45 plus 0.55 *
        // 0.03. It stands in for the top shade used on the normal background.
        p.SetColor(Color(0.03f, 0.03f, 0.08f, 0.55f));
        p.Fill();
    }, {}, {0.5f, 0.5f}, kBgPpu);
}

// ---- boards (board pixels: centre 256, rim 240) ----

void Strata(Painter& p, Color color) {
    p.Circle(kC, kC, 236);
    // The bands run 240 px to each side of the centre, so the clip at 236 cuts their ends to the
    // board's round shape, just inside the rim.
    p.Clip();
    p.SetColor(color);
    p.SetLineWidth(9);
    // Nine bands 44 px apart, from y = 80 to y = 432.
    for (int i = -4; i <= 4; ++i) {
        p.NewPath();
        const float y = kC + i * 44.0f;
        p.MoveTo(kC - 240, y);
        p.CurveTo(kC - 80, y - 20, kC + 80, y + 20, kC + 240, y - 6);
        p.Stroke();
    }
    // Without this, whatever is painted on the board afterwards would be cut to the same circle.
    p.ResetClip();
}

void Cracks(Painter& p, uint32_t seed, Color color) {
    ArtRandom rnd(seed);
    p.SetColor(color);
    p.SetLineWidth(4);
    for (int i = 0; i < 7; ++i) {
        float a = rnd.Range(0, 2 * kPi), r = rnd.Range(20, 70);
        p.NewPath();
        p.MoveTo(kC + r * std::cos(a), kC + r * std::sin(a));
        for (int k = 0; k < 4; ++k) {
            // The angle drifts by up to 0.35 a step, 1.4 in all, while the radius only grows. Each
            // crack therefore bends but keeps heading outwards.
            a += rnd.Range(-0.35f, 0.35f);
            r += rnd.Range(30, 50);
            p.LineTo(kC + r * std::cos(a), kC + r * std::sin(a));
        }
        p.Stroke();
    }
}

void Leaves(Painter& p, uint32_t seed, int count, Color color) {
    ArtRandom rnd(seed);
    p.SetColor(color);
    for (int i = 0; i < count; ++i) {
        const float a = rnd.Range(0, 2 * kPi), r = rnd.Range(40, 200);
        // Each leaf moves and turns the Painter, and without Save and Restore those moves would
        // add up from leaf to leaf.
        p.Save();
        p.Translate(kC + r * std::cos(a), kC + r * std::sin(a));
        // Half a turn covers every direction, as an ellipse looks the same after 180 degrees.
        p.Rotate(rnd.Range(0, kPi));
        p.Ellipse(0, 0, 16, 7);
        p.Fill();
        p.Restore();
    }
}

// The colours fill WoodLook in field order: centre, mid, edge, rim, rimDark, then ring and grain.
// The forest and beach boards give all seven, while the others stop at five, which leaves ring and
// grain clear, and pass a painter for their own markings.
void Boards() {
    RegisterBoardSprite(ChallengeBoardLook("desert"),
                        {Hex(0xF7D9A0), Hex(0xE8B56C), Hex(0xC98A45), Hex(0xA8652C), Hex(0x6E3F18)}, 0,
                        [](Painter& p) { Strata(p, Hex(0xB9733A, 0.35f)); });
    RegisterBoardSprite(ChallengeBoardLook("winter"),
                        {Hex(0xF2FBFF), Hex(0xBFE6FA), Hex(0x86C4EA), Hex(0x5FA3D6), Hex(0x2E6A9E)}, 0,
                        [](Painter& p) { Cracks(p, 13, Hex(0xFFFFFF, 0.75f)); });
    RegisterBoardSprite(ChallengeBoardLook("forest"),
                        {Hex(0xA9805A), Hex(0x7F5A3A), Hex(0x5A3D26), Hex(0x3F6B2E), Hex(0x22401A),
                         Hex(0x4A2F1A, 0.45f), Hex(0x2F1E10, 0.35f)},
                        19);
    RegisterBoardSprite(ChallengeBoardLook("beach"),
                        {Hex(0xFFF3DC), Hex(0xEBD6B4), Hex(0xCDB08A), Hex(0x3FB6C9), Hex(0x1D7F96),
                         Hex(0xB89A74, 0.45f), Hex(0x9E7E58, 0.35f)},
                        29);
    RegisterBoardSprite(ChallengeBoardLook("scorpion"),
                        {Hex(0xD9804A), Hex(0xB0502A), Hex(0x7A2E18), Hex(0x5A1E10), Hex(0x2A0C06)}, 0, [](Painter& p) {
                            p.SetColor(Hex(0x3A120A, 0.55f));
                            p.SetLineWidth(12);
                            // Gives five arcs, at radii 60, 102, 144, 186 and 228; the next would
                            // be 270, past the rim at 240. With y growing downwards, the angles
                            // keep them in the lower half of the board.
                            for (float r = 60; r < 230; r += 42) {
                                p.NewPath();
                                p.Arc(kC, kC, r, kPi * 0.15f, kPi * 0.85f);
                                p.Stroke();
                            }
                            p.Circle(kC - 40, kC - 60, 16);
                            p.Circle(kC + 40, kC - 60, 16);
                            p.SetColor(Hex(0xFFD23F));
                            p.Fill();
                        });
    RegisterBoardSprite(ChallengeBoardLook("yeti"),
                        {Hex(0xFFFFFF), Hex(0xE3F0FA), Hex(0xB7CFE3), Hex(0x8FB2D0), Hex(0x4E6E8C)}, 0, [](Painter& p) {
                            ArtRandom rnd(41);
                            p.SetColor(Hex(0xA8C4DC, 0.6f));
                            p.SetLineWidth(5);
                            p.SetLineCap(engine::LineCap::Round);
                            for (int i = 0; i < 60; ++i) {
                                // The fur starts at least 120 px out, so even with its round caps
                                // it stays clear of the face disc of radius 105 painted after it.
                                const float a = rnd.Range(0, 2 * kPi), r = rnd.Range(120, 225);
                                p.MoveTo(kC + r * std::cos(a), kC + r * std::sin(a));
                                // The outer end is turned by 0.05, so the hairs lean slightly to
                                // one side instead of pointing straight out.
                                p.LineTo(kC + (r + 16) * std::cos(a + 0.05f), kC + (r + 16) * std::sin(a + 0.05f));
                                p.Stroke();
                            }
                            p.Circle(kC, kC, 105);
                            p.SetColor(Hex(0x7FA6C9));
                            p.Fill();
                            p.Circle(kC - 36, kC - 20, 14);
                            p.Circle(kC + 36, kC - 20, 14);
                            p.SetColor(Hex(0x12243A));
                            p.Fill();
                        });
    RegisterBoardSprite(ChallengeBoardLook("treant"),
                        {Hex(0x8A6A48), Hex(0x5E4430), Hex(0x3E2C1E), Hex(0x2F5A22), Hex(0x163012)}, 0, [](Painter& p) {
                            // Leaves go down first so that the branches cross over them.
                            Leaves(p, 7, 40, Hex(0x4FA83A, 0.85f));
                            p.SetColor(Hex(0x2A1A0E, 0.7f));
                            p.SetLineWidth(10);
                            for (int i = 0; i < 5; ++i) {
                                // The branches are 72 degrees apart, and the 0.3 offset keeps the
                                // first from lying level.
                                const float a = 2 * kPi * i / 5 + 0.3f;
                                p.NewPath();
                                p.MoveTo(kC, kC);
                                // The first control point is turned ahead of the branch's angle
                                // and the second behind it, which gives an S-shaped bend. The tips
                                // end at radius 200, inside the rim.
                                p.CurveTo(kC + 60 * std::cos(a + 0.4f), kC + 60 * std::sin(a + 0.4f),
                                          kC + 140 * std::cos(a - 0.3f), kC + 140 * std::sin(a - 0.3f),
                                          kC + 200 * std::cos(a), kC + 200 * std::sin(a));
                                p.Stroke();
                            }
                        });
    RegisterBoardSprite(ChallengeBoardLook("crab"),
                        {Hex(0xFF9A6B), Hex(0xF0623A), Hex(0xC23E1F), Hex(0xFFD9B0), Hex(0x8A2410)}, 0, [](Painter& p) {
                            ArtRandom rnd(53);
                            p.SetColor(Hex(0xFFE1C8, 0.7f));
                            for (int i = 0; i < 22; ++i) {
                                // The square root spreads the spots evenly over the area: half
                                // fall within 141 px of the centre, where a plain draw would put
                                // half within 100. The farthest spot reaches 200 + 18 = 218, still
                                // inside the rim.
                                const float a = rnd.Range(0, 2 * kPi), r = std::sqrt(rnd.Next01()) * 200;
                                p.Circle(kC + r * std::cos(a), kC + r * std::sin(a), rnd.Range(8, 18));
                                p.Fill();
                            }
                            for (float dx : {-44.0f, 44.0f}) {
                                p.Circle(kC + dx, kC - 30, 24);
                                p.SetColor(Hex(0xFFFFFF));
                                p.Fill();
                                // The pupil needs its own path and fill after the white, since a
                                // fill paints the whole path in one colour.
                                p.Circle(kC + dx, kC - 30, 11);
                                p.SetColor(Hex(0x1E2233));
                                p.Fill();
                                p.SetColor(Hex(0xFFE1C8, 0.7f));
                            }
                        });
}

}  // namespace

// These three functions are the one place that spells the sprite names, for registration here and
// for the check in RegisterChallengeArt. "desert" becomes "challenge/bg_desert".
std::string ChallengeBackground(const std::string& look) { return "challenge/bg_" + look; }
std::string ChallengeGameOverBackground(const std::string& look) { return "challenge/over_" + look; }
std::string ChallengeBoardLook(const std::string& look) { return "challenge/board_" + look; }

void RegisterChallengeArt() {
    // The first sprite registered stands for the whole set, so later calls return at once. A new
    // look therefore needs its background and board added below this check, under the same look
    // name.
    if (engine::SpriteRegistry::Has(ChallengeBackground("desert"))) return;
    Background("desert", Desert);
    Background("winter", Winter);
    Background("forest", Forest);
    Background("beach", Beach);
    Boards();
}

}  // namespace content
