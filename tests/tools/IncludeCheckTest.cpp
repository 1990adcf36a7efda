/*
 * Runs the include check against a throwaway repository built on disk for each test. The fixture
 * writes headers, a build table and a design page that agree with one another, so a test starts
 * from a tree without errors and then plants or rewrites files. Two tests hand CheckTree an
 * in-memory table and compare the errors it returns; the last goes through Run and looks at the
 * exit code and the printed text. Planted files are taken away between cases because a check walks
 * the whole tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "IncludeCheck.h"

namespace fs = std::filesystem;

namespace {

// A small repository: four engine folders (ui may use core and render), a game header, the layering
// table as CMake writes it and a design page showing it.
class IncludeCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // directory.
        root_ = fs::temp_directory_path() / ("aq-include-check-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left files under the same name, and they would
        // show up as extra errors.
        fs::remove_all(root_);
        for (const char* f : {"engine/core/Object.h", "engine/render/Camera.h", "engine/render/internal/Gl.h",
                              "engine/ui/Canvas.h", "engine/serialize/Json.h", "game/Game/Hero.h"})
            Write(f, "#pragma once\n");
        // These rows have to say the same as Page's rows and table_, or the unchanged tree would
        // already fail. The empty list after "core:" still makes a row.
        Write("build/engine-layering.txt", "core: \nserialize: core\nrender: core\nui: core render\n");
        Write("docs/architecture.md", Page("| `ui` | `core`, `render` |"));
    }
    void TearDown() override { fs::remove_all(root_); }

    // Builds the page around a replaceable ui row. The second table, with its row for "other",
    // must stay unread: if parsing ran past the first table, the comparison would report a folder
    // the build does not have.
    static std::string Page(const std::string& uiRow) {
        return "# Design\n\n| folder | may use | links |\n|---|---|---|\n| `core` | — | spdlog |\n"
               "| `serialize` | `core` | |\n| `render` | `core` | GL |\n" +
               uiRow + "\n\nAfter the table.\n| folder | may use |\n|---|---|\n| `other` | — |\n";
    }
    // Makes the parent folders first, since opening a stream does not. An existing file is
    // overwritten, and the temporary stream is closed at the end of the statement, so a check may
    // read the file right after.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    // Removes a planted file and the folder it made, if that is now empty.
    void Unplant(const std::string& relative) {
        // Removing a folder that still holds files fails, and the error code absorbs that:
        // engine/core stays because of Object.h, while app/ goes once main.cpp is gone.
        std::error_code ec;
        fs::remove(root_ / relative, ec);
        fs::remove((root_ / relative).parent_path(), ec);
    }
    // Runs the command's entry point on the fixture's paths and replaces `output` with what this
    // call printed, so nothing carries over from an earlier call.
    int Run(std::string& output) {
        std::ostringstream out;
        int code = IncludeCheck::Run(root_, root_ / "build/engine-layering.txt",
                                     root_ / "docs/architecture.md", out);
        output = out.str();
        return code;
    }

    // The same rules as build/engine-layering.txt, for tests that skip parsing.
    const IncludeCheck::Table table_ = {
        {"core", {}}, {"serialize", {"core"}}, {"render", {"core"}}, {"ui", {"core", "render"}}};
    fs::path root_;
};

TEST_F(IncludeCheckTest, APlantedIncludeThatBreaksARuleIsNamedWithFileLineAndInclude) {
    // One planted file per case. The expected text quotes the include as written, not as resolved:
    // "../render/Camera.h" is judged as engine/render but named with its dots. Spacing is not
    // kept, so "#  include   <fmt/format.h>" is reported as "#include <fmt/format.h>".
    struct Case {
        const char* file;
        const char* text;
        const char* named;  // what the one error names after "<file>:<line>: "; "" when the rules hold
        // Counted from 1; 0 where no error is expected.
        int line;
    } cases[] = {
        {"engine/core/A.cpp", "#include \"engine/render/Camera.h\"\n",
         "#include \"engine/render/Camera.h\": engine/core may not use engine/render", 1},
        {"engine/core/A.cpp", "#include <vector>\n#include \"../render/Camera.h\"\n",
         "#include \"../render/Camera.h\": engine/core may not use engine/render", 2},
        {"engine/core/A.h", "#pragma once\n#include <engine/render/Camera.h>\n",
         "#include <engine/render/Camera.h>: engine/core may not use engine/render", 2},
        {"engine/ui/A.cpp", "#include \"engine/render/Camera.h\"\n#include \"engine/core/Object.h\"\n", "",
         0},
        {"engine/ui/A.cpp", "#include \"engine/render/internal/Gl.h\"\n", "", 0},
        {"engine/core/A.cpp", "#include \"engine/render/internal/Gl.h\"\n",
         "#include \"engine/render/internal/Gl.h\": engine/core may not use engine/render", 1},
        {"engine/render/A.cpp", "#include \"engine/render/internal/Gl.h\"\n#include <SDL2/SDL.h>\n", "", 0},
        {"engine/core/A.cpp", "#include \"game/Game/Hero.h\"\n",
         "#include \"game/Game/Hero.h\": the engine never includes the game", 1},
        {"engine/core/A.cpp", "#include \"Game/Hero.h\"\n",
         "#include \"Game/Hero.h\": the engine never includes the game", 1},
        {"game/Game/A.cpp", "#include <vector>\n#include <nlohmann/json.hpp>\n",
         "#include <nlohmann/json.hpp>: a third-party header in the game", 2},
        {"game/Game/A.cpp", "#  include   <fmt/format.h>\n", "#include <fmt/format.h>: a third-party header",
         1},
        {"game/Game/A.cpp", "#include \"engine/render/internal/Gl.h\"\n",
         "#include \"engine/render/internal/Gl.h\": engine/render/internal/ is the engine's own", 1},
        {"app/main.cpp", "#include \"engine/render/internal/Gl.h\"\n",
         "#include \"engine/render/internal/Gl.h\": engine/render/internal/ is the engine's own", 1},
        {"game/Game/A.cpp",
         "#include <vector>\n#include \"engine/serialize/Json.h\"\n#include \"Game/Hero.h\"\n"
         "// #include <fmt/format.h>\n/* #include <fmt/format.h>\n#include <SDL2/SDL.h> */\n",
         "", 0},
        {"app/main.cpp", "#include <CLI/CLI.hpp>\n#include \"Game/Hero.h\"\n", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ":\n" + c.text);
        Write(c.file, c.text);
        const auto errors = IncludeCheck::CheckTree(root_, table_);
        if (!*c.named) {
            // The message is evaluated only on failure, so front() is not called on an empty
            // vector.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            // Has to stop the test on a mismatch, because errors[0] is read below.
            ASSERT_EQ(errors.size(), 1u);
            const std::string where = std::string(c.file) + ":" + std::to_string(c.line) + ": ";
            // rfind from position 0 matches only at the start, so `named` may leave out the end of
            // a long message.
            EXPECT_EQ(errors[0].rfind(where + c.named, 0), 0u) << errors[0];
        }
        Unplant(c.file);
    }
}

TEST_F(IncludeCheckTest, AnEngineFolderMissingFromTheTableIsNamed) {
    Write("engine/audio/A.cpp", "#include \"engine/core/Object.h\"\n");
    const auto errors = IncludeCheck::CheckTree(root_, table_);
    // One mistake gives two errors: the folder has no row, and without a row it may use no other
    // folder, not even core. Folder errors come before include errors.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "engine/audio: a folder missing from the layering table (engine/CMakeLists.txt)");
    EXPECT_EQ(errors[1].rfind(
                  "engine/audio/A.cpp:1: #include \"engine/core/Object.h\": engine/audio may not use", 0),
              0u);
}

// The command: clean on a clean tree, failing on a planted include, and failing when the design page's
// table differs from the one the build links.
TEST_F(IncludeCheckTest, TheCommandFailsOnAPlantedIncludeAndOnAPageThatDiffersFromTheBuild) {
    std::string output;
    // The baseline for the steps below: exit code 0 and no output at all.
    EXPECT_EQ(Run(output), 0) << output;
    EXPECT_EQ(output, "");

    Write("engine/render/Bad.cpp", "#include \"engine/ui/Canvas.h\"\n");
    EXPECT_EQ(Run(output), 1);
    EXPECT_NE(
        output.find("engine/render/Bad.cpp:1: #include \"engine/ui/Canvas.h\": engine/render may not use "
                    "engine/ui"),
        std::string::npos)
        << output;
    // Without this the planted include would keep the exit code at 1, and the page cases below
    // would prove nothing by it.
    Unplant("engine/render/Bad.cpp");

    // The first row leaves out render, so both lists are printed. The second renames ui to ux,
    // which also yields an error for the unknown row ux; only the missing row is looked for.
    struct DocCase {
        std::string uiRow;
        std::string error;
    } docs[] = {
        {"| `ui` | `core` |",
         "docs/architecture.md: the layering table lets ui use core; engine/CMakeLists.txt links core, "
         "render"},
        {"| `ux` | `core`, `render` |", "docs/architecture.md: the layering table has no row for ui"},
    };
    for (const auto& p : docs) {
        Write("docs/architecture.md", Page(p.uiRow));
        EXPECT_EQ(Run(output), 1);
        EXPECT_NE(output.find(p.error), std::string::npos) << output;
    }
    // A page without a matching header row is an error of its own, not an empty table.
    Write("docs/architecture.md", "# Design\n\nNo table.\n");
    EXPECT_EQ(Run(output), 1);
    EXPECT_NE(output.find("docs/architecture.md: no layering table"), std::string::npos) << output;
}

}  // namespace
