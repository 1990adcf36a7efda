/*
 * Checks that reading UI settings from JSON yields the given resolution and match value, and that
 * each malformed input is refused with a ContentError whose text holds the file name, the JSON
 * path of the bad field and the reason.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/ui/UISettings.h"

namespace {

TEST(UISettings, ReadsTheFitAndNamesTheFileAndFieldOfABadOne) {
    // The good input also pins two edges: 1 is still accepted as a match value, and a "//" key
    // passes as a comment where other unlisted keys are refused.
    auto good = Engine::UISettings::Read(
        Engine::Json::parse(R"({"referenceResolution": [720, 1280], "matchWidthOrHeight": 1, "//": "x"})"),
        "settings/ui.json");
    EXPECT_EQ(good.referenceResolution, Engine::Vector2(720, 1280));
    EXPECT_EQ(good.matchWidthOrHeight, 1.0f);

    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "/: expected an object"},
        {R"({"referenceResolution": [0, 1920]})", "/referenceResolution: expected a width and a height"},
        {R"({"referenceResolution": [1080, 1e9]})", "/referenceResolution: expected a width and a height"},
        {R"({"referenceResolution": "big"})", "/referenceResolution: expected an array of 2 numbers"},
        {R"({"matchWidthOrHeight": -0.5})", "/matchWidthOrHeight: expected a value from 0"},
        {R"({"scale": 2})", "/scale: unknown setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Engine::UISettings::Read(Engine::Json::parse(c.json), "settings/ui.json");
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            // Only a part of the text is searched for, so a message may go on after the words
            // listed in the case.
            EXPECT_NE(std::string(e.what()).find(std::string("settings/ui.json: ") + c.message),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
