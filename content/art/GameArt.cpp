// Game objects: apples and their halves, the default knife, the wooden boards and their pieces.
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "content/art/ArtLibrary.h"

namespace content::art {

using engine::Color;
using engine::kPi;
using engine::Painter;
using palette::Hex;

namespace {

constexpr int kBoardPx = 256;  // 2.56 units: the wood's radius is 1.25 units plus a margin
constexpr float kBoardC = kBoardPx / 2.0f;
constexpr float kBoardR = kBoardRadius * 100.0f;

const WoodLook kWood{Hex(0xE8B677), Hex(0xD39A5B), Hex(0xB67A3E), Hex(0x8E5527), Hex(0x5E3618),
                     Hex(0x9C6230, 0.45f), Hex(0x7A4A22, 0.35f)};
const WoodLook kBlueWood{Hex(0x8EC2F2), Hex(0x64A0DE), Hex(0x457FC2), Hex(0x2C5A98), Hex(0x1A3763),
                         Hex(0x2F5E9E, 0.45f), Hex(0x23497F, 0.35f)};

void DrawBoard(Painter& p, const WoodLook& w, uint32_t seed) {
    ArtRandom rnd(seed);
    // Drop shadow, face, rings, grain, rim.
    p.Circle(kBoardC, kBoardC + 3, kBoardR - 1);
    p.SetColor(Color(0, 0, 0, 0.25f));
    p.Fill();
    p.Circle(kBoardC, kBoardC, kBoardR - 2);
    p.SetRadialGradient(kBoardC - 20, kBoardC - 24, 8, kBoardC, kBoardC, kBoardR,
                        {{0, w.centre}, {0.6f, w.mid}, {1, w.edge}});
    p.Fill();
    p.SetLineWidth(2.5f);
    p.SetColor(w.ring);
    for (float r : {16.0f, 32.0f, 50.0f, 67.0f, 84.0f, 100.0f}) {
        WobblyRing(p, kBoardC, r, 1.6f, 1.0f, 90, rnd);
        p.Stroke();
    }
    p.SetColor(w.grain);
    GrainLines(p, kBoardC, 9, {20, 70}, {14, 38}, {1.5f, 3.0f}, 0.05f, rnd);
    p.Circle(kBoardC, kBoardC, 5);
    p.SetColor(w.rimDark);
    p.Fill();
    p.Circle(kBoardC, kBoardC, kBoardR - 7);
    p.SetColor(w.rim);
    p.SetLineWidth(9);
    p.Stroke();
    p.Circle(kBoardC, kBoardC, kBoardR - 2);
    p.SetColor(w.rimDark);
    p.SetLineWidth(3);
    p.Stroke();
    // Soft light from the top-left.
    p.NewPath();
    p.Arc(kBoardC, kBoardC, kBoardR - 16, kPi * 1.05f, kPi * 1.45f);
    p.SetColor(Color(1, 1, 1, 0.22f));
    p.SetLineWidth(6);
    p.Stroke();
}

void Board(const std::string& name, const WoodLook& w, uint32_t seed) {
    AddSprite(name, kBoardPx, kBoardPx, [w, seed](Painter& p) { DrawBoard(p, w, seed); });
}

void BoardPiece(int index) {
    AddSprite("game/board_piece_" + std::to_string(index), kBoardPx, kBoardPx, [index](Painter& p) {
        // The outline is in units, y up; the canvas is pixels, y down.
        std::vector<engine::Vector2> px;
        for (engine::Vector2 v : BoardPieceOutline(index)) px.push_back({kBoardC + v.x * 100, kBoardC - v.y * 100});
        p.Polygon(px);
        p.Clip();
        DrawBoard(p, kWood, 7);
        // Fresh, lighter wood along the two broken edges.
        p.ResetClip();
        p.MoveTo(px[1].x, px[1].y);
        p.LineTo(px[0].x, px[0].y);
        p.LineTo(px.back().x, px.back().y);
        p.SetColor(Hex(0xF6D3A0));
        p.SetLineWidth(4);
        p.SetLineJoin(engine::LineJoin::Round);
        p.Stroke();
    });
}

void Knife() {
    constexpr int W = 40, H = 160;
    AddSprite("game/knife_default", W, H, [](Painter& p) {
        const float cx = W / 2.0f;
        // Blade: tip at the top, straight spine down to the guard.
        p.MoveTo(cx, 3);
        p.CurveTo(cx + 7, 12, cx + 11, 24, cx + 11, 36);
        p.LineTo(cx + 11, 92);
        p.LineTo(cx - 11, 92);
        p.LineTo(cx - 11, 36);
        p.CurveTo(cx - 11, 24, cx - 6, 12, cx, 3);
        p.ClosePath();
        p.SetLinearGradient(cx - 11, 0, cx + 11, 0,
                            {{0, Hex(0xF7FAFD)}, {0.5f, Hex(0xD3DBE6)}, {0.51f, Hex(0xAEB9C9)}, {1, Hex(0x8D9AAE)}});
        p.FillPreserve();
        p.SetColor(palette::kOutline);
        p.SetLineWidth(2);
        p.Stroke();
        p.MoveTo(cx - 4, 30);
        p.LineTo(cx - 4, 86);
        p.SetColor(Color(1, 1, 1, 0.7f));
        p.SetLineWidth(2.5f);
        p.Stroke();
        // Guard.
        p.RoundedRect(3, 90, W - 6, 13, 6);
        p.SetLinearGradient(0, 90, 0, 103, {{0, palette::kGoldLight}, {1, palette::kGoldDark}});
        p.FillPreserve();
        p.SetColor(palette::kOutline);
        p.SetLineWidth(2);
        p.Stroke();
        // Handle with grip bands, then the pommel.
        p.RoundedRect(cx - 8, 103, 16, 46, 6);
        p.SetLinearGradient(cx - 8, 0, cx + 8, 0, {{0, Hex(0xA65A32)}, {1, Hex(0x6E3518)}});
        p.FillPreserve();
        p.SetColor(palette::kOutline);
        p.Stroke();
        p.SetColor(Hex(0x4A220E, 0.8f));
        p.SetLineWidth(3);
        for (float y : {115.0f, 125.0f, 135.0f}) {
            p.MoveTo(cx - 7, y);
            p.LineTo(cx + 7, y);
            p.Stroke();
        }
        p.Circle(cx, 151, 7);
        p.SetLinearGradient(0, 144, 0, 158, {{0, palette::kGoldLight}, {1, palette::kGoldDark}});
        p.FillPreserve();
        p.SetColor(palette::kOutline);
        p.SetLineWidth(2);
        p.Stroke();
    });
}

void AppleHalf(const std::string& name, bool left) {
    constexpr int S = 128;
    AddSprite(name, S / 2, S, [left](Painter& p) {
        // Draw the whole apple shifted so the kept half lands on the canvas, clip at the cut.
        float cx = left ? S / 2.0f : 0.0f;
        p.Rectangle(0, 0, S / 2.0f, S);
        p.Clip();
        DrawApple(p, cx, 68, 116);
        // The cut face: cream flesh with two seeds, narrower than the half.
        p.Save();
        p.Translate(cx, 68);
        p.Scale(0.55f, 0.92f);
        AppleShape(p, 0, 0, 116);
        p.Restore();
        p.SetColor(palette::kFlesh);
        p.FillPreserve();
        p.SetColor(Hex(0xE9C98A));
        p.SetLineWidth(3);
        p.Stroke();
        for (float dy : {-8.0f, 10.0f}) {
            p.Ellipse(left ? cx - 8 : cx + 8, 68 + dy, 4, 7);
            p.SetColor(Hex(0x4A2A14));
            p.Fill();
        }
    });
}

}  // namespace

void RegisterGameArt() {
    AddSprite("game/apple", 128, 128, [](Painter& p) { DrawApple(p, 64, 68, 116); });
    AppleHalf("game/apple_half_left", true);
    AppleHalf("game/apple_half_right", false);
    Knife();
    Board("game/board_wood", kWood, 7);
    Board("game/board_wood_blue", kBlueWood, 11);
    for (int i = 0; i < kBoardPieceCount; ++i) BoardPiece(i);
}

}  // namespace content::art
