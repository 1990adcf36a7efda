// Templates read from their file and copied into the scene (components woken), then destroyed.
#include "Fuzz.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Instantiate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& db = *AqFuzz::SharedRuntime().Get<Engine::AssetDatabase>();
    const std::string file = "templates/Fuzz.json";
    AqFuzz::WriteContent(file, AqFuzz::Text(data, size));
    db.Clear();
    AqFuzz::ExpectContentErrorOnly([&] {
        Engine::TemplateRef t = db.LoadTemplate(file);
        if (Engine::GameObject* copy = Engine::Instantiate(*t)) Engine::DestroyImmediate(copy);
    });
    return 0;
}
