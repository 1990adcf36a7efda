// Cost of one committed write and one read of the preferences store (the managers touch it on every
// query, the energy display on every refresh).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/platform/PreferencesStore.h"

namespace {

std::filesystem::path FreshFile() {
    auto dir = std::filesystem::temp_directory_path() / "aq-bench-prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / Engine::PreferencesStore::FileName;
}

void BM_PreferencesSetInt(benchmark::State& state) {
    Engine::PreferencesStore store(FreshFile());
    int i = 0;
    for (auto _ : state) store.SetInt("Gold", ++i);
}
BENCHMARK(BM_PreferencesSetInt);

void BM_PreferencesGetInt(benchmark::State& state) {
    Engine::PreferencesStore store(FreshFile());
    for (int k = 0; k < 100; ++k) store.SetInt("Key" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Key42"));
}
BENCHMARK(BM_PreferencesGetInt);

// What an energy read does: two reads and two writes.
void BM_PreferencesEnergyRefresh(benchmark::State& state) {
    Engine::PreferencesStore store(FreshFile());
    store.SetFloat("Energy", 20);
    store.SetString("EnergyLastCheck", "1700000000");
    for (auto _ : state) {
        float e = store.GetFloat("Energy");
        std::string last = store.GetString("EnergyLastCheck");
        store.SetFloat("Energy", e);
        store.SetString("EnergyLastCheck", last);
    }
}
BENCHMARK(BM_PreferencesEnergyRefresh);

}  // namespace
