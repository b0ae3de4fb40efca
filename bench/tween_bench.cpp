/*
 * Times one update of 1,000 endless tweens, each moving its own float towards 1 and back over a
 * second a way.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/tween/TweenManager.h"

namespace {

// One frame of 1,000 running tweens (looping, so the count stays constant).
void BM_TweenUpdate1000(benchmark::State& state) {
    engine::TweenManager tweens;
    // Must not be resized later: the tweens hold references to its elements.
    std::vector<float> values(1000, 0.0f);
    for (float& v : values)
        tweens.To<float>([&v] { return v; }, [&v](float n) { v = n; }, 1.0f, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_TweenUpdate1000);

}  // namespace
