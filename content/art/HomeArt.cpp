/*
 * Paints small vector pictures in code and registers each through AddSprite under a fixed or
 * numbered name. RegisterHomeArt is the entry point: it stops at once if one known sprite is
 * present, and otherwise runs the painters in turn. Each painter passes a pixel size and a lambda
 * that draws in those pixels, with y growing downwards. The painters share no state, but inside a
 * drawing the order counts, since later shapes cover earlier ones.
 */
#include "content/art/HomeArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "platform/engine/render/Texture.h"

namespace content {

using art::AddSprite;
using art::palette::Hex;
using engine::Color;
using engine::kPi;
using engine::Painter;

namespace {

// The drawings use literal coordinates for a 128 px side with 64 as the middle, so a new size
// needs new coordinates too.
constexpr int kIcon = 128;

// Strokes the path the caller left on the painter and uses it up, which is why callers fill with
// FillPreserve first. The colour stays set afterwards, so the next shape must choose its own.
void Outline(Painter& p, Color c, float width) {
    p.SetColor(c);
    p.SetLineWidth(width);
    p.SetLineJoin(engine::LineJoin::Round);
    p.Stroke();
}

void Spin() {
    AddSprite("home/spin", kIcon, kIcon, [](Painter& p) {
        const Color slices[] = {Hex(0xFF5A5F), Hex(0xFFC02E), Hex(0x3DCC6B), Hex(0x3FA7FF), Hex(0xA66BFF), Hex(0xFF8A3D)};
        constexpr float c = 64, r = 52;
        for (int i = 0; i < 6; ++i) {
            // Starting at the centre lets the arc add the straight edge out to the rim and
            // ClosePath the edge back. Slice 0 covers 0 to 60 degrees, slice 5 covers 300 to 360.
            p.MoveTo(c, c);
            p.Arc(c, c, r, i * kPi / 3, (i + 1) * kPi / 3);
            p.ClosePath();
            p.SetColor(slices[i]);
            p.Fill();
        }
        p.Circle(c, c, r);
        Outline(p, Color::white(), 7);
        p.Circle(c, c, 11);
        p.SetColor(Color::white());
        p.Fill();
        const engine::Vector2 pin[] = {{54, 4}, {74, 4}, {64, 24}};
        p.Polygon(pin);
        p.SetColor(Hex(0xFFE27A));
        p.FillPreserve();
        Outline(p, Hex(0x9A5F0A), 3);
    });
}

void FreeReward() {
    AddSprite("home/free_reward", kIcon, kIcon, [](Painter& p) {
        // A treasure chest.
        p.RoundedRect(16, 56, 96, 56, 10);
        p.SetLinearGradient(0, 56, 0, 112, {{0, Hex(0xC77A3A)}, {1, Hex(0x8E4F20)}});
        p.FillPreserve();
        Outline(p, Hex(0x5C3210), 4);
        // The lid's straight edge at y 60 overlaps the box, which starts at y 56, and the gold
        // band from 56 to 66 then hides the seam.
        p.MoveTo(16, 60);
        p.CurveTo(16, 22, 112, 22, 112, 60);
        p.ClosePath();
        p.SetLinearGradient(0, 24, 0, 60, {{0, Hex(0xE09150)}, {1, Hex(0xB0652C)}});
        p.FillPreserve();
        Outline(p, Hex(0x5C3210), 4);
        p.Rectangle(16, 56, 96, 10);
        p.SetColor(art::palette::kGold);
        p.Fill();
        p.RoundedRect(54, 52, 20, 26, 5);
        p.SetColor(art::palette::kGoldLight);
        p.FillPreserve();
        Outline(p, art::palette::kGoldDark, 3);
    });
}

void Calendar() {
    AddSprite("home/calendar", kIcon, kIcon, [](Painter& p) {
        p.RoundedRect(16, 24, 96, 90, 14);
        p.SetColor(Color::white());
        p.FillPreserve();
        Outline(p, Hex(0x9AA3B8), 3);
        // The red header is a plain rectangle; clipping to the page's own shape rounds its top
        // corners. Restore lifts the clip because the rings start at y 12, above the page's top at
        // y 24.
        p.Save();
        p.RoundedRect(16, 24, 96, 90, 14);
        p.Clip();
        p.Rectangle(16, 24, 96, 28);
        p.SetColor(Hex(0xF0443B));
        p.Fill();
        p.Restore();
        for (float x : {40.0f, 88.0f}) {
            p.RoundedRect(x - 5, 12, 10, 24, 5);
            p.SetColor(Hex(0x5A6378));
            p.Fill();
        }
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                // The last cell ends at x 26 + 60 + 14 = 100 and y 60 + 34 + 12 = 106, inside the
                // page's edges at 112 and 114.
                p.RoundedRect(26 + col * 20, 60 + row * 17, 14, 12, 3);
                p.SetColor(row == 1 && col == 2 ? Hex(0x3DCC6B) : Hex(0xD5DAE6));
                p.Fill();
            }
    });
}

void MoreGames() {
    AddSprite("home/more_games", kIcon, kIcon, [](Painter& p) {
        p.MoveTo(30, 40);
        p.LineTo(98, 40);
        p.CurveTo(124, 40, 126, 104, 104, 104);
        p.CurveTo(90, 104, 86, 86, 64, 86);
        p.CurveTo(42, 86, 38, 104, 24, 104);
        p.CurveTo(2, 104, 4, 40, 30, 40);
        p.ClosePath();
        p.SetLinearGradient(0, 40, 0, 104, {{0, Hex(0xB98BFF)}, {1, Hex(0x7A46E0)}});
        p.FillPreserve();
        Outline(p, Hex(0x4B2799), 4);
        p.SetColor(Color::white());
        p.Rectangle(26, 58, 26, 9);
        p.Fill();
        p.Rectangle(35, 49, 9, 27);
        p.Fill();
        p.Circle(88, 54, 7);
        p.SetColor(Hex(0xFFC02E));
        p.Fill();
        p.Circle(100, 68, 7);
        p.SetColor(Hex(0x3DCC6B));
        p.Fill();
    });
}

void NoAds() {
    AddSprite("home/no_ads", kIcon, kIcon, [](Painter& p) {
        p.Circle(64, 64, 54);
        p.SetColor(Color::white());
        p.Fill();
        p.RoundedRect(30, 44, 68, 40, 10);
        p.SetColor(Hex(0xF06A1E));
        p.Fill();
        // Ring and slash come after the orange block so that they cross it. The ring's stroke
        // spans radius 45 to 55, and the slash ends about 48 px from the centre, inside that band.
        p.Circle(64, 64, 50);
        Outline(p, Hex(0xE23D3D), 10);
        p.MoveTo(30, 30);
        p.LineTo(98, 98);
        p.SetLineCap(engine::LineCap::Round);
        Outline(p, Hex(0xE23D3D), 10);
    });
}

void Fruit() {
    AddSprite("home/fruit", kIcon, kIcon, [](Painter& p) {
        // A watermelon slice.
        p.MoveTo(10, 44);
        // With y growing downwards, angles from 0 to pi sweep the lower half, so the flat side is
        // on top. Radius 54 for green and 46 for red leaves an 8 px rind.
        p.Arc(64, 44, 54, 0, kPi);
        p.ClosePath();
        p.SetColor(Hex(0x2E9E3E));
        p.Fill();
        p.MoveTo(18, 44);
        p.Arc(64, 44, 46, 0, kPi);
        p.ClosePath();
        p.SetColor(Hex(0xFF4D5E));
        p.Fill();
        p.SetColor(Hex(0x2B1B1B));
        for (auto [x, y] : {std::pair{44.0f, 60.0f}, {64.0f, 70.0f}, {84.0f, 60.0f}, {56.0f, 52.0f}, {74.0f, 52.0f}}) {
            p.Ellipse(x, y, 3.5f, 5.5f);
            p.Fill();
        }
    });
}

void Avatars() {
    // The avatar number indexes these three tables, so each needs at least kHomeAvatarCount
    // entries; raising that count means adding a colour to each.
    const Color skins[] = {Hex(0xFFD2A8), Hex(0xE8A878), Hex(0xFFE0C2), Hex(0xB97850)};
    const Color shirts[] = {Hex(0x3FA7FF), Hex(0xFF5A5F), Hex(0x3DCC6B), Hex(0xA66BFF)};
    const Color hair[] = {Hex(0x5A3A22), Hex(0x222222), Hex(0xE0A030), Hex(0x7A2E1E)};
    for (int i = 0; i < kHomeAvatarCount; ++i) {
        AddSprite("home/avatar_" + std::to_string(i), 192, 192, [=](Painter& p) {
            p.Circle(96, 96, 94);
            p.SetLinearGradient(0, 0, 0, 192, {{0, Hex(0x8FD3FF)}, {1, Hex(0x4F8FE8)}});
            p.Fill();
            // The shoulders' ellipse reaches down to y 252, past the round background, so the
            // figure is drawn under a clip of the same circle.
            p.Save();
            p.Circle(96, 96, 94);
            p.Clip();
            p.Ellipse(96, 196, 70, 56);
            p.SetColor(shirts[i]);
            p.Fill();
            p.Circle(96, 86, 44);
            p.SetColor(skins[i]);
            p.Fill();
            p.MoveTo(52, 80);
            p.CurveTo(52, 30, 140, 30, 140, 80);
            p.CurveTo(120, 60, 80, 60, 52, 80);
            p.SetColor(hair[i]);
            p.Fill();
            p.SetColor(Hex(0x2B2B3A));
            p.Circle(80, 92, 6);
            p.Fill();
            p.Circle(112, 92, 6);
            p.Fill();
            p.Arc(96, 104, 16, 0.2f * kPi, 0.8f * kPi);
            p.SetLineWidth(5);
            p.SetLineCap(engine::LineCap::Round);
            p.Stroke();
            p.Restore();
        });
    }
}

void Frames() {
    const Color outer[] = {art::palette::kGold, Hex(0xC7D0E0)};
    const Color inner[] = {art::palette::kGoldDark, Hex(0x7D889E)};
    for (int i = 0; i < kHomeFrameCount; ++i) {
        AddSprite("home/frame_" + std::to_string(i), 224, 224, [=](Painter& p) {
            // Under the even-odd rule the area inside both circles counts as outside, so one fill
            // gives a 16 px ring with an empty middle. The highlight at radius 102 runs midway
            // between 94 and 110.
            p.SetEvenOddFill(true);
            p.Circle(112, 112, 110);
            p.Circle(112, 112, 94);
            p.SetLinearGradient(0, 0, 0, 224, {{0, outer[i]}, {1, inner[i]}});
            p.Fill();
            p.SetEvenOddFill(false);
            p.Circle(112, 112, 102);
            Outline(p, Color(1, 1, 1, 0.45f), 3);
        });
    }
}

void Bar() {
    AddSprite(
        "home/nav_bar", 96, 96,
        [](Painter& p) {
            // The shape is 24 px taller than the canvas, so its bottom edge and the outline along
            // it fall outside and the bar shows no lower border.
            p.RoundedRect(0, 0, 96, 120, 36);
            p.SetLinearGradient(0, 0, 0, 96, {{0, Hex(0x34427A)}, {1, Hex(0x1C2444)}});
            p.FillPreserve();
            Outline(p, Hex(0x5A6CA8), 3);
        },
        {40, 40, 40, 40});
    AddSprite(
        "home/nav_highlight", 96, 96,
        [](Painter& p) {
            p.RoundedRect(2, 2, 92, 92, 30);
            p.SetLinearGradient(0, 0, 0, 96, {{0, Hex(0xFFD74A)}, {1, Hex(0xFF9F1C)}});
            p.FillPreserve();
            Outline(p, Hex(0xC7701A), 3);
            p.RoundedRect(10, 8, 76, 22, 11);
            p.SetColor(Color(1, 1, 1, 0.3f));
            p.Fill();
        },
        {34, 34, 34, 34});
    AddSprite("home/dot", 48, 48, [](Painter& p) {
        p.Circle(24, 24, 21);
        p.SetColor(Hex(0xFF3B3B));
        p.FillPreserve();
        Outline(p, Color::white(), 4);
    });
    AddSprite(
        "home/round_button", 128, 128,
        [](Painter& p) {
            p.Circle(64, 68, 60);
            p.SetColor(Hex(0x1D2A55));
            p.Fill();
            p.Circle(64, 62, 58);
            p.SetLinearGradient(0, 4, 0, 120, {{0, Hex(0x5A6FC0)}, {1, Hex(0x32407E)}});
            p.FillPreserve();
            Outline(p, Hex(0x7F93DD), 3);
        });
}

// The collection's tile backgrounds, one colour per knife category, and a brighter edged
// one for the equipped knife.
void CollectionTiles() {
    const Color colours[kKnifeCategoryTiles] = {Hex(0x3A4C8A), Hex(0x2F6B7A), Hex(0x6A3F8F), Hex(0x8A4A2A),
                                                Hex(0x8A2F3A), Hex(0x2F7A45), Hex(0x5A5F70)};
    for (int i = 0; i < kKnifeCategoryTiles; ++i) {
        for (bool selected : {false, true}) {
            const std::string name = std::string(selected ? "collection/bg_selected_" : "collection/bg_") + std::to_string(i);
            AddSprite(
                name, 96, 96,
                [c = colours[i], selected](Painter& p) {
                    p.RoundedRect(2, 2, 92, 92, 26);
                    // The lower end is the same colour at 70 percent, so a new category needs a
                    // single entry in the table.
                    p.SetLinearGradient(0, 0, 0, 96, {{0, c}, {1, Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1)}});
                    p.FillPreserve();
                    Outline(p, selected ? Hex(0x7CFF6B) : Color(1, 1, 1, 0.25f), selected ? 7 : 3);
                },
                {32, 32, 32, 32});
        }
    }
}

// The reward chain's apple cells: piles growing from one apple to five.
void ApplePiles() {
    struct Place {
        float x, y, size;
    };
    // Row i holds i + 1 apples and is named with that count. Within a row the order is the paint
    // order: from the third row on, the upper apples come last and overlap those below.
    static const std::vector<std::vector<Place>> piles = {
        {{64, 70, 96}},
        {{44, 74, 74}, {84, 70, 78}},
        {{36, 84, 62}, {92, 84, 62}, {64, 54, 66}},
        {{30, 90, 56}, {64, 94, 58}, {98, 90, 56}, {64, 50, 60}},
        {{26, 96, 50}, {64, 98, 52}, {102, 96, 50}, {45, 62, 52}, {83, 62, 52}},
    };
    for (std::size_t i = 0; i < piles.size(); ++i) {
        AddSprite("chain/apples_" + std::to_string(i + 1), kIcon, kIcon, [pile = piles[i]](Painter& p) {
            for (const Place& a : pile) art::DrawApple(p, a.x, a.y, a.size);
        });
    }
}

}  // namespace

void RegisterHomeArt() {
    // One sprite stands for the whole set. Bar registers it, so if it is renamed there, this name
    // must change too, or each call would go on to paint everything again.
    if (engine::SpriteRegistry::Has("home/round_button")) return;
    Spin();
    FreeReward();
    Calendar();
    MoreGames();
    NoAds();
    Fruit();
    Avatars();
    Frames();
    Bar();
    CollectionTiles();
    ApplePiles();
}

}  // namespace content
