#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

class Idle : public engine::Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

// One frame of the loop with 1,000, 10,000 and 100,000 idle objects, each with one behaviour;
// items per second is objects per second, whose ratio across the sizes shows the cost per object.
void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    e.Step(1.0 / 60);
    for (auto _ : state) e.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
