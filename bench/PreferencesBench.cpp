// Cost of one committed write and one read of the preferences store (the managers touch it on every
// query, the energy display on every refresh).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>

#include "SandboxBench.h"
#include "engine/platform/PreferencesStore.h"

namespace {

// SQLite's own heap use, counted through its allocator (installed before the library starts).
std::atomic<long long> sqliteAllocations{0};
sqlite3_mem_methods sqliteBase{};
void* CountedMalloc(int n) {
    ++sqliteAllocations;
    return sqliteBase.xMalloc(n);
}
void* CountedRealloc(void* p, int n) {
    ++sqliteAllocations;
    return sqliteBase.xRealloc(p, n);
}
const bool sqliteCounted = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqliteBase) != SQLITE_OK) return false;
    sqlite3_mem_methods counted = sqliteBase;  // copied by SQLite
    counted.xMalloc = CountedMalloc;
    counted.xRealloc = CountedRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();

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

// The sound switch, read for every sound played: as a returned string (0) and into a kept buffer (1).
// Both read the store each time; the counters are heap allocations per read, ours and SQLite's.
void BM_PreferencesSoundSwitchRead(benchmark::State& state) {
    Engine::PreferencesStore store(FreshFile());
    store.SetString("SoundsOn", "1");
    std::string value;
    store.ReadString("SoundsOn", value);
    const bool kept = state.range(0) == 1;
    const long long news = SandboxBench::allocations.load(), sqlite = sqliteAllocations.load();
    for (auto _ : state) {
        if (kept)
            benchmark::DoNotOptimize(store.ReadString("SoundsOn", value) && value == "1");
        else
            benchmark::DoNotOptimize(store.GetString("SoundsOn") == "1");
    }
    const double reads = double(state.iterations());
    state.counters["allocs_per_read"] = double(SandboxBench::allocations.load() - news) / reads;
    state.counters["sqlite_allocs_per_read"] =
        sqliteCounted ? double(sqliteAllocations.load() - sqlite) / reads : -1;
}
BENCHMARK(BM_PreferencesSoundSwitchRead)->Arg(0)->Arg(1);

}  // namespace
