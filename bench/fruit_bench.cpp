#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/SceneFrames.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "gameplay/fruit/FruitGamePlayManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "tests/support/Harness.h"

namespace {

// Scene 4 with its ring of 15 fruits moving at full speed and a knife waiting.
std::unique_ptr<harness::Harness> FruitRing(bool render) {
    engine::Log::SetQuiet(true);
    engine::DataFolder::SetPath(std::filesystem::temp_directory_path() / "torvane_fruit_bench");
    harness::Config config;
    config.render = render;
    auto h = std::make_unique<harness::Harness>(config);
    GameData::set_IsFruitTutorial(false);
    GameManager::Instance()->gameMode = GameMode::FruitHit;
    engine::SceneManager::LoadScene(4);
    h->StepFrames(3);
    FruitGamePlayManager* fruit = FruitGamePlayManager::FindInstance();
    fruit->_minSpeed = fruit->_maxSpeed = fruit->fruitSpeed = 4;
    h->Step(1);
    return h;
}

// One frame of the fruit mode: the ring's move and wrap, its 15 kinematic bodies, the tiles
// and the draw, at the default window's size and at the game's reference size.
void BM_FruitRingFrame(benchmark::State& state) {
    auto h = FruitRing(true);
    DrawnFrames(state, *h, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.counters["fruits"] = static_cast<double>(FruitGamePlayManager::FindInstance()->fruits.size());
}
BENCHMARK(BM_FruitRingFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The same frame without drawing.
void BM_FruitRingFrameNoDraw(benchmark::State& state) {
    auto h = FruitRing(false);
    for (auto _ : state) h->StepFrames(1);
}
BENCHMARK(BM_FruitRingFrameNoDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
