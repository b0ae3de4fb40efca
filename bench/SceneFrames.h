#pragma once
// The frame loop of the scene benches: every iteration steps one frame of a running game,
// drawn into a headless surface of the given size.
#include <benchmark/benchmark.h>

#include "app/lib/Backends.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/render/RenderSystem.h"
#include "tests/support/Harness.h"

inline void DrawnFrames(benchmark::State& state, harness::Harness& h, int width, int height) {
    const auto backend = MakeHeadlessBackend(width, height);
    auto* renderer = h.engine().GetSystem<engine::RenderSystem>();
    if (!renderer) {
        state.SkipWithError("no render system");
        return;
    }
    renderer->SetBackend(backend.get());
    for (auto _ : state) h.StepFrames(1);
}
