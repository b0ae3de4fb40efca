// Cost of one stored-settings read or write on each backend.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace {

using engine::MemorySettings;
using engine::SettingsBackend;
using engine::SqliteSettings;

// Owns a uniquely named temporary directory for one benchmark run and deletes it with its contents
// at the end.
struct SqliteFile {
    std::filesystem::path dir;
    SqliteFile() {
        // mkdtemp writes the chosen name over the trailing X's, so the pattern has to be a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "torvane-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~SqliteFile() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Shared frame of the benchmarks below: make builds the store from a path, the store is filled,
// and op runs the timed loop on it. Filling is therefore not timed, and each run gets a new store.
template <typename Make>
void WithBackend(benchmark::State& state, Make make, void (*op)(benchmark::State&, SettingsBackend&)) {
    engine::Log::SetQuiet(true);
    // Declared before the store so that it is destroyed after it: the database is closed by the
    // time its directory is deleted.
    SqliteFile file;
    std::unique_ptr<SettingsBackend> store = make(file.dir / "settings.db");
    // Fills 400 entries, so reads search a store of some size and key117 and text117 are sure to
    // exist.
    for (int i = 0; i < 200; ++i) {
        store->SetInt("key" + std::to_string(i), i);
        store->SetString("text" + std::to_string(i), "value of a typical length");
    }
    op(state, *store);
}

void GetInt(benchmark::State& state, SettingsBackend& store) {
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key117", 0));
}

void GetString(benchmark::State& state, SettingsBackend& store) {
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("text117", ""));
}

void SetInt(benchmark::State& state, SettingsBackend& store) {
    int i = 0;
    // The value rises on each pass, so a write never repeats the one just stored.
    for (auto _ : state) store.SetInt("key117", ++i);
}

void SetString(benchmark::State& state, SettingsBackend& store) {
    int i = 0;
    // Building the new text is part of the measured time.
    for (auto _ : state) store.SetString("text117", "value " + std::to_string(++i));
}

// Ignores the path, and takes it only so that both makers can be called alike.
auto MakeMemory = [](const std::filesystem::path&) { return std::make_unique<MemorySettings>(); };
auto MakeSqlite = [](const std::filesystem::path& p) { return std::make_unique<SqliteSettings>(p); };

void BM_Memory_GetInt(benchmark::State& s) { WithBackend(s, MakeMemory, GetInt); }
void BM_Memory_GetString(benchmark::State& s) { WithBackend(s, MakeMemory, GetString); }
void BM_Memory_SetInt(benchmark::State& s) { WithBackend(s, MakeMemory, SetInt); }
void BM_Memory_SetString(benchmark::State& s) { WithBackend(s, MakeMemory, SetString); }
void BM_Sqlite_GetInt(benchmark::State& s) { WithBackend(s, MakeSqlite, GetInt); }
void BM_Sqlite_GetString(benchmark::State& s) { WithBackend(s, MakeSqlite, GetString); }
void BM_Sqlite_SetInt(benchmark::State& s) { WithBackend(s, MakeSqlite, SetInt); }
void BM_Sqlite_SetString(benchmark::State& s) { WithBackend(s, MakeSqlite, SetString); }

BENCHMARK(BM_Memory_GetInt);
BENCHMARK(BM_Memory_GetString);
BENCHMARK(BM_Memory_SetInt);
BENCHMARK(BM_Memory_SetString);
BENCHMARK(BM_Sqlite_GetInt);
BENCHMARK(BM_Sqlite_GetString);
BENCHMARK(BM_Sqlite_SetInt);
BENCHMARK(BM_Sqlite_SetString);

}  // namespace
