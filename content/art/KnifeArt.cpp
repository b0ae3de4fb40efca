// One picture per knife of the catalogue. Each knife has its own look (blade shape, guard,
// handle and colours); a knife added to the catalogue without a look gets one made from its
// name, so it still differs from its neighbours.
#include "content/art/KnifeArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/art/ArtKit.h"
#include "content/art/GameplayArt.h"
#include "home/KnifeDataScriptable.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"

namespace content {

using engine::Color;
using engine::Painter;
using art::palette::Hex;

namespace {

// Knives are drawn upright with the tip at the top. The blade ends at y 210 and the handle starts
// at 228, so the guard's band from 204 to 228 fills the space between them. Moving one of these
// lines without the others can open a gap.
constexpr int kW = 96;
constexpr int kH = 384;
constexpr float kCx = kW / 2.0f;
constexpr float kBladeBase = 210;
constexpr float kGuardTop = 204;
constexpr float kGuardBottom = 228;

// Arrow has to stay last: LookFromName picks among the first 11 values, 0 to 10, for a plain knife
// and so leaves it out. A new shape goes before Arrow, with that 11 raised by one, and needs a
// case in BladePath.
enum class Blade { Leaf, Chef, Curved, Wavy, Cleaver, Needle, Serrated, Tanto, Trident, Crystal, Flame, Arrow };
enum class Guard { Bar, Disc, Winged, Collar };
enum class Handle { Banded, Wrapped, Grain, Ring };
enum class Pattern { None, Stripes, Dots, Etch };

// Looks are filled in by position, in the table below and in LookFromName, so a field added in the
// middle would shift the values after it. Rows that stop after handleDark get no pattern and no
// accent.
struct Look {
    Blade blade;
    Guard guard;
    Handle handle;
    float width;  // blade width in pixels
    unsigned bladeLight, bladeDark, guardColor, handleLight, handleDark;
    Pattern pattern = Pattern::None;
    // Zero stands for none, so pure black cannot be an accent. With a pattern the accent colours
    // its marks; without one it colours the gem on the guard.
    unsigned accent = 0;  // gem or pattern colour; 0 = none
};

// clang-format off
const std::map<std::string, Look>& Looks() {
    // Built once, on the first call. RegisterKnifeArt looks knives up by the string KnifeName
    // returns, so a key must match it exactly or the knife gets a generated look.
    static const std::map<std::string, Look> looks = {
        // Daggers
        {"Daggers/Seramasax", {Blade::Leaf, Guard::Bar, Handle::Banded, 34, 0xE9EEF5, 0x7C889C, 0xB8C2D0, 0x3B3F4A, 0x1F2228}},
        {"Daggers/Kris", {Blade::Wavy, Guard::Winged, Handle::Wrapped, 34, 0xFFF4D6, 0xC9A45C, 0xE2554F, 0x2E6F8E, 0x173B4D}},
        {"Daggers/Stiletto", {Blade::Needle, Guard::Disc, Handle::Banded, 22, 0xF2F6FA, 0x8E9AAE, 0x3FA7D6, 0x22313F, 0x111922, Pattern::None, 0x7DE0FF}},
        {"Daggers/Dirk", {Blade::Leaf, Guard::Collar, Handle::Grain, 42, 0xF4F1EA, 0x9B9182, 0x7A4A22, 0xB07A45, 0x6E4420}},
        {"Daggers/Kukri", {Blade::Curved, Guard::Collar, Handle::Grain, 40, 0xE7ECEF, 0x6F7C86, 0xC9A45C, 0x8B5A2B, 0x4F2F14}},
        {"Daggers/Tanto", {Blade::Tanto, Guard::Disc, Handle::Wrapped, 36, 0xF7FAFD, 0x8D99A8, 0x2B2B2B, 0xC23B3B, 0x6E1717}},
        {"Daggers/Baselard", {Blade::Leaf, Guard::Winged, Handle::Ring, 46, 0xEDE7FF, 0x8C7FB8, 0x6A4FB3, 0x4A3A7A, 0x2A1F4A, Pattern::Etch, 0xB9A6FF}},
        {"Daggers/Rondel", {Blade::Needle, Guard::Disc, Handle::Ring, 28, 0xFFE9C9, 0xC98E42, 0x3C8F5A, 0x1F5C36, 0x0E331D, Pattern::None, 0xFFD23F}},
        // Knives
        {"Knives/Cleaver", {Blade::Cleaver, Guard::Collar, Handle::Grain, 66, 0xEEF2F5, 0x7E8A96, 0x5A5F66, 0x9C6230, 0x5E3618}},
        {"Knives/Santoku", {Blade::Chef, Guard::Collar, Handle::Wrapped, 50, 0xF5F7FA, 0x9AA6B8, 0x222222, 0x3A3A3A, 0x111111, Pattern::Dots, 0xCED6E0}},
        {"Knives/Bowie", {Blade::Chef, Guard::Bar, Handle::Banded, 44, 0xF1ECE2, 0xA39A88, 0xC98512, 0x6B3E1E, 0x3A200D}},
        {"Knives/Karambit", {Blade::Curved, Guard::Collar, Handle::Ring, 34, 0x3A3F4A, 0x15181E, 0xFF8A00, 0xFF8A00, 0xB35A00}},
        {"Knives/Machete", {Blade::Cleaver, Guard::Bar, Handle::Wrapped, 50, 0xD9E6C3, 0x7E8F5C, 0x4E5A36, 0x2F3A1E, 0x171E0C}},
        {"Knives/Skinner", {Blade::Leaf, Guard::Collar, Handle::Grain, 52, 0xFFF6E8, 0xB59E7A, 0x8E2320, 0xE0A86A, 0x9C6230}},
        {"Knives/Fillet", {Blade::Needle, Guard::Collar, Handle::Banded, 30, 0xE8F7FF, 0x7FB2CC, 0x2C7DA0, 0x2C7DA0, 0x164459}},
        {"Knives/Balisong", {Blade::Tanto, Guard::Bar, Handle::Banded, 32, 0xF0F0F0, 0x9A9A9A, 0xD12E8A, 0xD12E8A, 0x7A124F, Pattern::Dots, 0xFFB3E1}},
        // Special
        {"Special/Katana", {Blade::Curved, Guard::Disc, Handle::Wrapped, 30, 0xFFFFFF, 0xA9B4C2, 0xFFC02E, 0x1E2233, 0x0B0D15, Pattern::Etch, 0xDDE5F0}},
        {"Special/Scimitar", {Blade::Curved, Guard::Winged, Handle::Banded, 42, 0xFFF3C4, 0xD9A441, 0x1FA37A, 0x0F6B4F, 0x063A2A, Pattern::None, 0xFF4F6D}},
        {"Special/Falchion", {Blade::Cleaver, Guard::Winged, Handle::Ring, 48, 0xFDE2E2, 0xC07070, 0x8E2320, 0x5A1010, 0x2E0606, Pattern::Etch, 0xFFC1C1}},
        {"Special/Sickle", {Blade::Curved, Guard::Collar, Handle::Grain, 26, 0xDFF7FF, 0x6FB7D3, 0x5B3A1E, 0xA06A3A, 0x5B3A1E}},
        {"Special/Trident", {Blade::Trident, Guard::Bar, Handle::Banded, 60, 0xC6F6FF, 0x3AA8C9, 0xFFC02E, 0x1565A8, 0x0A355A, Pattern::None, 0xFFE27A}},
        {"Special/Crystal", {Blade::Crystal, Guard::Disc, Handle::Ring, 52, 0xD8FBFF, 0x5ED3F3, 0xB7F0FF, 0x7A5CC8, 0x3D2A7A, Pattern::None, 0xFFFFFF}},
        {"Special/Ember", {Blade::Flame, Guard::Winged, Handle::Wrapped, 48, 0xFFE45C, 0xFF3D00, 0x3A1A0A, 0x5A2A10, 0x2A1206, Pattern::None, 0xFFB000}},
        {"Special/Thunder", {Blade::Serrated, Guard::Winged, Handle::Banded, 46, 0xFFFBD1, 0xF2C200, 0x3B2B8E, 0x2A1F6E, 0x140E3A, Pattern::Etch, 0x7FE8FF}},
        // Video
        {"Video/Candy", {Blade::Leaf, Guard::Disc, Handle::Banded, 44, 0xFFFFFF, 0xFFD6E6, 0xFF5DA2, 0xFF5DA2, 0xC22F72, Pattern::Stripes, 0xFF3B7A}},
        {"Video/Carrot", {Blade::Needle, Guard::Collar, Handle::Grain, 40, 0xFFB15C, 0xE8661C, 0x3DBB3D, 0x52C852, 0x237A23, Pattern::Stripes, 0xC2500F}},
        {"Video/Feather", {Blade::Leaf, Guard::Collar, Handle::Banded, 50, 0xE9FBFF, 0x8FD3FF, 0xFFFFFF, 0xDCE6F0, 0x9AA6B8, Pattern::Etch, 0x4DA6E8}},
        {"Video/Leaf", {Blade::Leaf, Guard::Collar, Handle::Grain, 54, 0xA9F08A, 0x3E9E2A, 0x6B4A22, 0x8E6A3A, 0x4F361A, Pattern::Etch, 0x2E7A1E}},
        {"Video/Pencil", {Blade::Tanto, Guard::Bar, Handle::Banded, 36, 0xFFE066, 0xE8B100, 0xE2554F, 0xFFB6C1, 0xE07A8A, Pattern::Stripes, 0xFFF3B0}},
        {"Video/Swordfish", {Blade::Needle, Guard::Winged, Handle::Wrapped, 36, 0x9FD9FF, 0x3A7FC2, 0x1F5C99, 0x6FB4E8, 0x2B5F99, Pattern::Dots, 0xFFFFFF}},
        // Boss
        {"Boss/CheeseWedge", {Blade::Cleaver, Guard::Disc, Handle::Banded, 54, 0xFFE27A, 0xF2B705, 0xC98512, 0xF2B705, 0xA87300, Pattern::Dots, 0xE0A100}},
        {"Boss/CookieCutter", {Blade::Serrated, Guard::Bar, Handle::Grain, 44, 0xE8B27A, 0xA8683A, 0x5A3018, 0x7A4A22, 0x4A2A12, Pattern::Dots, 0x3A1F0E}},
        {"Boss/OrangePeeler", {Blade::Curved, Guard::Disc, Handle::Banded, 40, 0xFFC266, 0xFF8A00, 0x3DBB3D, 0xFFA63D, 0xD96E00, Pattern::Etch, 0xFFF0C4}},
        {"Boss/DonutSlicer", {Blade::Leaf, Guard::Disc, Handle::Ring, 48, 0xFFB3D9, 0xFF5DA2, 0xC98A5A, 0xC98A5A, 0x8A5530, Pattern::Dots, 0x7DE0FF}},
        {"Boss/ShieldBreaker", {Blade::Tanto, Guard::Winged, Handle::Banded, 50, 0xDCE6F0, 0x5D6878, 0xC23B3B, 0x3B4A8E, 0x1C2450, Pattern::Etch, 0xFFC02E}},
        {"Boss/TireRipper", {Blade::Serrated, Guard::Collar, Handle::Wrapped, 48, 0x4A4F5A, 0x1E2128, 0x7A7F8A, 0x2A2D33, 0x111316, Pattern::Stripes, 0xFFC02E}},
        {"Boss/CheeseCrown", {Blade::Crystal, Guard::Winged, Handle::Ring, 56, 0xFFF3B0, 0xFFC02E, 0xE2554F, 0xFFC02E, 0xC98512, Pattern::None, 0xE2554F}},
        {"Boss/TireCrown", {Blade::Flame, Guard::Winged, Handle::Banded, 50, 0x9AA6B8, 0x2A2D33, 0xFFC02E, 0x1E2128, 0x000000, Pattern::None, 0xFF3D00}},
        // Challenge
        {"Challenge/DesertFang", {Blade::Curved, Guard::Bar, Handle::Wrapped, 38, 0xFFE8B8, 0xD9A45C, 0xB5651D, 0x8A4B16, 0x4F2A0B, Pattern::Etch, 0xFFF6E0}},
        {"Challenge/Sandstorm", {Blade::Wavy, Guard::Winged, Handle::Ring, 42, 0xFFD98A, 0xC98E42, 0x2F7F8E, 0x2F7F8E, 0x164A54, Pattern::Dots, 0xFFF0C4}},
        {"Challenge/FrostBite", {Blade::Crystal, Guard::Collar, Handle::Banded, 44, 0xF0FCFF, 0x9FE3F7, 0x6DB9E8, 0x2B6FA8, 0x163C5E, Pattern::None, 0xFFFFFF}},
        {"Challenge/Blizzard", {Blade::Serrated, Guard::Disc, Handle::Wrapped, 40, 0xFFFFFF, 0xB9E6F5, 0x2B6FA8, 0xE0F4FF, 0x8FC4E0, Pattern::Etch, 0x6DB9E8}},
        {"Challenge/ThornEdge", {Blade::Serrated, Guard::Winged, Handle::Grain, 38, 0xC8F0A8, 0x4E9A2E, 0x6B3E1E, 0x6B3E1E, 0x3A200D, Pattern::None, 0xE2554F}},
        {"Challenge/Timber", {Blade::Cleaver, Guard::Collar, Handle::Grain, 58, 0xE0C9A0, 0x9C7A4A, 0x4E9A2E, 0xA06A3A, 0x5B3A1E, Pattern::Stripes, 0x7A5530}},
        {"Challenge/Seashell", {Blade::Leaf, Guard::Disc, Handle::Banded, 56, 0xFFF0E8, 0xFFB3A0, 0x3FC1C9, 0x3FC1C9, 0x1F7A80, Pattern::Stripes, 0xFF8A7A}},
        {"Challenge/Coral", {Blade::Trident, Guard::Winged, Handle::Wrapped, 58, 0xFFC9B8, 0xFF6F61, 0xFFE27A, 0x2AA7B5, 0x136670, Pattern::None, 0xFFFFFF}},
        // Arrows
        {"Arrows/Arrow", {Blade::Arrow, Guard::Collar, Handle::Banded, 44, 0xDCE3EA, 0x7C889C, 0xE2554F, 0xC98A5A, 0x8A5530}},
        {"Arrows/FireArrow", {Blade::Arrow, Guard::Collar, Handle::Banded, 48, 0xFFE45C, 0xFF3D00, 0xFF8A00, 0x5A2A10, 0x2A1206}},
        {"Arrows/IceArrow", {Blade::Arrow, Guard::Collar, Handle::Banded, 46, 0xF0FCFF, 0x6DB9E8, 0x8FD3FF, 0x2B6FA8, 0x163C5E}},
        {"Arrows/GoldArrow", {Blade::Arrow, Guard::Collar, Handle::Banded, 50, 0xFFF3B0, 0xFFC02E, 0xFFFFFF, 0xC98512, 0x7A4A0A}},
    };
    return looks;
}
// clang-format on

// A look for a knife without one of its own, made from its name.
Look LookFromName(const std::string& name, bool arrow) {
    // A 32-bit FNV-1a hash of the name seeds the picks, so the look does not depend on the knife's
    // place within its category. The cast keeps bytes above 127 from being sign-extended where
    // char is signed.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    art::ArtRandom rnd(h);
    // Scales a random value to 0..n-1: with n = 4, 0.6 gives 2.4, cut to 2. The final % n turns a
    // result equal to n, should the product reach it, into 0.
    auto pick = [&rnd](int n) { return static_cast<int>(rnd.Next01() * static_cast<float>(n)) % n; };
    // Packs three channels into one number. Starting each at 60 avoids near-black colours and
    // keeps a generated accent from being 0, which would mean none.
    auto colour = [&rnd] {
        return (static_cast<unsigned>(rnd.Range(60, 255)) << 16) | (static_cast<unsigned>(rnd.Range(60, 255)) << 8) |
               static_cast<unsigned>(rnd.Range(60, 255));
    };
    // Clearing the top bit caps each channel at 127: 200 becomes 72. The blade and the handle
    // share this dark tone.
    const unsigned dark = colour() & 0x7F7F7F;
    // Braces evaluate from left to right, so the picks are drawn in field order and reordering
    // them changes the generated looks. The blade's light tone sets the 0x40 bit in each channel,
    // which lifts 60 to 124.
    return {arrow ? Blade::Arrow : static_cast<Blade>(pick(11)),
            static_cast<Guard>(pick(4)),
            static_cast<Handle>(pick(4)),
            rnd.Range(30, 56),
            colour() | 0x404040,
            dark,
            colour(),
            colour(),
            dark,
            static_cast<Pattern>(pick(4)),
            colour()};
}

void Outline(Painter& p, float width = 3) {
    p.SetColor(art::palette::kOutline);
    p.SetLineWidth(width);
    p.Stroke();
}

// ---- blades: each adds its outline path, tip at the top, base at kBladeBase ----

void WavyEdge(Painter& p, float side, float w, float amplitude, int waves, bool down) {
    // The edge is 41 points joined by straight lines. It starts with LineTo, so the caller must
    // have placed the tip with MoveTo.
    const int steps = 40;
    for (int s = 0; s <= steps; ++s) {
        // t is 0 at the tip and 1 at the base. With down false the edge runs from base to tip,
        // carrying on where the downward edge ended.
        const float t = static_cast<float>(down ? s : steps - s) / steps;
        const float y = 10 + t * (kBladeBase - 10);
        // Grows from 0 at the tip to 1 at t = 0.45, about y 101, so both edges start from the
        // centre line.
        const float taper = std::min(1.0f, t * 2.2f);
        // side flips the wave along with the width. Wavy passes -7 for its left edge, which
        // cancels the flip, so both edges sway the same way: with w 17 at t = 0.5 they lie at 72
        // and 38, still 34 apart. Flame passes 10 for both, so its width swells and shrinks. waves
        // counts half waves, and a whole number brings the sine back to 0 at the base.
        const float x = kCx + side * (w * taper + amplitude * std::sin(t * waves * engine::kPi) * taper);
        p.LineTo(x, y);
    }
}

// Adds the blade's closed outline and paints nothing, so DrawBlade can use it for the fill and
// again for the edge. The closing line leads back to the first point, so a case need not return to
// its start.
void BladePath(Painter& p, const Look& k) {
    const float w = k.width / 2;
    switch (k.blade) {
        case Blade::Leaf:
            p.MoveTo(kCx, 4);
            p.CurveTo(kCx + w * 1.1f, 50, kCx + w * 1.05f, 150, kCx + w * 0.75f, kBladeBase);
            p.LineTo(kCx - w * 0.75f, kBladeBase);
            p.CurveTo(kCx - w * 1.05f, 150, kCx - w * 1.1f, 50, kCx, 4);
            break;
        case Blade::Chef:
            p.MoveTo(kCx - w, 8);
            p.CurveTo(kCx + w * 0.2f, 20, kCx + w, 70, kCx + w, 130);
            p.LineTo(kCx + w, kBladeBase);
            p.LineTo(kCx - w, kBladeBase);
            break;
        case Blade::Curved:
            p.MoveTo(kCx - w, kBladeBase);
            p.CurveTo(kCx - w, 120, kCx - 4, 40, kCx + w + 6, 6);
            p.CurveTo(kCx + w + 10, 70, kCx + w, 140, kCx + w, kBladeBase);
            break;
        case Blade::Wavy:
            p.MoveTo(kCx, 4);
            WavyEdge(p, 1, w, 7, 5, true);
            WavyEdge(p, -1, w, -7, 5, false);
            break;
        case Blade::Cleaver:
            p.MoveTo(kCx - w, 24);
            p.CurveTo(kCx - w, 10, kCx + w, 6, kCx + w, 18);
            p.LineTo(kCx + w, kBladeBase);
            p.LineTo(kCx - w * 0.55f, kBladeBase);
            p.LineTo(kCx - w * 0.55f, 150);
            p.LineTo(kCx - w, 140);
            break;
        case Blade::Needle:
            p.MoveTo(kCx, 2);
            p.LineTo(kCx + w, kBladeBase);
            p.LineTo(kCx - w, kBladeBase);
            break;
        case Blade::Serrated:
            p.MoveTo(kCx - w * 0.6f, 6);
            // Nine teeth 20 px apart put the last notch at y 200, 10 px short of the base; a tenth
            // would reach past it.
            for (int i = 0; i < 9; ++i) {
                const float y = 30 + i * 20.0f;
                p.LineTo(kCx + w, y);
                p.LineTo(kCx + w - 8, y + 10);
            }
            p.LineTo(kCx + w, kBladeBase);
            p.LineTo(kCx - w, kBladeBase);
            p.LineTo(kCx - w, 40);
            break;
        case Blade::Tanto:
            p.MoveTo(kCx - w, 6);
            p.LineTo(kCx + w, 56);
            p.LineTo(kCx + w, kBladeBase);
            p.LineTo(kCx - w, kBladeBase);
            break;
        case Blade::Trident:
            // The middle prong reaches 7 px from the centre and the outer ones begin at w - 8, so
            // the gap is 15 px at width 60 and closes at width 30. The lower curves gather the
            // prongs into a 16 px neck.
            p.MoveTo(kCx, 2);
            p.LineTo(kCx + 7, 40);
            p.LineTo(kCx + 7, 110);
            p.LineTo(kCx + w - 8, 100);
            p.LineTo(kCx + w, 26);
            p.LineTo(kCx + w + 2, 130);
            p.CurveTo(kCx + w, 170, kCx + 10, 180, kCx + 8, kBladeBase);
            p.LineTo(kCx - 8, kBladeBase);
            p.CurveTo(kCx - 10, 180, kCx - w, 170, kCx - w - 2, 130);
            p.LineTo(kCx - w, 26);
            p.LineTo(kCx - w + 8, 100);
            p.LineTo(kCx - 7, 110);
            p.LineTo(kCx - 7, 40);
            break;
        case Blade::Crystal:
            p.MoveTo(kCx, 2);
            p.LineTo(kCx + w * 0.8f, 60);
            p.LineTo(kCx + w, 130);
            p.LineTo(kCx + w * 0.6f, kBladeBase);
            p.LineTo(kCx - w * 0.6f, kBladeBase);
            p.LineTo(kCx - w, 120);
            p.LineTo(kCx - w * 0.7f, 50);
            break;
        case Blade::Flame:
            p.MoveTo(kCx, 2);
            WavyEdge(p, 1, w * 0.85f, 10, 7, true);
            WavyEdge(p, -1, w * 0.85f, 10, 6, false);
            break;
        case Blade::Arrow:
            p.MoveTo(kCx, 2);
            p.LineTo(kCx + w, 110);
            p.LineTo(kCx + 8, 92);
            p.LineTo(kCx + 5, kBladeBase);
            p.LineTo(kCx - 5, kBladeBase);
            p.LineTo(kCx - 8, 92);
            p.LineTo(kCx - w, 110);
            break;
    }
    p.ClosePath();
}

// Marks may run past the blade's edges and rely on the clip DrawBlade sets to trim them. Without
// an accent they are white.
void BladeMarks(Painter& p, const Look& k) {
    const Color accent = Hex(k.accent ? k.accent : 0xFFFFFF, 0.85f);
    switch (k.pattern) {
        case Pattern::None: break;
        case Pattern::Stripes:
            p.SetColor(accent);
            p.SetLineWidth(9);
            for (float y = 40; y < kBladeBase; y += 34) {
                p.MoveTo(0, y + 14);
                p.LineTo(kW, y - 14);
                p.Stroke();
            }
            break;
        case Pattern::Dots:
            p.SetColor(accent);
            for (float y = 50; y < kBladeBase - 10; y += 30)
                for (float dx : {-0.3f, 0.25f}) {
                    // Dividing y by 30 numbers the rows, which are 30 px apart: y 50 gives 1 and
                    // shifts right by 5 px, y 80 gives 2 and does not, so neighbouring rows are
                    // staggered.
                    p.Circle(kCx + dx * k.width + ((static_cast<int>(y) / 30) % 2) * 5, y, 5);
                    p.Fill();
                }
            break;
        case Pattern::Etch:
            p.SetColor(accent);
            p.SetLineWidth(3);
            // The 36 px step fits the marks together: a stem ends at y + 29, where the next circle
            // of radius 7 begins. The last stem ends at 207, just above the base.
            for (float y = 70; y < kBladeBase - 20; y += 36) {
                p.Circle(kCx, y, 7);
                p.Stroke();
                p.MoveTo(kCx, y + 7);
                p.LineTo(kCx, y + 29);
                p.Stroke();
            }
            break;
    }
}

void DrawBlade(Painter& p, const Look& k) {
    const float w = k.width / 2 + 10;
    BladePath(p, k);
    // The stops at 0.5 and 0.53 nearly coincide, so light turns to dark in a narrow step by the
    // centre line, which reads as a ridge.
    p.SetLinearGradient(kCx - w, 0, kCx + w, 0,
                        {{0, Hex(k.bladeLight)}, {0.5f, Hex(k.bladeLight)}, {0.53f, Hex(k.bladeDark)}, {1, Hex(k.bladeDark)}});
    p.FillPreserve();
    p.Save();
    // Clipping uses up the path, so BladePath runs again for the outline. That waits for Restore,
    // since under the clip the outer half of its 3 px stroke would be cut away.
    p.Clip();
    BladeMarks(p, k);
    // The shine along the blade.
    p.MoveTo(kCx - k.width * 0.2f, 60);
    p.LineTo(kCx - k.width * 0.2f, kBladeBase - 8);
    p.SetColor(Color(1, 1, 1, 0.45f));
    p.SetLineWidth(4);
    p.Stroke();
    p.Restore();
    BladePath(p, k);
    Outline(p);
}

// ---- guard, handle, pommel ----

void DrawGuard(Painter& p, const Look& k) {
    const Color c = Hex(k.guardColor);
    const Color dark = Color(c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, 1);
    switch (k.guard) {
        case Guard::Bar: p.RoundedRect(8, kGuardTop, kW - 16, kGuardBottom - kGuardTop, 10); break;
        case Guard::Disc: p.Ellipse(kCx, (kGuardTop + kGuardBottom) / 2, 30, 14); break;
        case Guard::Winged:
            // Both curves join the same two raised tips at y 188; the second one bows lower, so
            // the area between them is a crescent.
            p.MoveTo(4, kGuardTop - 16);
            p.CurveTo(24, kGuardBottom, kW - 24, kGuardBottom, kW - 4, kGuardTop - 16);
            p.CurveTo(kW - 20, kGuardBottom + 10, 20, kGuardBottom + 10, 4, kGuardTop - 16);
            p.ClosePath();
            break;
        case Guard::Collar: p.RoundedRect(kCx - 22, kGuardTop + 4, 44, 20, 6); break;
    }
    p.SetLinearGradient(0, kGuardTop - 10, 0, kGuardBottom + 10, {{0, c}, {1, dark}});
    p.FillPreserve();
    Outline(p);
    if (k.accent && k.blade != Blade::Arrow && k.pattern == Pattern::None) {
        p.Circle(kCx, (kGuardTop + kGuardBottom) / 2, 8);
        p.SetColor(Hex(k.accent));
        p.FillPreserve();
        Outline(p, 2);
    }
}

// Takes the place of guard and handle on an arrow, so those two fields of its look have no effect.
// The shaft starts 4 px above the blade's base, so the two join without a gap.
void DrawArrowShaft(Painter& p, const Look& k) {
    // Shaft, then three feathers at the nock end.
    p.RoundedRect(kCx - 6, kBladeBase - 4, 12, 160, 5);
    p.SetLinearGradient(kCx - 6, 0, kCx + 6, 0, {{0, Hex(k.handleLight)}, {1, Hex(k.handleDark)}});
    p.FillPreserve();
    Outline(p);
    const Color feather = Hex(k.guardColor);
    for (float side : {-1.0f, 1.0f}) {
        p.MoveTo(kCx + side * 5, 290);
        p.CurveTo(kCx + side * 40, 300, kCx + side * 44, 350, kCx + side * 40, 378);
        p.LineTo(kCx + side * 5, 360);
        p.ClosePath();
        p.SetColor(feather);
        p.FillPreserve();
        Outline(p);
    }
    p.RoundedRect(kCx - 9, 360, 18, 22, 6);
    p.SetColor(Hex(k.bladeDark));
    p.FillPreserve();
    Outline(p);
}

void DrawHandle(Painter& p, const Look& k) {
    // A ring handle stops at 336 because the ring, a 9 px stroke of radius 18 about y 356, has its
    // upper edge at 333.5 and overlaps it. The others run to 356, under a cap that starts at y
    // 350.
    const float bottom = k.handle == Handle::Ring ? 336 : 356;
    p.RoundedRect(kCx - 15, kGuardBottom, 30, bottom - kGuardBottom, 10);
    p.SetLinearGradient(kCx - 15, 0, kCx + 15, 0, {{0, Hex(k.handleLight)}, {1, Hex(k.handleDark)}});
    p.FillPreserve();
    Outline(p);
    p.Save();
    p.RoundedRect(kCx - 15, kGuardBottom, 30, bottom - kGuardBottom, 10);
    p.Clip();
    switch (k.handle) {
        case Handle::Banded:
        case Handle::Ring:
            p.SetColor(Color(0, 0, 0, 0.3f));
            p.SetLineWidth(5);
            // Four bands fit a banded handle, at y 258, 286, 314 and 342; the shorter ring handle
            // gets the first three.
            for (float y = kGuardBottom + 30; y < bottom - 10; y += 28) {
                p.MoveTo(kCx - 15, y);
                p.LineTo(kCx + 15, y);
                p.Stroke();
            }
            break;
        case Handle::Wrapped:
            p.SetColor(Color(1, 1, 1, 0.35f));
            p.SetLineWidth(4);
            // The crossings start 30 px above the handle and run past its end so that both ends
            // are fully wrapped; the clip trims the excess.
            for (float y = kGuardBottom - 30; y < bottom + 30; y += 18) {
                p.MoveTo(kCx - 15, y);
                p.LineTo(kCx + 15, y + 24);
                p.Stroke();
                p.MoveTo(kCx + 15, y);
                p.LineTo(kCx - 15, y + 24);
                p.Stroke();
            }
            break;
        case Handle::Grain:
            p.SetColor(Color(0, 0, 0, 0.22f));
            p.SetLineWidth(2);
            for (float x : {-8.0f, -1.0f, 6.0f}) {
                p.MoveTo(kCx + x, kGuardBottom + 6);
                p.CurveTo(kCx + x + 5, 270, kCx + x - 5, 310, kCx + x, bottom - 6);
                p.Stroke();
            }
            break;
    }
    p.Restore();
    // The end piece comes after Restore because it sticks out of the handle's clip. Banded and
    // wrapped handles take the default round cap.
    const Color cap = Hex(k.guardColor);
    switch (k.handle) {
        case Handle::Ring:
            p.Circle(kCx, 356, 18);
            p.SetColor(cap);
            p.SetLineWidth(9);
            p.Stroke();
            break;
        case Handle::Grain:
            p.RoundedRect(kCx - 18, 350, 36, 16, 6);
            p.SetColor(cap);
            p.FillPreserve();
            Outline(p);
            break;
        default:
            p.Circle(kCx, 364, 14);
            p.SetColor(cap);
            p.FillPreserve();
            Outline(p);
            break;
    }
}

// The guard goes last to cover the blade's lower end and the top of the handle. An arrow has no
// guard, so its blade is painted over the shaft instead.
void DrawCatalogueKnife(Painter& p, const Look& k) {
    if (k.blade == Blade::Arrow) {
        DrawArrowShaft(p, k);
        DrawBlade(p, k);
        return;
    }
    DrawHandle(p, k);
    DrawBlade(p, k);
    DrawGuard(p, k);
}

}  // namespace

void RegisterKnifeArt() {
    const auto catalogue = KnifeDataScriptable::Instance();
    // The ratio that makes the 384 px picture kWaveKnifeLength units long: 384 / 6.3 is about 61.
    const float ppu = kH / kWaveKnifeLength;
    int categoryIndex = 0;
    for (const auto& [id, category] : catalogue->categories) {
        // The arrow category is recognised by its place in the iteration and not by its id, so the
        // counter must advance for each category, even one with no items.
        const bool arrows = categoryIndex++ == KnifeDataScriptable::kArrowCategory;
        for (const KnifeItem& item : category->items) {
            // A name that is present keeps its picture, so a repeated call adds just the knives
            // still without one.
            if (engine::SpriteRegistry::Has(item.spriteName)) continue;
            const std::string name = KnifeDataScriptable::KnifeName(id, item.knifeId);
            const auto found = Looks().find(name);
            const Look look = found != Looks().end() ? found->second : LookFromName(name, arrows);
            // The pivot is centred across and sits at 1 - 0.2 = 0.8 of the height, which leaves
            // about 77 px of the tip end above it. The lambda copies the look, as the local ends
            // with this pass of the loop.
            art::AddSprite(item.spriteName, kW, kH, [look](Painter& p) { DrawCatalogueKnife(p, look); }, {},
                           {0.5f, 1.0f - kWaveKnifeTipShare}, ppu);
        }
    }
}

}  // namespace content
