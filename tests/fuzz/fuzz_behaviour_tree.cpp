// Behaviour trees (content/behaviours): the tree asset with its tasks and shared variables.
#include "Fuzz.h"
#include "engine/behaviour/BehaviorTreeAsset.h"
#include "engine/serialize/AssetDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& db = *AqFuzz::SharedRuntime().Get<Engine::AssetDatabase>();
    AqFuzz::ExpectContentErrorOnly([&] {
        const std::string file = "behaviours/Fuzz.json";
        db.FromJson<Engine::BehaviorTreeAsset>(Engine::ParseJson(AqFuzz::Text(data, size), file), file);
    });
    return 0;
}
