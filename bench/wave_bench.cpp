#include <benchmark/benchmark.h>

#include <memory>

#include "app/lib/Backends.h"
#include "bench/WaveBoard.h"
#include "gameplay/board/Circle.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/render/RenderSystem.h"

namespace {

// One frame of the wave mode: update, tweens, physics of 17 knife bodies, and the draw, at the
// default window's size and at the game's reference size.
void BM_WaveFrame16Knives(benchmark::State& state) {
    // Headless runs draw only the frames they save; this one draws every frame, as a window does.
    const auto backend = MakeHeadlessBackend(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto h = SixteenKnifeBoard(true);
    auto* renderer = h->engine().GetSystem<engine::RenderSystem>();
    if (!renderer) {
        state.SkipWithError("no render system");
        return;
    }
    renderer->SetBackend(backend.get());
    for (auto _ : state) h->StepFrames(1);
    state.counters["knives"] = static_cast<double>(GamePlayManager::Instance()->currentCircle->_allKnifes.size());
}
BENCHMARK(BM_WaveFrame16Knives)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The same frame without drawing, to tell the simulation from the renderer.
void BM_WaveFrame16KnivesNoDraw(benchmark::State& state) {
    auto h = SixteenKnifeBoard(false);
    for (auto _ : state) h->StepFrames(1);
}
BENCHMARK(BM_WaveFrame16KnivesNoDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
