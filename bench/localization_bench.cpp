// Cost of the text lookups every label makes: a plain text, a text with a number, and the
// parse of the shipped translation table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/Language.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizationTable.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Settings.h"

namespace {

// A running engine with the table applied in English.
struct LoadedTable {
    // Declared first, so the engine is running before the constructor body asks for the manager,
    // and it outlives each benchmark's loop.
    engine::Engine engine;
    LocalizationManager* manager = nullptr;

    LoadedTable() {
        engine::Log::SetQuiet(true);
        // The in-memory store and the fixed system language are both in place before the manager
        // is asked for, so settings saved on this machine stay out of the run.
        engine::PlayerPrefs::Use(std::make_shared<engine::MemorySettings>());
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        manager = LocalizationManager::Instance();
        // Each round joins the workers and then steps one frame. The loop ends as soon as the
        // manager is ready, and after four rounds at the latest, so it cannot hang.
        for (int stage = 0; stage < 4 && !manager->isReady(); ++stage) {
            manager->JoinWorkers();
            engine.Step(1.0 / 60);
        }
    }
};

void BM_PlainText(benchmark::State& state) {
    LoadedTable table;
    int i = 0;
    for (auto _ : state) {
        // The index wraps at kWordIdCount, so the figure is an average over the word ids, not one
        // lookup repeated.
        benchmark::DoNotOptimize(Language::GetText(kAllWordIds[static_cast<size_t>(i++) % kWordIdCount]));
    }
}
BENCHMARK(BM_PlainText);

void BM_TextWithNumber(benchmark::State& state) {
    LoadedTable table;
    const std::vector<std::string> numbers{"12"};
    for (auto _ : state) benchmark::DoNotOptimize(Language::GetText(WordIDs::UnlockAtWaveID, numbers));
}
BENCHMARK(BM_TextWithNumber);

void BM_ParseTable(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    // Read once before the loop, so loading stays out of the figure.
    const std::string text = engine::Resources::LoadText(LocalizationManager::kTableResource).value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(LocalizationTable::Parse(text));
}
BENCHMARK(BM_ParseTable)->Unit(benchmark::kMillisecond);

}  // namespace
