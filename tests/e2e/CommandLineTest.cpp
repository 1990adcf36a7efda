#include <gtest/gtest.h>

#include <fstream>

#include "RunGame.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using AqTest::Quoted;

// A bad option, a content folder that is not one, a screenshot that cannot be written or an input script
// past its bounds ends the run at once with a message naming the option, the folder or the file and the
// rule: exit 2 for what the command line asked wrongly, 1 for a write that failed. Nothing is made on the
// way (a mistyped screenshot folder stays missing).
TEST(CommandLine, BadOptionsStopTheRunNamingWhatIsWrong) {
    fs::path dir = AqTest::MakeTempDir("e2e-command-line");
    fs::create_directories(dir / "empty");
    std::ofstream(dir / "a-file");
    std::ofstream(dir / "drag.json")
        << R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 2000000000}}]})";
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::string message;
    };
    std::vector<Case> cases = {
        {"a frame count past its type", "--frames 99999999999999999999999", 2,
         "--frames: expected a whole number from 0 to 2147483647, found '99999999999999999999999'"},
        {"a negative frame count", "--frames -1", 2,
         "--frames: expected a whole number from 0 to 2147483647"},
        {"a negative seed", "--seed -1", 2,
         "--seed: expected a whole number from 0 to 18446744073709551615, found '-1'"},
        {"a seed past 64 bits", "--seed 18446744073709551616", 2, "--seed: expected a whole number"},
        {"the largest seed", "--seed 18446744073709551615 --frames 2", 0, "Stopped after 2 frames"},
        {"screenshot frame 0", "--screenshot " + Quoted(dir / "a.png") + " --at-frame 0", 2,
         "--at-frame: expected a whole number from 1 to 2147483647, found '0'"},
        {"a content folder that is missing", "--content " + Quoted(dir / "missing"), 2,
         "--content: the content folder '" + (dir / "missing").string() + "' does not exist"},
        {"an empty content folder", "--content " + Quoted(dir / "empty"), 2,
         "--content: the content folder '" + (dir / "empty").string() + "' has no settings/build.json"},
        {"a scene past the build list", "--scene 99", 2, "No scene has build index 99 ("},
        {"a screenshot into a missing folder", "--screenshot " + Quoted(dir / "nowhere" / "a.png"), 2,
         "--screenshot: the folder '" + (dir / "nowhere").string() + "' of '" +
             (dir / "nowhere" / "a.png").string() + "' does not exist"},
        {"an input script that is a folder", "--input " + Quoted(dir), 2,
         dir.string() + ": is a folder, not an input script"},
        {"an input drag of two billion frames", "--input " + Quoted(dir / "drag.json"), 2,
         "/events/0/drag/frames: expected a frame count from 1 to 36000, found 2000000000"},
        {"a time scale that is no number", "--time-scale nan", 2,
         "--time-scale: expected a number from 0.01 to 5, found 'nan'"},
        {"an endless time scale", "--time-scale inf", 2, "--time-scale: expected a number from 0.01 to 5"},
        {"the fastest time scale", "--time-scale 5 --frames 2", 0, "Stopped after 2 frames"},
        // An empty path (a script's unset variable) would otherwise mean the default: the player's own
        // profile, the shipped content, no script, no picture.
        {"an empty save folder", "--save-dir ''", 2, "--save-dir: expected a path, found nothing"},
        {"an empty content folder path", "--content ''", 2, "--content: expected a path, found nothing"},
        {"an empty input script path", "--input ''", 2, "--input: expected a path, found nothing"},
        {"an empty screenshot path", "--screenshot ''", 2, "--screenshot: expected a path, found nothing"},
        {"a screenshot frame without a screenshot", "--at-frame 3", 2, "--at-frame requires --screenshot"},
        {"a save folder that is a file", "--save-dir " + Quoted(dir / "a-file"), 2,
         "--save-dir: '" + (dir / "a-file").string() + "' is a file, not a folder"},
    };
    if (fs::exists("/dev/full"))
        cases.push_back({"a screenshot to a device that takes nothing", "--screenshot /dev/full --frames 3",
                         1, "Cannot write the PNG '/dev/full': No space left on device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bounded in case a bad option were taken: a run that went on would stop after a few frames.
        std::string frames = c.arguments.find("--frames") == std::string::npos ? "--frames 5 " : "";
        std::string save = c.arguments.find("--save-dir") == std::string::npos
                               ? "--save-dir " + Quoted(dir / "save") + " "
                               : "";
        AqTest::GameRun run = AqTest::RunGameCapturing("--headless " + frames + save + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Wrote"), std::string::npos) << "no picture is reported written";
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    fs::remove_all(dir);
}

}  // namespace
