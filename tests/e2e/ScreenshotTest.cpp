#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& arguments) {
    std::string command = std::string("'") + AQ_BINARY_DIR + "/app/arena-quest' --log-level off " + arguments;
    return std::system(command.c_str());
}

/// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR")
        return {0, 0};
    auto be = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {be(16), be(20)};
}

// The executable writes the frame asked for, with or without a window (SDL's offscreen driver in CI),
// and a run that ends before that frame fails instead of passing without a picture.
TEST(Screenshot, TheGameWritesThePngOfTheFrameAskedFor) {
    fs::path dir = AqTest::MakeTempDir("e2e-screenshot");
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::pair<uint32_t, uint32_t> size;
    };
    const std::vector<Case> cases = {
        {"headless", "--headless --at-frame 3", 0, {540, 960}},
        {"windowed", "--window 360x640 --at-frame 3", 0, {360, 640}},
        {"the run ends first", "--headless --frames 2 --at-frame 5", 1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path png = dir / "shot.png";
        fs::remove(png);
        std::string arguments = c.arguments + " --scene 0 --save-dir '" + (dir / "save").string() +
                                "' --screenshot '" + png.string() + "'";
        int status = RunGame(arguments);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        EXPECT_EQ(PngSize(png), c.size);
    }
    fs::remove_all(dir);
}

}  // namespace
