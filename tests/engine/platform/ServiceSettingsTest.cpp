/*
 * Runs a table of JSON texts through ServiceSettings::Load, writing each one to the same path in a
 * temporary content folder. A case with an empty error must load; the others must throw a
 * ContentError whose message begins with the expected text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Exceptions.h"
#include "engine/platform/ServiceSettings.h"
#include "support/EngineFixture.h"

namespace {

// Each file either loads or fails naming the file and the field; a refused key shows only its last four
// characters, and the key never travels unencrypted to another machine.
TEST(ServiceSettings, ABadFileNamesItsFieldAndAServerMustKeepTheKeyPrivate) {
    struct Case {
        const char* text;
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {R"({"ServerUrl": "https://analytics.example.com/v1/events"})", ""},
        {R"({"ServerUrl": "http://127.0.0.1:8080/events"})", ""},
        {R"({"ServerUrl": "http://localhost/events"})", ""},
        {R"({"ServerUrl": "http://[::1]:9000/events"})", ""},
        {R"({"ServerUrl": "http://analytics.example.com/events"})",
         "settings/services.json: ServerUrl: expected an https:// URL"},
        {R"({"ServerUrl": "http://127.0.0.1.example.com/events"})",
         "settings/services.json: ServerUrl: expected an https:// URL"},
        {R"({"ServerUrl": "http://127.0.0.1@analytics.example.com/events"})",
         "settings/services.json: ServerUrl: expected an https:// URL"},
        {R"({"ServerUrl": "ftp://127.0.0.1/events"})",
         "settings/services.json: ServerUrl: expected an https:// URL"},
        {R"({"ServerUrl": 5})", "settings/services.json: ServerUrl: expected text"},
        {R"({"ApiKey": "0123456789abcdef0123456789ABCDEF"})",
         "settings/services.json: ApiKey: expected 32 lowercase hexadecimal characters (the value ending in "
         "…CDEF)"},
        {R"({"GameStartEventToken": "gs7k"})",
         "settings/services.json: GameStartEventToken: expected 6 characters"},
        {R"({"Server": ""})", "settings/services.json: Server: unknown key"},
        {R"({"ServerUrl": "")", "settings/services.json: not valid JSON"},
        {R"(["ServerUrl"])", "settings/services.json: (file): expected an object"},
    };
    const auto content = AqTest::MakeTempDir("service-settings");
    std::filesystem::create_directories(content / "settings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream truncates the previous case's text and closes at the end of this
        // statement, so Load reads a complete file.
        std::ofstream(content / Engine::ServiceSettings::File) << c.text;
        try {
            Engine::ServiceSettings settings = Engine::ServiceSettings::Load(content);
            EXPECT_EQ(std::string(c.error), "") << "it loaded";
        } catch (const Engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(c.error, 0), 0u) << message;
            // An empty expected text matches at position 0 of every message, so only this line
            // fails a case that should have loaded.
            EXPECT_NE(std::string(c.error), "") << message;
            // These are the key's first 28 of 32 characters; the last four, CDEF, may appear.
            EXPECT_EQ(message.find("0123456789abcdef0123456789AB"), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(content);
}

}  // namespace
