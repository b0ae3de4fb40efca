// Game objects of the menus: apples and their halves and the default knife. The boards are
// drawn once, with the wave mode's art.
#include <string>

#include "content/art/ArtKit.h"
#include "content/art/ArtLibrary.h"

namespace content::art {

using engine::Color;
using engine::Painter;
using palette::Hex;

namespace {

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
}

}  // namespace content::art
