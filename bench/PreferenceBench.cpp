/*
 * Times setting one string in a file-backed preference store and saving it, over and over under
 * the same key.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/PreferenceStore.h"

// A flush of one large text entry, the shape of a save.
static void BM_PreferenceFlush(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "pf-bench-prefs.db";
    // A file left by an interrupted run would otherwise be there when the store opens.
    std::filesystem::remove(file);
    engine::PreferenceStore store(file);
    const std::string text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        store.SetString("save-0", text);
        benchmark::DoNotOptimize(store.Save());
    }
    // With the argument 1 << 20, each iteration counts as 1,048,576 bytes.
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(file);
}
BENCHMARK(BM_PreferenceFlush)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
