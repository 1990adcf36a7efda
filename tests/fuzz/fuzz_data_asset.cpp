// Data assets of every class ("$type" picks it), read and validated as the asset database does.
#include "Fuzz.h"
#include "engine/serialize/AssetDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& db = *AqFuzz::SharedRuntime().Get<Engine::AssetDatabase>();
    AqFuzz::ExpectContentErrorOnly([&] {
        const std::string file = "data/Fuzz.json";
        db.FromJson(Engine::ParseJson(AqFuzz::Text(data, size), file), file);
    });
    return 0;
}
