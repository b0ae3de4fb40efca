// The leaderboard's avatars and row dressings and the rating prompt's faces.
#include <array>
#include <cmath>
#include <string>

#include "content/art/ArtKit.h"
#include "content/art/ServiceArt.h"

namespace content::art {

using engine::Color;
using engine::kPi;
using engine::Painter;
using palette::Hex;

namespace {

// The avatar painter places its parts relative to the centre, but radii and offsets are fixed
// pixels, so a new size would move the shapes without scaling them. The same goes for the faces.
constexpr int kAvatarSize = 128;
constexpr int kFaceSize = 256;

// Eight players' faces: a coloured disc with a simple face and a knife-tip hair line.
void Avatar(int index) {
    // One colour per avatar, looked up by index without a range check. kAvatarCount must not
    // exceed the eight entries.
    static constexpr std::array<unsigned, 8> kColors{0x4FA3FF, 0xFF7A66, 0x5BCB45, 0xFFC02E,
                                                     0xB27BFF, 0x2EC4B6, 0xFF5FA2, 0x8D99AE};
    AddSprite("avatar/" + std::to_string(index), kAvatarSize, kAvatarSize, [index](Painter& p) {
        const float c = kAvatarSize / 2.0f;
        p.SetColor(Hex(0xFFFFFF));
        // Nested discs of radius 62, 56 and 34 give a white border 6 pixels wide, the coloured
        // ground and the face.
        p.Circle(c, c, c - 2);
        p.Fill();
        p.SetColor(Hex(kColors[static_cast<size_t>(index)]));
        p.Circle(c, c, c - 8);
        p.Fill();
        p.SetColor(Hex(0xFFE0C2));
        p.Circle(c, c + 8, 34);
        p.Fill();
        p.SetColor(Hex(0x2B2F42));
        p.Circle(c - 12, c + 4, 4.5f);
        p.Circle(c + 12, c + 4, 4.5f);
        p.Fill();
        p.SetLineWidth(4);
        // With y growing downwards, the arc from 27 to 153 degrees is the lower part of the circle
        // and reads as a smile. It uses the dark colour set for the eyes.
        p.Arc(c, c + 14, 12, 0.15f * kPi, 0.85f * kPi);
        p.Stroke();
        // Hair: a few spikes that differ per player.
        p.SetColor(Hex(0x2B2F42, 0.85f));
        // There are 3 to 5 spikes, spread evenly over 52 pixels. Index 4 gives 3 + 1 = 4 spikes at
        // x = 38, 55.3, 72.7 and 90. The hair depends on index % 3, so avatars 0, 3 and 6 share a
        // cut and differ by colour.
        for (int s = 0; s < 3 + index % 3; ++s) {
            const float x = c - 26 + s * (52.0f / (2 + index % 3));
            p.MoveTo(x - 9, c - 18);
            // The tips rise by 0, 5 or 10 extra pixels; for index 4 the first three reach y = 19,
            // 14 and 24.
            p.LineTo(x, c - 40 - (s + index) % 3 * 5);
            p.LineTo(x + 9, c - 18);
            p.ClosePath();
        }
        p.Fill();
    });
}

// One face per star value: from sad (0) to delighted (4).
void Face(int value) {
    AddSprite("emoji/" + std::to_string(value), kFaceSize, kFaceSize, [value](Painter& p) {
        const float c = kFaceSize / 2.0f;
        p.SetColor(palette::kGoldDark);
        p.Circle(c, c + 4, c - 10);
        p.Fill();
        p.SetColor(palette::kGold);
        p.Circle(c, c, c - 12);
        p.Fill();
        p.SetColor(Hex(0x5A3A12));
        p.Ellipse(c - 38, c - 22, 11, 16);
        p.Ellipse(c + 38, c - 22, 11, 16);
        p.Fill();
        // The mouth bends from a frown to a wide smile.
        const float bend = (value - 1.5f) * 22.0f;
        p.SetLineWidth(12);
        p.SetLineCap(engine::LineCap::Round);
        p.MoveTo(c - 48, c + 40);
        // The ends stay at y = 168 and the two control points move by bend. Value 0 gives -33 and
        // pulls the middle up into a frown, 1 gives -11, 2 gives 11, and 4 gives 55 for the widest
        // smile.
        p.CurveTo(c - 20, c + 40 + bend, c + 20, c + 40 + bend, c + 48, c + 40);
        p.Stroke();
        // The top rating alone gets two stars, near the upper left and right of the face.
        if (value == 4) {
            p.SetColor(palette::kApple);
            p.Star(c - 70, c - 70, 20, 9, 5);
            p.Star(c + 70, c - 70, 20, 9, 5);
            p.Fill();
        }
    });
}

// The corners end 2 + 30 = 32 pixels from the edge, inside the margins of 36, so stretching the 24
// pixels in the middle does not bend them.
void Row(const std::string& name, Color top, Color bottom) {
    AddSprite(
        name, 96, 96,
        [top, bottom](Painter& p) {
            p.SetLinearGradient(0, 0, 0, 96, {{0, top}, {1, bottom}});
            p.RoundedRect(2, 2, 92, 92, 30);
            p.Fill();
        },
        {36, 36, 36, 36});
}

}  // namespace

void RegisterServiceArt() {
    // Avatar 0 is the first sprite registered, so its presence means that an earlier call has
    // already run.
    if (engine::SpriteRegistry::Has("avatar/0")) return;
    for (int i = 0; i < kAvatarCount; ++i) Avatar(i);
    for (int v = 0; v < 5; ++v) Face(v);
    Row("leaderboard/row", Hex(0xFFFFFF), Hex(0xE9ECF5));
    Row("leaderboard/row_own", Hex(0xFFD45C), Hex(0xF2A922));
    Row("leaderboard/score", Hex(0xE4E8F4), Hex(0xD3D9EA));
    Row("leaderboard/score_own", Hex(0xC98512), Hex(0xA86A08));
}

}  // namespace content::art
