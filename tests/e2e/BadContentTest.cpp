#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>

#include "RunGame.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using AqTest::Quoted;

/// A copy of the shipped content whose only scene is the combat sandbox, where the player's hero is
/// built from its template (and its data) in a Start; `edit` then changes the hero's data file.
fs::path BrokenContent(const std::string& hint, const std::function<void(Engine::Json&)>& edit,
                       const std::string& rawHeroText = "") {
    fs::path dir = AqTest::MakeTempDir(hint);
    fs::copy(AQ_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    std::ofstream(dir / "content/settings/build.json") << R"({"scenes": ["scenes/CombatSandbox.json"]})";
    fs::path hero = dir / "content/data/Heroes/Ranger.json";
    std::string text = rawHeroText;
    if (text.empty()) {
        std::ifstream in(hero);
        Engine::Json j = Engine::Json::parse(in);
        edit(j);
        text = j.dump(2);
    }
    std::ofstream(hero) << text;
    return dir;
}

std::string Arguments(const fs::path& dir) {
    return "--scene 0 --content " + Quoted(dir / "content") + " --save-dir " + Quoted(dir / "save");
}

// Content that no reader can use stops the run when the scene starts (the hero's template reads its
// data in a Start): a headless run exits with 2 and names the file, where it used to play on without
// the hero and exit 0.
TEST(BadContent, AHeadlessRunStopsWithExitCode2NamingTheFile) {
    struct Case {
        const char* name;
        std::function<void(Engine::Json&)> edit;
        std::string raw;
        const char* message;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<Case> cases = {
        {"a document nested 100,000 deep", nullptr, R"({"$type": "HeroData", "BaseHp": )" + deep + "}",
         "data/Heroes/Ranger.json: not valid JSON: nested deeper than 256 levels"},
        {"a number no double holds", nullptr, R"({"$type": "HeroData", "BaseHp": 1e400})",
         "data/Heroes/Ranger.json: not valid JSON: [json.exception.out_of_range"},
        {"a field its class needs left out", [](Engine::Json& j) { j.erase("BaseAttackSpeed"); }, "",
         "data/Heroes/Ranger.json: /BaseAttackSpeed: missing: every HeroData names it"},
        {"a number no float holds", [](Engine::Json& j) { j["BaseHp"] = 1e300; }, "",
         "data/Heroes/Ranger.json: /BaseHp: expected a number from -3.40282e+38 to 3.40282e+38, found "
         "1e+300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = BrokenContent("e2e-bad-content", c.edit, c.raw);
        AqTest::GameRun run = AqTest::RunGameCapturing("--headless --frames 60 " + Arguments(dir));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        fs::remove_all(dir);
    }
}

// In a window the error replaces the game on a plain screen until the player taps; the run still fails.
TEST(BadContent, AWindowShowsTheErrorUntilATapQuits) {
    fs::path dir = BrokenContent("e2e-bad-content-window", [](Engine::Json& j) { j["BaseHp"] = 1e300; });
    std::ofstream(dir / "tap.json")
        << R"({"units": "viewport", "events": [{"frame": 45, "tap": [0.5, 0.5]}]})";
    AqTest::GameRun run = AqTest::RunGameCapturing("--window 270x480 --frames 900 --input " +
                                                   Quoted(dir / "tap.json") + " " + Arguments(dir));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("data/Heroes/Ranger.json: /BaseHp"), std::string::npos) << run.output;
    std::smatch stopped;
    ASSERT_TRUE(std::regex_search(run.output, stopped, std::regex(R"(Stopped after (\d+) frames)")))
        << run.output;
    EXPECT_EQ(std::stoi(stopped[1]), 45) << "the tap quit, not the frame limit";
    fs::remove_all(dir);
}

}  // namespace
