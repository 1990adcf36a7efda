// The computer heroes racing on every shipped map for every quest kind (the race test bed: the match
// goes on until each computer hero has completed its quest or the 120-s match clock has run out; the
// player's hero stands and shoots). Figures per difficulty profile over a few seeds: how many of the
// runs it completed within the match, and its mean and slowest completion time in seconds of play. With
// AQ_RACE_SOLO=<profile> only the hero dealt that profile races (the other two stand); each run's line
// goes to stderr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>

#include "BenchOptions.h"
#include "GameModule.h"
#include "Sandbox/HeroRace.h"
#include "engine/core/Log.h"

namespace {

const char* const Quests[] = {"data/Quests/FindKeyAndChest.json", "data/Quests/CollectCoins.json",
                              "data/Quests/KillEnemies.json", "data/Quests/CollectSouls.json"};
const char* const QuestNames[] = {"key and chest", "coins", "enemies", "souls"};
constexpr int Seeds = 3;
std::string Solo = getenv("AQ_RACE_SOLO") ? getenv("AQ_RACE_SOLO") : "";

void BM_HeroRace(benchmark::State& state) {
    Game::EnsureLinked();
    const int node = int(state.range(0)), quest = int(state.range(1));
    std::map<std::string, std::vector<float>> times;  // by profile; -1 for a run not completed
    for (auto _ : state) {
        for (int seed = 1; seed <= Seeds; ++seed) {
            Engine::Log::SetLevel(Engine::Log::Level::Error);
            Engine::Runtime rt(Bench::Options(uint64_t(seed * 7919 + node * 31 + quest), "aq-bench-race"));
            Sandbox::HeroRace race(rt, node, Quests[quest], Solo);
            race.Run();
            for (const auto& racer : race.Racers()) {
                times[racer.profile].push_back(racer.seconds);
                std::fprintf(stderr, "node %d %s seed %d: hero %d (%s) %s %.1f s (step %d, %d)\n", node,
                             QuestNames[quest], seed, racer.heroIndex, racer.profile.c_str(),
                             racer.seconds >= 0 ? "done in" : "not done at",
                             racer.seconds >= 0 ? racer.seconds : race.PlaySeconds(), racer.stepIndex,
                             racer.stepAmount);
            }
        }
    }
    for (auto& [profile, list] : times) {
        std::vector<float> done;
        for (float t : list)
            if (t >= 0) done.push_back(t);
        state.counters[profile + "_done"] = double(done.size());
        state.counters[profile + "_mean_s"] =
            done.empty() ? 0.0 : std::accumulate(done.begin(), done.end(), 0.0) / double(done.size());
        state.counters[profile + "_max_s"] = done.empty() ? 0.0 : *std::max_element(done.begin(), done.end());
    }
    state.SetLabel(std::string(QuestNames[quest]) + ", " + std::to_string(Seeds) + " seeds");
    Engine::Log::SetLevel(Engine::Log::Level::Info);
}
BENCHMARK(BM_HeroRace)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0, 1, 2, 3}})
    ->ArgNames({"node", "quest"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
