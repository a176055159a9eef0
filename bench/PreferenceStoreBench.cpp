// Reading the preference file at its largest: 1 MiB of short keys (about 131,500 of them), the
// file a damaged or hostile data folder can hold. Reading must stay linear in the keys.

#include "engine/io/Files.h"
#include "engine/io/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::string ShortKey(int n) {
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string key;
    do {
        key += kDigits[static_cast<std::size_t>(n) % kDigits.size()];
        n /= static_cast<int>(kDigits.size());
    } while (n > 0);
    return key;
}

void BM_ReadLargestPreferences(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarnwell-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string text = "{";
    int keys = 0;
    for (;; ++keys) {
        const std::string entry = "\"" + ShortKey(keys) + "\":" + std::to_string(keys % 10) + ",";
        if (text.size() + entry.size() + 1 > static_cast<std::size_t>(state.range(0)))
            break;
        text += entry;
    }
    text.back() = '}';
    if (!engine::Files::WriteAllText(folder / "preferences.json", text))
        state.SkipWithError("cannot write the file");
    for (auto _ : state) {
        engine::PreferenceStore store(folder / "preferences.json");
        benchmark::DoNotOptimize(store.HasKey("0"));
    }
    state.counters["keys"] = keys;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadLargestPreferences)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
