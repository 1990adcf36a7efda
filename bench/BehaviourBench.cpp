// Tick cost of behaviour trees: 100 owners of one 30-node tree with lower-priority aborts.
#include <benchmark/benchmark.h>

#include "BenchOptions.h"

#include <filesystem>

#include "engine/behaviour/BehaviorTree.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/serialize/AssetDatabase.h"

namespace {

class BenchFlag : public Engine::Conditional {
    AQ_TASK(BenchFlag, Engine::Conditional)
    Engine::Shared<bool> _flag;
    AQ_FIELDS(_flag)
public:
    Engine::TaskStatus OnUpdate() override {
        return _flag.Value() ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
    }
};
AQ_REGISTER_TASK(BenchFlag)

/// Root selector over four guarded branches (sequence with a lower-priority abort: a flag, an inverted
/// flag, three actions) and a last idle: 30 nodes. The first three branches fail at their guard and are
/// watched every tick; the fourth runs a long wait.
Engine::Json TreeJson() {
    Engine::Json branches = Engine::Json::array();
    for (int i = 0; i < 4; ++i) {
        bool open = i == 3;
        branches.push_back(
            {{"$type", "Sequence"},
             {"_abortType", "LowerPriority"},
             {"$children",
              {{{"$type", "BenchFlag"}, {"_flag", open}},
               {{"$type", "Inverter"}, {"$children", {{{"$type", "BenchFlag"}, {"_flag", false}}}}},
               {{"$type", "Wait"}, {"_waitTime", 0.0}},
               {{"$type", "Wait"}, {"_waitTime", 0.0}},
               {{"$type", "Wait"}, {"_waitTime", 1e9}}}}});
    }
    branches.push_back({{"$type", "Idle"}});
    return {{"$type", "BehaviorTreeAsset"}, {"Root", {{"$type", "Selector"}, {"$children", branches}}}};
}

void BM_TickTrees(benchmark::State& state) {
    Engine::Runtime rt(Bench::Options(1, "aq-bench-save", ""));
    auto tree = Engine::AssetDatabase::Current().FromJson<Engine::BehaviorTreeAsset>(TreeJson(), "bench");
    const int owners = int(state.range(0));
    Engine::BehaviorTree* any = nullptr;
    for (int i = 0; i < owners; ++i) {
        any = Engine::GameObject::Create("Npc")->AddComponent<Engine::BehaviorTree>();
        any->SetExternalBehavior(tree);
    }
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0 / 60.0);
    state.counters["nodes_per_tree"] = double(any ? any->current()->tasks().size() : 0);
    state.counters["ns_per_tree_tick"] = benchmark::Counter(
        double(state.iterations()) * owners, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickTrees)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
