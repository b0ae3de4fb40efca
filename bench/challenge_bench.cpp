#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/SceneFrames.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/CircleChallenge.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "tests/support/Harness.h"

namespace {

// Scene 3 on the forest theme at level 5: a turning board with its apples and pre-stuck
// knives over the drawn scenery, and a knife waiting.
std::unique_ptr<harness::Harness> ChallengeBoard(bool render) {
    engine::Log::SetQuiet(true);
    engine::DataFolder::SetPath(std::filesystem::temp_directory_path() / "torvane_challenge_bench");
    harness::Config config;
    config.render = render;
    auto h = std::make_unique<harness::Harness>(config);
    GameManager& gm = *GameManager::Instance();
    gm.gameMode = GameMode::Challenge;
    gm.selectedChallenge = 3;
    GameData::SetInt(ChallengeGamePlayManager::LevelKey(3), 5);
    engine::SceneManager::LoadScene(3);
    h->Step(1);
    return h;
}

// One frame of the challenge mode, drawn at the default window's size and at the reference size.
void BM_ChallengeFrame(benchmark::State& state) {
    auto h = ChallengeBoard(true);
    DrawnFrames(state, *h, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const CircleChallenge* board = ChallengeGamePlayManager::FindInstance()->_currentCircle.get();
    state.counters["onBoard"] = board ? static_cast<double>(board->transform()->childCount()) : 0;
}
BENCHMARK(BM_ChallengeFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The same frame without drawing: the rotation, the physics and the run screen.
void BM_ChallengeFrameNoDraw(benchmark::State& state) {
    auto h = ChallengeBoard(false);
    for (auto _ : state) h->StepFrames(1);
}
BENCHMARK(BM_ChallengeFrameNoDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
