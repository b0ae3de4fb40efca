// Particles and the background.
#include "content/art/ArtKit.h"

namespace content::art {

using engine::Color;
using engine::Painter;
using palette::Hex;

// Paints three sprites from gradients and plain shapes: a soft dot, a four-pointed spark over a
// glow, and a tall backdrop strip. The dot and spark are pure white and fade only in alpha.
void RegisterFxArt() {
    AddSprite("fx/particle", 32, 32, [](Painter& p) {
        p.Circle(16, 16, 16);
        p.SetRadialGradient(16, 16, 0, 16, 16, 16, {{0, Color::white()}, {0.45f, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}});
        p.Fill();
    });
    AddSprite("fx/spark", 64, 64, [](Painter& p) {
        p.Circle(32, 32, 30);
        p.SetRadialGradient(32, 32, 0, 32, 32, 30, {{0, Color(1, 1, 1, 0.7f)}, {1, Color(1, 1, 1, 0)}});
        p.Fill();
        // Points alternate between the canvas edges and corners 4 pixels off the centre lines,
        // giving four thin rays.
        const engine::Vector2 star[] = {{32, 0}, {36, 28}, {64, 32}, {36, 36}, {32, 64}, {28, 36}, {0, 32}, {28, 28}};
        p.Polygon(star);
        p.SetColor(Color::white());
        p.Fill();
    });
    AddSprite("bg/gradient", 8, 256, [](Painter& p) {
        p.Rectangle(0, 0, 8, 256);
        p.SetLinearGradient(0, 0, 0, 256, {{0, Hex(0x2B3866)}, {0.55f, Hex(0x1A2246)}, {1, Hex(0x0C1024)}});
        p.Fill();
    });
}

}  // namespace content::art
