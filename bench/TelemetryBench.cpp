// What one analytics event costs the main thread (the manager's call: its properties, the event's JSON,
// the committed write to the durable queue; no network), in time and heap allocations, and how many
// events per second the uploader delivers to a loopback server.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "Application/Telemetry/AnalyticsManager.h"
#include "GameModule.h"
#include "SandboxBench.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/TelemetryClient.h"
#include "engine/serialize/Json.h"
#include "support/LoopbackServer.h"

namespace {

using Application::Telemetry::AnalyticsManager;

void BM_AnalyticsEventMainThread(benchmark::State& state) {
    Game::EnsureLinked();
    Engine::RuntimeOptions options = Bench::Options(15, "aq-bench-telemetry");
    std::filesystem::remove_all(options.saveDir);
    {
        Engine::Runtime runtime(options);
        Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        AnalyticsManager& manager = *AnalyticsManager::Instance();
        long long allocations = 0;
        for (auto _ : state) {
            const long long before = SandboxBench::allocations.load();
            manager.GameEnd("Meadow Dash", "CollectCoins", "TimeUp", 3, 2, 12.5f);
            allocations += SandboxBench::allocations.load() - before;
        }
        state.counters["allocs_per_event"] = double(allocations) / double(state.iterations());
    }
    std::filesystem::remove_all(options.saveDir);
}
BENCHMARK(BM_AnalyticsEventMainThread)->Unit(benchmark::kMicrosecond);

// Each iteration queues a thousand events, then times the uploader until the server has acknowledged
// them all (batches of 50, one request at a time).
void BM_UploaderThroughput(benchmark::State& state) {
    constexpr int Events = 1000;
    AqTest::LoopbackServer server([](const AqTest::LoopbackServer::Request& request) {
        const Engine::Json body = Engine::Json::parse(request.body);
        Engine::Json accepted = Engine::Json::array();
        for (const auto& event : body["batch"]) accepted.push_back(event["id"]);
        return AqTest::LoopbackServer::Response{200, Engine::Json{{"accepted", accepted}}.dump()};
    });
    const auto dir = std::filesystem::temp_directory_path() / "aq-bench-uploader";
    Engine::AnalyticsProperties properties;
    properties.Set("app_id", std::string("VZ"));
    properties.Set("timestamp", int64_t(638355968000000000));
    properties.Set("game_type", std::string("CollectCoins"));
    properties.Set("remaining_time", 12.5f);
    double delivered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        {
            Engine::TelemetryClient client(dir, Engine::TelemetryOptions{});
            for (int i = 0; i < Events; ++i) client.LogEvent("game_end", properties);
            client.SetServerUrl(server.Url("/events"));
            state.ResumeTiming();
            client.Initialize("0123456789abcdef0123456789abcdef");
            while (client.queue().Count() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            state.PauseTiming();
            delivered += double(client.deliveredCount());
        }
        state.ResumeTiming();
    }
    state.counters["events_per_s"] = benchmark::Counter(delivered, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UploaderThroughput)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
