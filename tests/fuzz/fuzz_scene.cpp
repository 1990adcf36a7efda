// Scene files loaded as the scene manager loads them (on failure nothing of the scene stays).
#include "Fuzz.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& runtime = AqFuzz::SharedRuntime();
    const std::string file = "scenes/Fuzz.json";
    AqFuzz::WriteContent(file, AqFuzz::Text(data, size));
    runtime.Get<Engine::AssetDatabase>()->Clear();
    AqFuzz::ExpectContentErrorOnly(
        [&] { runtime.scenes().LoadSceneNow(file, Engine::LoadSceneMode::Single); });
    return 0;
}
