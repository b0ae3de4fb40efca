/*
 * Times a frame of the Rank screen while its list scrolls up and down. The setup writes a services
 * script into a temporary data folder, starts the harness on it, opens the leaderboard menu and
 * lets it fill. Only then is a drawing backend attached, and each timed pass moves the scroll
 * offset and steps one frame. The teardown runs in reverse: backend, harness, folder.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/Backends.h"
#include "core/GameData.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "services/leaderboard/LeaderBoardMenu.h"
#include "services/leaderboard/LeaderBoardScrollViewController.h"
#include "tests/support/Harness.h"

namespace {

// One drawn frame of the Rank screen while its list scrolls, for the 30 seeded players of the
// stand-in board and for a board of 1,000 (the list shows places 4 to 99 either way; the
// larger board changes what the service sends and the own row's place).
void BM_RankScreenScrollFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const int generated = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("torvane_rank_bench_" + std::to_string(generated));
    // Files left by an earlier run with the same argument would otherwise carry over, since the
    // folder name depends only on that number.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetPath(dir);
    const nlohmann::json script = {{"leaderboard", {{"seedPlayers", generated}}}, {"playGames", {{"userName", "Ava"}}}};
    engine::Files::WriteAllTextAtomic(dir / "services.json", script.dump());
    harness::Config config;
    config.render = true;
    auto h = std::make_unique<harness::Harness>(config);
    h->StepUntil([&] { return h->activeScene() == 1; }, 12);
    GameData::set_Wave(12);
    MenuControllerDdl::Instance()->OpenMenu(MenuType::LeaderBoard);
    auto* menu = dynamic_cast<LeaderBoardMenu*>(MenuControllerDdl::Instance()->GetMenu(MenuType::LeaderBoard));
    menu->ShowMenu(true, 3);
    h->Step(6);
    engine::RecyclingListView* list = menu->controller->list.get();
    if (!list || list->count() == 0) {
        state.SkipWithError("the board did not load");
        return;
    }
    const auto backend = MakeHeadlessBackend(540, 960);
    h->engine().GetSystem<engine::RenderSystem>()->SetBackend(backend.get());
    float offset = 0, step = 37;
    for (auto _ : state) {
        offset += step;
        // Turns round one step after passing an end. With a maximum of 1000 the offset goes 999,
        // 1036, 999, and at the bottom 0, -37, 0.
        if (offset > list->maxScrollOffset() || offset < 0) step = -step;
        list->set_scrollOffset(offset);
        h->StepFrames(1);
    }
    state.counters["board"] = static_cast<double>(menu->LeaderBoard.size());
    state.counters["rows"] = list->count();
    state.counters["rowObjects"] = list->createdItemCount();
    // The render system was given a raw pointer while this function owns the backend, so it is
    // detached before either goes away.
    h->engine().GetSystem<engine::RenderSystem>()->SetBackend(nullptr);
    // The harness ends while its data folder is still there; the path is reset and the folder
    // deleted afterwards.
    h.reset();
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(dir);
}
// The argument is the number of players added to the 30 seeded ones, so 970 gives the board of
// 1,000.
BENCHMARK(BM_RankScreenScrollFrame)->Arg(0)->Arg(970)->Unit(benchmark::kMillisecond);

}  // namespace
