#include <gtest/gtest.h>

#include <fstream>

#include "GameModule.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

namespace {

// A bad settings file stops the runtime's start after some subsystems exist (the build list is read
// once all of them do). What was made is ended in reverse order, so the UI lets go of the input before
// the input is gone (the sanitizer build catches a use after free), no runtime is left current, and the
// next start on a mended folder runs.
TEST(RuntimeStartup, ABadSettingsFileFailsNamingItAndLeavesNothingBehind) {
    Game::EnsureLinked();
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        // malformed, naming something that is not there, out of range
        {"physics.json", "{\"gravity\": [0, -9.81", "settings/physics.json: not valid JSON"},
        {"physics.json", "{\"layers\": {\"8\": \"Wall\"}, \"collisions\": {\"Floor\": []}}",
         "settings/physics.json: /collisions/Floor"},
        {"physics.json", "{\"gravity\": [0, -5000, 0]}", "settings/physics.json: /gravity"},
        {"navigation.json", "{\"agentTypes\": [{\"id\": 0,", "settings/navigation.json: not valid JSON"},
        {"navigation.json", "{\"agentTypes\": []}", "settings/navigation.json: /agentTypes"},
        {"navigation.json",
         "{\"agentTypes\": [{\"id\": 0, \"name\": \"Humanoid\", \"radius\": 0, \"height\": 2, \"climb\": "
         "0.4, "
         "\"slope\": 45}]}",
         "settings/navigation.json: /agentTypes/0/radius"},
        {"build.json", "{\"scenes\": [\"scenes/Splash.json\"", "settings/build.json: not valid JSON"},
        {"build.json", "{}", "settings/build.json: /scenes"},
        {"build.json", "{\"scenes\": []}", "settings/build.json: /scenes: lists no scene"},
        {"build.json", "{\"scenes\": \"scenes/Arena.json\"}", "settings/build.json: /scenes"},
        {"build.json", "{\"scenes\": [\"scenes/Splash.json\", 2]}", "settings/build.json: /scenes/1"},
    };
    const auto content = AqTest::MakeTempDir("startup-content");
    const auto save = AqTest::MakeTempDir("startup-save");
    std::filesystem::create_directories(content / "settings");
    Engine::RuntimeOptions options;
    options.contentRoot = content;
    options.saveDir = save;
    options.seed = 12345;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        const auto path = content / "settings" / c.file;
        std::ofstream(path) << c.text;
        const size_t objectsBefore = Engine::ObjectTable::LiveCount();
        try {
            Engine::Runtime runtime(options);
            ADD_FAILURE() << "the runtime started";
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        EXPECT_FALSE(Engine::Runtime::Exists());
        EXPECT_EQ(Engine::ObjectTable::LiveCount(), objectsBefore);

        std::filesystem::remove(path);
        Engine::Runtime runtime(options);
        Engine::GameObject::Create("after a failed start");
        runtime.StepFrames(2);
        EXPECT_EQ(runtime.objectCount(), 1u);
    }
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(save);
}

}  // namespace
