// Wave-mode sprites: boards, boss boards, knives, rim apples, effects and run-screen icons.
#include "content/art/GameplayArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/ArtKit.h"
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

// Draws the wave-mode sprites in code and supplies the geometry for splitting a board into pieces.
// RegisterGameplayArt drives it: boards go through RegisterBoardSprite, which layers Face, then
// rings or a boss decoration, then Rim; knives share DrawKnife and differ by KnifeLook. Register
// passes the finished drawings to art::AddSprite. Pixel scales are derived from the wave
// constants, so a drawn rim or knife matches its size in the world. Drawing uses y down, while
// BoardPieceOutline and BoardTextureUv work with y up.
constexpr int kBoardPx = 512;
constexpr float kC = kBoardPx / 2.0f;
// The rim stops 16 pixels short of the canvas edge, which leaves room for the shadow that Face
// draws 6 pixels lower.
constexpr float kRimPx = 240;
// Makes 240 pixels equal the board's world radius, so the painted rim and the arcs of
// BoardPieceOutline coincide.
constexpr float kBoardPpu = kRimPx / kWaveBoardRadius;
constexpr int kKnifeW = 96;
constexpr int kKnifeH = 384;
constexpr float kKnifePpu = kKnifeH / kWaveKnifeLength;

void Register(const std::string& name, int w, int h, float ppu, engine::Vector2 pivot, const art::Draw& draw) {
    art::AddSprite(name, w, h, draw, {}, pivot, ppu);
}

// The same picture as a registered sprite, at another size in the world.
void Resize(const std::string& from, const std::string& to, float ppu) {
    // The new sprite uses the source's texture and pivot, so nothing is redrawn. The source must
    // be registered beforehand; if it is missing, the new name is silently left out.
    auto source = engine::SpriteRegistry::Get(from);
    if (!source) return;
    engine::SpriteRegistry::Register(to, engine::Sprite::Create(source->texture, to, source->pivot, ppu));
}

// ---- boards ----

void Face(Painter& p, const WoodLook& d) {
    // The shadow disc goes first; the board then hides it except for a crescent at the bottom.
    p.Circle(kC, kC + 6, kRimPx);
    p.SetColor(Color(0, 0, 0, 0.28f));
    p.Fill();
    p.Circle(kC, kC, kRimPx);
    p.SetRadialGradient(kC - 40, kC - 50, 16, kC, kC, kRimPx, {{0, d.centre}, {0.6f, d.mid}, {1, d.edge}});
    p.Fill();
}

void Rim(Painter& p, const WoodLook& d) {
    // This band covers radii 220 to 236 and the dark one below 235.5 to 240.5, so they overlap
    // slightly and no gap shows between them.
    p.Circle(kC, kC, kRimPx - 12);
    p.SetColor(d.rim);
    p.SetLineWidth(16);
    p.Stroke();
    p.Circle(kC, kC, kRimPx - 2);
    p.SetColor(d.rimDark);
    p.SetLineWidth(5);
    p.Stroke();
    // Clears the current point, so the arc does not begin with a line from an earlier shape. The
    // arc itself is the glint at the upper left.
    p.NewPath();
    p.Arc(kC, kC, kRimPx - 32, kPi * 1.05f, kPi * 1.45f);
    p.SetColor(Color(1, 1, 1, 0.24f));
    p.SetLineWidth(10);
    p.Stroke();
}

void Rings(Painter& p, const WoodLook& d, uint32_t seed) {
    ArtRandom rnd(seed);
    p.SetColor(d.ring);
    p.SetLineWidth(4);
    // Gives six rings, at 34, 68, 102, 136, 170 and 204. They draw from the same random sequence
    // as the grain below, so changing the rings also moves the grain.
    for (float r = 34; r < kRimPx - 24; r += 34) {
        art::WobblyRing(p, kC, r, 3.0f, 2.0f, 120, rnd);
        p.Stroke();
    }
    p.SetColor(d.grain);
    art::GrainLines(p, kC, 16, {40, 150}, {24, 70}, {3.0f, 5.0f}, 0.04f, rnd);
    p.Circle(kC, kC, 9);
    p.SetColor(d.rimDark);
    p.Fill();
}

void Dots(Painter& p, uint32_t seed, int count, float minR, float maxR, float reach, Color color) {
    ArtRandom rnd(seed);
    p.SetColor(color);
    for (int i = 0; i < count; ++i) {
        // The square root spreads dots evenly over the area instead of crowding the centre: a draw
        // of 0.25 lands at half the reach. The reach limits centres only; for cheese, 190 + 30 =
        // 220 just meets the rim.
        const float a = rnd.Range(0, 2 * kPi), r = std::sqrt(rnd.Next01()) * reach;
        p.Circle(kC + r * std::cos(a), kC + r * std::sin(a), rnd.Range(minR, maxR));
        p.Fill();
    }
}

void BossBoard(const std::string& id, const WoodLook& d, const std::function<void(Painter&)>& decorate) {
    // The seed of 0 has no effect while decorate is set, because the decoration takes the place of
    // the rings. The ids must match those in BossLooks.
    RegisterBoardSprite("wave/boss_" + id, d, 0, decorate);
}

void Spokes(Painter& p, int count, float r0, float r1, float width, Color color) {
    p.SetColor(color);
    p.SetLineWidth(width);
    // Round caps add half the width beyond r0 and r1. The setting stays on the painter, so the
    // glint that Rim strokes afterwards gets round ends too.
    p.SetLineCap(engine::LineCap::Round);
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * i / count;
        p.MoveTo(kC + r0 * std::cos(a), kC + r0 * std::sin(a));
        p.LineTo(kC + r1 * std::cos(a), kC + r1 * std::sin(a));
        p.Stroke();
    }
}

void BossBoards() {
    BossBoard("cheese", {Hex(0xFFE680), Hex(0xFFD23F), Hex(0xE8A91C), Hex(0xD99A12), Hex(0x8F5C06)},
              [](Painter& p) { Dots(p, 3, 14, 12, 30, 190, Hex(0xC98A10, 0.55f)); });
    BossBoard("cookie", {Hex(0xF1C27D), Hex(0xD9A05B), Hex(0xB9783A), Hex(0x9C5F28), Hex(0x5B3414)},
              [](Painter& p) { Dots(p, 9, 18, 10, 20, 195, Hex(0x4A2511)); });
    BossBoard("orange", {Hex(0xFFC15E), Hex(0xFF9A1F), Hex(0xF07A0C), Hex(0xFFF1D6), Hex(0xD05A00)}, [](Painter& p) {
        Spokes(p, 10, 26, 205, 7, Hex(0xFFF4DE, 0.9f));
        p.Circle(kC, kC, 26);
        p.SetColor(Hex(0xFFF4DE));
        p.Fill();
    });
    BossBoard("donut", {Hex(0xFFB3D1), Hex(0xFF7FB0), Hex(0xE2558E), Hex(0xC98B4E), Hex(0x7A4A22)}, [](Painter& p) {
        ArtRandom rnd(21);
        const Color sprinkles[] = {Hex(0xFFFFFF), Hex(0x7FD7FF), Hex(0xFFE066), Hex(0x8CE07A)};
        p.SetLineCap(engine::LineCap::Round);
        p.SetLineWidth(7);
        for (int i = 0; i < 34; ++i) {
            // Half a turn covers every slant of a line. The range of 70 to 200 keeps the 18-pixel
            // sprinkles clear of the hole at 46 and of the rim.
            const float a = rnd.Range(0, 2 * kPi), r = rnd.Range(70, 200), turn = rnd.Range(0, kPi);
            const float x = kC + r * std::cos(a), y = kC + r * std::sin(a);
            p.SetColor(sprinkles[i % 4]);
            p.MoveTo(x - 9 * std::cos(turn), y - 9 * std::sin(turn));
            p.LineTo(x + 9 * std::cos(turn), y + 9 * std::sin(turn));
            p.Stroke();
        }
        p.Circle(kC, kC, 46);
        p.SetColor(Hex(0x3B2414));
        p.Fill();
    });
    BossBoard("shield", {Hex(0xE5EBF2), Hex(0xB8C3D1), Hex(0x8593A6), Hex(0x6C7A8E), Hex(0x2F3947)}, [](Painter& p) {
        p.SetColor(Hex(0xC23B3B));
        p.Rectangle(kC - 26, kC - 200, 52, 400);
        p.Fill();
        p.Rectangle(kC - 200, kC - 26, 400, 52);
        p.Fill();
        // Spokes only half a pixel long are nearly all cap, so they appear as twelve round studs
        // 16 pixels across.
        Spokes(p, 12, 214, 214.5f, 16, Hex(0x4B5666));
        p.Circle(kC, kC, 44);
        p.SetRadialGradient(kC - 12, kC - 12, 4, kC, kC, 44, {{0, Hex(0xFFE27A)}, {1, Hex(0xC98512)}});
        p.Fill();
    });
    BossBoard("tire", {Hex(0x5A5F6B), Hex(0x3A3E47), Hex(0x22252B), Hex(0x16181C), Hex(0x08090B)}, [](Painter& p) {
        Spokes(p, 24, 180, 222, 14, Hex(0x4D525C));
        // The hub disc goes over the tyre after the treads; its five spokes end at 110 + 9 = 119,
        // inside its radius of 130.
        p.Circle(kC, kC, 130);
        p.SetRadialGradient(kC - 30, kC - 30, 10, kC, kC, 130, {{0, Hex(0xE1E5EC)}, {1, Hex(0x8D96A5)}});
        p.Fill();
        Spokes(p, 5, 30, 110, 18, Hex(0x6B7382));
        p.Circle(kC, kC, 30);
        p.SetColor(Hex(0x3A3E47));
        p.Fill();
    });
}

// ---- knives ----

struct KnifeLook {
    // Filled by position in Knives, so reordering these fields would swap colours without an
    // error. The width is in canvas pixels and may be left out.
    Color bladeLight, bladeDark, guard, guardDark, handle, handleDark;
    float bladeWidth = 40;
};

void DrawKnife(Painter& p, const KnifeLook& k) {
    const float cx = kKnifeW / 2.0f, w = k.bladeWidth / 2;
    // Blade: tip at the top, a curved edge down to the guard.
    p.MoveTo(cx, 4);
    // The right edge curves down to 110 and the left only to 90, so the blade is not symmetrical.
    // At the default width of 40 it spans x 28 to 68.
    p.CurveTo(cx + w * 0.7f, 30, cx + w, 70, cx + w, 110);
    p.LineTo(cx + w, 210);
    p.LineTo(cx - w, 210);
    p.LineTo(cx - w, 90);
    p.CurveTo(cx - w, 60, cx - w * 0.5f, 30, cx, 4);
    p.ClosePath();
    // The stops at 0.5 and 0.52 almost touch, which gives a hard ridge down the middle: on a
    // 40-pixel blade the change takes 0.8 pixels.
    p.SetLinearGradient(cx - w, 0, cx + w, 0,
                        {{0, k.bladeLight}, {0.5f, k.bladeLight}, {0.52f, k.bladeDark}, {1, k.bladeDark}});
    p.FillPreserve();
    p.SetColor(art::palette::kOutline);
    p.SetLineWidth(3);
    p.Stroke();
    p.MoveTo(cx - w * 0.45f, 80);
    p.LineTo(cx - w * 0.45f, 200);
    p.SetColor(Color(1, 1, 1, 0.6f));
    p.SetLineWidth(4);
    p.Stroke();
    // Guard, handle with bands, pommel.
    p.RoundedRect(8, 206, kKnifeW - 16, 22, 10);
    p.SetLinearGradient(0, 206, 0, 228, {{0, k.guard}, {1, k.guardDark}});
    p.FillPreserve();
    p.SetColor(art::palette::kOutline);
    p.SetLineWidth(3);
    p.Stroke();
    p.RoundedRect(cx - 15, 228, 30, 128, 10);
    p.SetLinearGradient(cx - 15, 0, cx + 15, 0, {{0, k.handle}, {1, k.handleDark}});
    p.FillPreserve();
    p.SetColor(art::palette::kOutline);
    p.Stroke();
    p.SetColor(Color(0, 0, 0, 0.3f));
    p.SetLineWidth(5);
    for (float y : {258.0f, 286.0f, 314.0f}) {
        p.MoveTo(cx - 13, y);
        p.LineTo(cx + 13, y);
        p.Stroke();
    }
    p.Circle(cx, 364, 14);
    p.SetLinearGradient(0, 350, 0, 378, {{0, k.guard}, {1, k.guardDark}});
    p.FillPreserve();
    p.SetColor(art::palette::kOutline);
    p.SetLineWidth(3);
    p.Stroke();
}

void Knife(const std::string& name, const KnifeLook& look) {
    // The tip is at the top of the picture but the pivot counts from the bottom, hence the
    // subtraction: a share of 0.25 would put the pivot at 0.75.
    Register(name, kKnifeW, kKnifeH, kKnifePpu, {0.5f, 1.0f - kWaveKnifeTipShare},
             [look](Painter& p) { DrawKnife(p, look); });
}

// What follows "knife/" is the name KnifeLookFor is asked for, so it must match exactly, slashes
// included. "knife/default" has to stay, as it is the fallback.
void Knives() {
    Knife("knife/default", {Hex(0xF7FAFD), Hex(0x9AA6B8), Hex(0xFFE27A), Hex(0xC98512), Hex(0xA65A32), Hex(0x6E3518)});
    Knife("knife/Daggers/Seramasax",
          {Hex(0xE9EEF5), Hex(0x7C889C), Hex(0xB8C2D0), Hex(0x5D6878), Hex(0x3B3F4A), Hex(0x1F2228), 34});
    Knife("knife/Daggers/Kris", {Hex(0xFFF4D6), Hex(0xC9A45C), Hex(0xE2554F), Hex(0x8E2320), Hex(0x2E6F8E), Hex(0x173B4D)});
    Knife("knife/ghost", {Hex(0xDDF3FF, 0.8f), Hex(0x8FD3FF, 0.8f), Hex(0xBFE8FF, 0.8f), Hex(0x6DB9E8, 0.8f),
                          Hex(0x9AD4F5, 0.8f), Hex(0x5AA5D6, 0.8f)});
    Knife("knife/destroyer", {Hex(0xFFE0C2), Hex(0xFF6A2B), Hex(0xFFD23F), Hex(0xD05A00), Hex(0x8E2320), Hex(0x4A0F0D), 48});
}

// ---- effects and icons ----

void CutHalf(const std::string& name, bool left);

void Effects() {
    CutHalf("wave/apple_cut_left", true);
    CutHalf("wave/apple_cut_right", false);
    Register("wave/drop", 32, 32, 100, {0.5f, 0.5f}, [](Painter& p) {
        p.Circle(16, 16, 14);
        p.SetColor(Color::white());
        p.Fill();
    });
}

// Half an apple on a square canvas (particles are drawn square), cut face showing.
void CutHalf(const std::string& name, bool left) {
    Register(name, 128, 128, 100, {0.5f, 0.5f}, [left](Painter& p) {
        // The clip comes before the apple and also holds for the flesh, so one half of both
        // survives. Either half keeps its place on the canvas, and the two drawn at one spot form
        // a whole.
        p.Rectangle(left ? 0 : 64, 0, 64, 128);
        p.Clip();
        art::DrawApple(p, 64, 68, 116);
        p.Save();
        p.Translate(64, 68);
        p.Scale(0.5f, 0.9f);
        art::AppleShape(p, 0, 0, 116);
        p.Restore();
        p.SetColor(art::palette::kFlesh);
        p.Fill();
    });
}

void StageIcon(const std::string& name, Color fill, Color ring, bool boss) {
    Register(name, 96, 96, 100, {0.5f, 0.5f}, [=](Painter& p) {
        if (boss) {
            // The turn of kPi / 8 is half the 45 degrees between the eight points.
            p.Star(48, 48, 44, 30, 8, kPi / 8);
        } else {
            p.Circle(48, 48, 34);
        }
        p.SetColor(fill);
        p.FillPreserve();
        p.SetColor(ring);
        p.SetLineWidth(6);
        p.Stroke();
        if (!boss) return;
        // A small skull.
        p.Circle(48, 44, 16);
        p.SetColor(ring);
        p.Fill();
        // Eyes take the badge's fill colour, so they look like holes through the skull.
        p.Circle(42, 43, 4);
        p.Circle(54, 43, 4);
        p.SetColor(fill);
        p.Fill();
    });
}

void Icons() {
    StageIcon("hud/stage_todo", Hex(0x2B3866), Hex(0x8C97C7), false);
    StageIcon("hud/stage_done", Hex(0xFFC02E), Hex(0xFFF1C4), false);
    StageIcon("hud/boss_todo", Hex(0x3A2B4E), Hex(0xB08BD1), true);
    StageIcon("hud/boss_now", Hex(0xE2443A), Hex(0xFFE0DC), true);
    // The counter's knife: a white silhouette tipped up and right; its mark is the outline.
    Register("hud/knife_icon", 80, 80, 100, {0.5f, 0.5f}, [](Painter& p) {
        p.SetColor(Color::white());
        art::KnifeGlyph(p, 40, 40, 70, kPi / 4);
    });
    Register("hud/knife_icon_used", 80, 80, 100, {0.5f, 0.5f}, [](Painter& p) {
        p.SetColor(Color::white());
        art::KnifeGlyph(p, 40, 40, 70, kPi / 4);
        // Clear erases instead of painting, so the smaller glyph hollows out the larger one and
        // leaves a white outline around transparent pixels.
        p.SetOperator(engine::PaintOp::Clear);
        art::KnifeGlyph(p, 40, 40, 52, kPi / 4);
    });
}

}  // namespace

const std::vector<std::string>& BossLooks() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> looks = {"cheese", "cookie", "orange", "donut", "shield", "tire"};
    return looks;
}

std::vector<engine::Vector2> BoardPieceOutline(int index) {
    // An index out of range gives the nearest piece instead of failing.
    index = std::clamp(index, 0, kBoardPieceCount - 1);
    // Wedges start at the top and go clockwise on screen; y up here, so the angle runs down.
    const float span = 2 * kPi / kBoardPieceCount;
    const float start = kPi / 2 - index * span;
    constexpr int kSteps = 12;
    std::vector<engine::Vector2> outline{{0, 0}};
    // Both ends are included, so the outline has the centre plus 13 arc points, 14 in all. A piece
    // ends at the angle where the next begins, which leaves no gap between neighbours.
    for (int i = 0; i <= kSteps; ++i) {
        const float a = start - span * i / kSteps;
        outline.push_back({kWaveBoardRadius * std::cos(a), kWaveBoardRadius * std::sin(a)});
    }
    return outline;
}

engine::Vector2 BoardTextureUv(engine::Vector2 point) {
    // The board's centre (0, 0) maps to (0.5, 0.5) and half the sprite size to 1. Points beyond
    // the sprite are not clamped.
    return {point.x / kWaveBoardSpriteSize + 0.5f, point.y / kWaveBoardSpriteSize + 0.5f};
}

void RegisterBoardSprite(const std::string& name, const WoodLook& look, uint32_t seed,
                         const std::function<void(Painter&)>& decorate) {
    // The look, seed and decoration are captured by value, so the drawing does not depend on the
    // caller's temporaries. Rim comes last and covers whatever reaches the edge.
    Register(name, kBoardPx, kBoardPx, kBoardPpu, {0.5f, 0.5f}, [look, seed, decorate](Painter& p) {
        Face(p, look);
        if (decorate) {
            decorate(p);
        } else {
            Rings(p, look, seed);
        }
        Rim(p, look);
    });
}

std::string KnifeLookFor(const std::string& selectedKnife) {
    const std::string name = "knife/" + selectedKnife;
    // Looks only at what is registered now, so before RegisterGameplayArt has run even a known
    // knife gives the default. An empty name falls back too.
    return engine::SpriteRegistry::Has(name) ? name : "knife/default";
}

void RegisterGameplayArt() {
    // "game/apple" must be registered before the first call. Without it Resize skips "wave/apple",
    // and this check stops a later call from adding it.
    if (engine::SpriteRegistry::Has("wave/board_wood")) return;
    RegisterBoardSprite("wave/board_wood", {Hex(0xEDC08A), Hex(0xD9A264), Hex(0xB97C40), Hex(0x8E5527), Hex(0x5E3618),
                                  Hex(0x9C6230, 0.4f), Hex(0x7A4A22, 0.3f)},
              7);
    RegisterBoardSprite("wave/board_wood_blue", {Hex(0x9ACBF5), Hex(0x6AA5E0), Hex(0x4681C4), Hex(0x2C5A98), Hex(0x1A3763),
                                       Hex(0x2F5E9E, 0.4f), Hex(0x23497F, 0.3f)},
              11);
    BossBoards();
    Knives();
    Effects();
    Icons();
    // The rim apple: about 0.7 board units wide at the scale the board gives it.
    Resize("game/apple", "wave/apple", 50);
}

}  // namespace content
