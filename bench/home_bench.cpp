#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SceneFrames.h"
#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "core/menu/BtnType.h"
#include "home/ShopMenu.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/InputSystem.h"
#include "tests/support/Harness.h"

namespace {

std::unique_ptr<harness::Harness> HomeScene(bool render) {
    harness::Config config;
    config.render = render;
    auto h = std::make_unique<harness::Harness>(config);
    h->StepUntil([&] { return h->activeScene() == 1; }, 8, 0.1);
    h->Step(1, 0.1);
    return h;
}

// One frame of the home screen, its buttons, the bar and the popup layer, drawn as a window
// draws every frame.
void BM_HomeFrame(benchmark::State& state) {
    auto h = HomeScene(true);
    DrawnFrames(state, *h, 540, 960);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

void BM_HomeFrameNoDraw(benchmark::State& state) {
    auto h = HomeScene(false);
    for (auto _ : state) h->StepFrames(1);
}
BENCHMARK(BM_HomeFrameNoDraw)->Unit(benchmark::kMicrosecond);

// A finger swipe across the knife shop, from one page to the next and back on the next
// iteration, until the pager has settled: the drag, the page built with its cells, the snap.
void BM_ShopPageSwipe(benchmark::State& state) {
    auto h = HomeScene(false);
    EventHandler::InvokeSwitchTab(BtnType::Shop);
    h->Step(0.6);
    bool left = true;
    for (auto _ : state) {
        const float from = left ? 420.0f : 120.0f, to = left ? 120.0f : 420.0f;
        engine::InputSystem::PushPointerDown({from, 500});
        h->StepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            engine::InputSystem::PushPointerMove({from + (to - from) * i / 4.0f, 500});
            h->StepFrames(1);
        }
        engine::InputSystem::PushPointerUp({to, 500});
        h->StepFrames(30);
        left = !left;
    }
    state.counters["page"] = GameManager::SelectedCategory();
}
BENCHMARK(BM_ShopPageSwipe)->Unit(benchmark::kMillisecond);

}  // namespace
