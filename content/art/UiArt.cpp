// Panels, buttons and bars: rounded, sliced, light enough to tint.
#include "content/art/ArtKit.h"

namespace content::art {

using engine::Color;
using engine::Painter;
using palette::Hex;

namespace {

// Filled by position in the calls below: upper and lower colour of the face, then the darker lip.
struct ButtonColors {
    Color top, bottom, lip;
};

// A rounded button with a darker lip below it (the pressed-down 3D look of casual games).
void Button(const std::string& name, ButtonColors c) {
    // Lip and face are the same rounded shape, kLip pixels apart. The lip spans y = 12 to 110 and
    // the face 2 to 100, so a strip 10 pixels high stays visible under the face.
    constexpr int W = 128, H = 112, kLip = 10, kRadius = 34;
    AddSprite(
        name, W, H,
        [c](Painter& p) {
            p.RoundedRect(2, kLip + 2, W - 4, H - kLip - 4, kRadius);
            p.SetColor(c.lip);
            p.Fill();
            p.RoundedRect(2, 2, W - 4, H - kLip - 4, kRadius);
            p.SetLinearGradient(0, 2, 0, H - kLip, {{0, c.top}, {1, c.bottom}});
            p.Fill();
            // Gloss on the upper half.
            p.RoundedRect(12, 8, W - 24, 30, 15);
            p.SetColor(Color(1, 1, 1, 0.22f));
            p.Fill();
        },
        {40, 48, 40, 40});
}

}  // namespace

void RegisterUiArt() {
    AddSprite(
        "ui/panel", 96, 96,
        [](Painter& p) {
            // Plain white, so a tint multiplied onto it comes out as the tint itself. The corners
            // end 31 pixels from the edge, just inside the margins of 32.
            p.RoundedRect(1, 1, 94, 94, 30);
            p.SetColor(Color::white());
            p.Fill();
        },
        {32, 32, 32, 32});
    AddSprite(
        "ui/panel_dark", 96, 96,
        [](Painter& p) {
            p.RoundedRect(1, 1, 94, 94, 30);
            // This panel has its colours painted in, unlike the white one above, and a thin
            // lighter outline along the same path.
            p.SetLinearGradient(0, 0, 0, 96, {{0, Hex(0x2E3A63)}, {1, Hex(0x222B4A)}});
            p.FillPreserve();
            p.SetColor(Hex(0x4A5B8F));
            p.SetLineWidth(3);
            p.Stroke();
        },
        {32, 32, 32, 32});
    Button("ui/button_green", {Hex(0x6FE37A), Hex(0x37B948), Hex(0x23803A)});
    Button("ui/button_blue", {Hex(0x5FB2FF), Hex(0x2D7DE0), Hex(0x1D53A3)});
    Button("ui/button_red", {Hex(0xFF7B72), Hex(0xE23D3D), Hex(0xA22525)});
    Button("ui/button_yellow", {Hex(0xFFE066), Hex(0xFFB526), Hex(0xC7801A)});
    Button("ui/button_grey", {Hex(0xC9CDD8), Hex(0x979DAD), Hex(0x646A7A)});
    // Passes no margins, as a circle has no straight part that could be stretched.
    AddSprite("ui/circle", 128, 128, [](Painter& p) {
        p.Circle(64, 64, 63);
        p.SetColor(Color::white());
        p.Fill();
    });
    // Paint covers the whole surface without a path, so there is no soft edge and the sprite can
    // be scaled to any solid rectangle.
    AddSprite("ui/white", 4, 4, [](Painter& p) {
        p.SetColor(Color::white());
        p.Paint();
    });
    AddSprite(
        "ui/bar_bg", 64, 32,
        [](Painter& p) {
            // The ends are half circles of radius 15 that stop at x = 16, which matches the side
            // margins, so a long bar keeps its round ends.
            p.RoundedRect(1, 1, 62, 30, 15);
            p.SetColor(Hex(0x141A2E, 0.85f));
            p.FillPreserve();
            p.SetColor(Hex(0x000000, 0.35f));
            p.SetLineWidth(2);
            p.Stroke();
        },
        {16, 15, 16, 15});
    AddSprite(
        "ui/bar_fill", 64, 32,
        [](Painter& p) {
            // Same size and margins as the background, so the two can be laid over each other at
            // equal size. The shape is inset by 3 pixels against 1 there, which leaves a dark
            // border of 2 pixels around the fill.
            p.RoundedRect(3, 3, 58, 26, 13);
            // White to light grey keeps the fill open to tinting while the shading still shows.
            p.SetLinearGradient(0, 3, 0, 29, {{0, Color::white()}, {1, Hex(0xD8DCE6)}});
            p.Fill();
            p.RoundedRect(9, 6, 46, 7, 3.5f);
            p.SetColor(Color(1, 1, 1, 0.6f));
            p.Fill();
        },
        {16, 15, 16, 15});
}

}  // namespace content::art
