/*
 * Times the software drawing path: a busy mixed frame, the art demo, the layout of one paragraph
 * and the registration of the base art. The mixed frame queues sprites and labels in a DrawList,
 * and Flush hands them to the renderer between BeginFrame and EndFrame. Sprites come from a shared
 * registry, so the art must be registered before they are fetched. The registration benchmark
 * empties that registry and fills it again on each pass.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "content/art/ArtDemo.h"
#include "content/art/ArtLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/TextRenderer.h"
#include "platform/headless/SoftwareRenderer.h"

namespace {

using namespace engine;

// A 540x960 software frame: background, 200 sprite quads (some rotated, some sliced) and
// 50 labels, the load of a busy menu screen.
void BM_SoftwareFrame200Quads50Texts(benchmark::State& state) {
    Log::SetQuiet(true);
    content::RegisterBaseArt();
    SoftwareRenderer renderer(540, 960);
    TextRenderer& text = TextRenderer::Shared();
    auto bg = SpriteRegistry::Get("bg/gradient");
    auto panel = SpriteRegistry::Get("ui/panel_dark");
    auto icon = SpriteRegistry::Get("icon/star");
    auto knife = SpriteRegistry::Get("game/knife_default");
    // Laid out once here, so the timed frame pays only for drawing the labels.
    std::vector<TextLayout> labels;
    for (int i = 0; i < 50; ++i) {
        TextSettings s;
        s.size = 18;
        s.maxWidth = 120;
        s.alignment = TextAnchor::MiddleCenter;
        labels.push_back(text.Layout("Label <b>" + std::to_string(i * 37) + "</b> apples", s));
    }
    DrawList list;
    for (auto _ : state) {
        renderer.BeginFrame(Color::black());
        list.AddSprite(*bg, {0, 0, 540, 960}, Color::white());
        for (int i = 0; i < 200; ++i) {
            // The multipliers and remainders scatter the quads the same way in each frame: i = 10
            // lands at (50, 70). Of the 200 quads, 50 are sliced, 50 rotated and 100 are icons.
            float x = static_cast<float>((i * 53) % 480), y = static_cast<float>((i * 97) % 900);
            if (i % 4 == 0) {
                list.AddSlicedQuad(*panel, {x, y, 90, 60}, Color::white(), 0.4f);
            } else if (i % 4 == 1) {
                // The knife's rectangle is centred on the origin, so it turns about its middle
                // before being moved into place; the scale makes it 24 by 96. The transform is put
                // back afterwards, or later quads would be turned too.
                list.SetTransform(Affine2D::TRS({x + 20, y + 60}, i * 0.1f, {0.6f, 0.6f}));
                list.AddSprite(*knife, {-20, -80, 40, 160}, Color::white());
                list.SetTransform(Affine2D::Identity());
            } else {
                // Each third index is translucent, so blending is measured as well: 3 gets 0.6,
                // while 2 is opaque.
                list.AddSprite(*icon, {x, y, 56, 56}, Color(1, 1, 1, i % 3 ? 1.0f : 0.6f));
            }
        }
        for (int i = 0; i < 50; ++i) {
            // Four labels to a row, by integer division: label 49 is in column 1 of row 12, at
            // (130, 840).
            text.Draw(list, labels[i], {static_cast<float>((i % 4) * 130), static_cast<float>((i / 4) * 70)});
        }
        list.Flush(renderer);
        renderer.EndFrame();
        benchmark::DoNotOptimize(renderer.PixelAt(270, 480));
    }
}
BENCHMARK(BM_SoftwareFrame200Quads50Texts)->Unit(benchmark::kMillisecond);

// The art demo frame (grid of every base sprite with 40 best-fit labels).
void BM_ArtDemoFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    SoftwareRenderer renderer(540, 960);
    // One untimed drawing first, so work done only the first time stays out of the figure.
    content::DrawArtDemo(renderer);
    for (auto _ : state) content::DrawArtDemo(renderer);
}
BENCHMARK(BM_ArtDemoFrame)->Unit(benchmark::kMillisecond);

// Laying out a wrapped, rich paragraph from scratch.
void BM_TextLayoutParagraph(benchmark::State& state) {
    TextRenderer& text = TextRenderer::Shared();
    TextSettings s;
    s.size = 28;
    s.maxWidth = 400;
    const std::string paragraph =
        "Defeat the <color=#59EE00>boss</color> to unlock a <b>new knife</b>. Hit the apples for bonus points "
        "and keep the board spinning.";
    for (auto _ : state) benchmark::DoNotOptimize(text.Layout(paragraph, s));
}
BENCHMARK(BM_TextLayoutParagraph)->Unit(benchmark::kMicrosecond);

// Drawing every base sprite once at start-up.
void BM_RegisterBaseArt(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        // Without this, passes after the first would start with the sprites already registered.
        SpriteRegistry::Clear();
        content::RegisterBaseArt();
    }
}
// A fixed count of three keeps the library from repeating this slow step until its usual minimum
// time is reached.
BENCHMARK(BM_RegisterBaseArt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
