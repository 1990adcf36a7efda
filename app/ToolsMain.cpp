// arena-quest-tools: the level builder's commands, run beside the game on its content.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameModule.h"
#include "Tools/LevelBuilder/MapBuilder.h"
#include "Tools/LevelBuilder/MapLayout.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

namespace fs = std::filesystem;
using Tools::LevelBuilder::MapBuilder;
using Tools::LevelBuilder::MapLayout;

// Runs the level builder's commands as one batch: the arguments choose the layouts, a headless
// engine starts on the content folder, and each layout in turn is loaded, built into a scene and
// turned into text. Both build commands write that text under the content root, while check-maps
// compares it with the committed text, so the two share every step up to the text. A scene that
// differs or can't be written is counted and the batch goes on; an exception ends the batch at
// once. The exit code comes from that count or from the exception's type.
constexpr const char* Usage = R"(arena-quest-tools: builds the arena maps from their layouts.

  arena-quest-tools build-map LAYOUT...   build these layouts (content paths such as maps/Map01.json)
                                          and write their map scenes
  arena-quest-tools build-maps            build every layout in the content's maps/ folder
  arena-quest-tools check-maps            rebuild every layout and compare with the committed scenes

Options:
  --content DIR   the game's content folder (default: the source tree's)
  --quiet         report only errors and the summary

A layout is a grid of cells per height level and a grid of markers (see the legend in
game/Tools/LevelBuilder/MapLayout.h). Exit codes: 0 done, 1 a scene differs or could not be written,
2 a bad layout, bad content or a bad command line.
)";

// Filled by Parse. `layouts` stays empty for build-maps and check-maps, whose list is read from
// the content once the engine runs.
struct Arguments {
    std::string command;
    std::vector<std::string> layouts;
    fs::path content = AQ_DEFAULT_CONTENT_DIR;
    bool quiet = false;
};

// Returns false on a usage error, with `out` perhaps half filled. Options may stand anywhere; the
// first other word is the command and the rest are layouts, so `--quiet build-map a.json b.json`
// gives build-map with two layouts.
bool Parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // As the last argument, --content has no value: this test fails and the "--" test below
        // rejects it.
        if (a == "--content" && i + 1 < argc)
            out.content = argv[++i];
        else if (a == "--quiet")
            out.quiet = true;
        else if (a.rfind("--", 0) == 0)
            return false;
        else if (out.command.empty())
            out.command = a;
        else
            out.layouts.push_back(a);
    }
    // build-map needs at least one layout. The other two refuse any, so `check-maps
    // maps/Map01.json` is an error instead of a check of every map.
    if (out.command == "build-map") return !out.layouts.empty();
    return (out.command == "build-maps" || out.command == "check-maps") && out.layouts.empty();
}

/// A layout named by a file path inside the content folder becomes a content path.
std::string ContentPath(const std::string& layout, const fs::path& content) {
    std::error_code ec;
    // Both paths are made absolute with links and ".." resolved, or the comparison by text below
    // could miss a file that is inside the folder.
    const fs::path file = fs::weakly_canonical(layout, ec);
    const fs::path root = fs::weakly_canonical(content, ec);
    const fs::path relative = file.lexically_relative(root);
    if (fs::exists(file) && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
    return layout;
}

bool Write(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // The error is dropped because a folder that is still absent makes the open below fail.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    // Help counts only as the sole argument; --help beside others is refused by Parse and exits 2.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!Parse(argc, argv, args)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    Engine::Log::SetLevel(args.quiet ? Engine::Log::Level::Error : Engine::Log::Level::Info);
    Game::EnsureLinked();

    // The tools touch no saved progress: the engine gets a save folder of its own.
    const fs::path saves = fs::temp_directory_path() / ("arena-quest-tools-" + std::to_string(::getpid()));
    // Declared before the try block, so the folder goes after the Runtime that uses it has been
    // destroyed, on every return below. The error code keeps the destructor from throwing.
    struct RemoveSaves {
        fs::path dir;
        ~RemoveSaves() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } removeSaves{saves};
    Engine::RuntimeOptions options;
    options.headless = true;
    options.contentRoot = args.content;
    options.saveDir = saves;
    // A fixed seed repeats the engine's random source from run to run, which a comparison of texts
    // relies on.
    options.seed = 1;

    int failures = 0;
    try {
        // Constructed inside the try, so a failed start also ends in an exit code.
        Engine::Runtime runtime(options);
        std::vector<std::string> layouts = args.layouts;
        if (args.command != "build-map") layouts = MapBuilder::Layouts();
        for (std::string& path : layouts) path = ContentPath(path, args.content);
        const bool check = args.command == "check-maps";
        for (size_t i = 0; i < layouts.size(); ++i) {
            const MapLayout layout = MapLayout::Load(layouts[i]);
            const std::string prefix = "[" + std::to_string(i + 1) + "/" + std::to_string(layouts.size()) +
                                       "] " + layout.name + ": ";
            Engine::Log::Info("{0}building from {1}", prefix, layout.file);
            Engine::Scene* scene = MapBuilder::Build(
                layout, [&](const std::string& line) { Engine::Log::Info("{0}{1}", prefix, line); });
            // The text is taken before Discard; nothing after that touches the scene.
            const std::string text = MapBuilder::Text(*scene);
            MapBuilder::Discard(*scene);
            if (check) {
                const std::string difference =
                    MapBuilder::FirstDifference(text, MapBuilder::CommittedText(layout));
                if (!difference.empty()) {
                    Engine::Log::Error(
                        "{0}{1} differs from its layout ({2}); run arena-quest-tools build-maps", prefix,
                        layout.scene, difference);
                    ++failures;
                } else {
                    Engine::Log::Info("{0}{1} matches its layout", prefix, layout.scene);
                }
                // Checking never reaches Write, so it leaves the content folder as it was.
                continue;
            }
            if (!Write(args.content / layout.scene, text)) {
                Engine::Log::Error("{0}could not write {1}", prefix, (args.content / layout.scene).string());
                ++failures;
                continue;
            }
            Engine::Log::Info("{0}wrote {1} ({2} KB)", prefix, layout.scene, text.size() / 1024);
        }
        // Printed directly, not logged, so --quiet keeps it. One good map gives "build-maps: 1
        // map, 0 failed".
        std::fprintf(failures ? stderr : stdout, "%s: %zu map%s, %d failed\n", args.command.c_str(),
                     layouts.size(), layouts.size() == 1 ? "" : "s", failures);
    } catch (const Engine::ContentError& e) {
        // The exception has skipped the summary, so this message is the last output.
        Engine::Log::Error("{0}", e.what());
        return 2;
    } catch (const std::exception& e) {
        Engine::Log::Error("Fatal: {0}", e.what());
        return 1;
    }
    return failures ? 1 : 0;
}
