// Settings files: each reader is given the input (physics, navigation, UI, services, the build list).
#include "Fuzz.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/ui/UISettings.h"

// Five readers take the same text in turn, each inside its own ExpectContentErrorOnly call. For
// the first three, ParseJson runs inside the lambda too, so text that is not JSON is held to the
// same expectation as a bad field.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& db = *AqFuzz::SharedRuntime().Get<Engine::AssetDatabase>();
    const auto text = AqFuzz::Text(data, size);
    AqFuzz::ExpectContentErrorOnly([&] {
        Engine::PhysicsSettings::Read(Engine::ParseJson(text, "settings/physics.json"),
                                      "settings/physics.json");
    });
    AqFuzz::ExpectContentErrorOnly([&] {
        Engine::NavigationSettings::Read(Engine::ParseJson(text, "settings/navigation.json"),
                                         "settings/navigation.json");
    });
    AqFuzz::ExpectContentErrorOnly(
        [&] { Engine::UISettings::Read(Engine::ParseJson(text, "settings/ui.json"), "settings/ui.json"); });
    // This reader and the build list load from the content root, so the input is written there
    // first.
    AqFuzz::WriteContent(Engine::ServiceSettings::File, text);
    AqFuzz::ExpectContentErrorOnly([&] { Engine::ServiceSettings::Load(AqFuzz::ContentRoot()); });
    AqFuzz::WriteContent("settings/build.json", text);
    // The database belongs to the shared runtime and outlives one input, so it is cleared before
    // it reads the list just written.
    db.Clear();
    AqFuzz::ExpectContentErrorOnly([&] { db.ReadBuildList(); });
    return 0;
}
