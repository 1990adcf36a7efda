/*
 * Runs the command-line tools as a child process and judges them by exit code and printed text.
 * One helper starts the command and gathers its result; the test calls it on the shipped maps, on
 * a hand-made bad map and on a copy of the content with one scene changed, expecting 0, 2 and 1.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/RunGame.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Standard error is folded into the pipe, so a message on either stream can be searched. If the
// pipe does not open or the child does not exit normally, exitCode keeps GameRun's initial value.
AqTest::GameRun RunTools(const std::string& arguments) {
    std::string command = "'" + std::string(AQ_BINARY_DIR) + "/app/arena-quest-tools' " + arguments + " 2>&1";
    AqTest::GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(ToolsCommand, ChecksTheShippedMapsNamesABadCellAndASceneThatDrifted) {
    const AqTest::GameRun shipped = RunTools("check-maps --quiet");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("check-maps: 11 maps, 0 failed"), std::string::npos) << shipped.output;

    const fs::path dir = AqTest::MakeTempDir("tools");
    fs::create_directories(dir / "maps");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir / "maps/Bad.json") << R"({"name": "Bad", "scene": "scenes/Bad.json", "theme": "Meadow",
        "levels": [["....", "..x.", "...."], ["####", "#..#", "####"]], "markers": ["....", "....", "...."]})";
    const AqTest::GameRun bad = RunTools("build-map maps/Bad.json --content " + AqTest::Quoted(dir));
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    // The level index counts from 0, but row and column count from 1: the x is the third character
    // of the second string.
    EXPECT_NE(bad.output.find("maps/Bad.json: levels[0] row 2, column 3: 'x' is not a ground tile"),
              std::string::npos)
        << bad.output;
    EXPECT_FALSE(fs::exists(dir / "scenes/Bad.json"));

    // A copy of the content whose training map was edited by hand: the check names it and fails.
    const fs::path copy = dir / "content";
    fs::copy(AQ_CONTENT_DIR, copy, fs::copy_options::recursive);
    // A trailing space leaves the parsed JSON the same, so the failure shows that the text itself
    // is compared.
    std::ofstream(copy / "scenes/Maps/Map00_Training.json", std::ios::app) << " ";
    const AqTest::GameRun drifted = RunTools("check-maps --content " + AqTest::Quoted(copy));
    EXPECT_EQ(drifted.exitCode, 1) << drifted.output;
    EXPECT_NE(drifted.output.find("scenes/Maps/Map00_Training.json differs from its layout"),
              std::string::npos)
        << drifted.output;
    EXPECT_NE(drifted.output.find("registered"), std::string::npos) << "it reports each step";
    fs::remove_all(dir);
}

}  // namespace
