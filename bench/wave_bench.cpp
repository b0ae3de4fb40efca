#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/lib/Backends.h"
#include "bench/WaveBoard.h"
#include "gameplay/board/Circle.h"
#include "gameplay/boss/BossFight.h"
#include "platform/engine/GameObject.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/render/RenderSystem.h"

namespace {

// Steps drawn frames of a prepared scene. Headless runs draw only the frames they save; this
// draws every frame, as a window does. False when the scene has no renderer.
// `between`, when given, runs untimed before each frame.
bool DrawnFrames(benchmark::State& state, harness::Harness& h, const std::function<void()>& between = {}) {
    const auto backend = MakeHeadlessBackend(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto* renderer = h.engine().GetSystem<engine::RenderSystem>();
    if (!renderer) {
        state.SkipWithError("no render system");
        return false;
    }
    renderer->SetBackend(backend.get());
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
        h.StepFrames(1);
    }
    return true;
}

// One frame of the wave mode: update, tweens, physics of 17 knife bodies, and the draw, at the
// default window's size and at the game's reference size.
void BM_WaveFrame16Knives(benchmark::State& state) {
    auto h = SixteenKnifeBoard(true);
    if (!DrawnFrames(state, *h)) return;
    state.counters["knives"] = static_cast<double>(GamePlayManager::Instance()->currentCircle->_allKnifes.size());
}
BENCHMARK(BM_WaveFrame16Knives)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Beside it, a frame of the boss stage: the boss board with its knives and the boss's name,
// and a frame in the middle of the cut-in (full-screen fades, bars and knives in flight).
void BM_BossStageFrame(benchmark::State& state) {
    auto h = BossStage(true);
    if (!DrawnFrames(state, *h)) return;
    state.counters["knives"] = static_cast<double>(GamePlayManager::Instance()->currentCircle->_allKnifes.size());
}
BENCHMARK(BM_BossStageFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_BossCutInFrame(benchmark::State& state) {
    auto h = BossStage(true, true);
    // The cut-in lasts 2.4 s; it is shown again whenever it has ended.
    engine::GameObject* cutIn = GamePlayManager::Instance()->bossFightStart->gameObject();
    DrawnFrames(state, *h, [cutIn] {
        if (!cutIn->activeSelf()) cutIn->SetActive(true);
    });
}
BENCHMARK(BM_BossCutInFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

// The same frame without drawing, to tell the simulation from the renderer.
void BM_WaveFrame16KnivesNoDraw(benchmark::State& state) {
    auto h = SixteenKnifeBoard(false);
    for (auto _ : state) h->StepFrames(1);
}
BENCHMARK(BM_WaveFrame16KnivesNoDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
