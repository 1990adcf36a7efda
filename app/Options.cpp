// CLI11 is slow to compile; it stays in this one file.
#include "Options.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Arena Quest: a single-player 3D arena action game"};
    app.add_flag("--headless", out.headless, "Run without a window, with exact 1/60 s frames");
    app.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", out.seed, "Seed of the random source, for a repeatable run");
    app.add_option("--save-dir", out.saveDir,
                   "Folder of the saved progress (default $XDG_DATA_HOME/arena-quest)");
    app.add_option("--content", out.contentDir, "Folder of the game's content");
    app.add_option("--scene", out.scene, "Start in the scene with this build index")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--log-level", out.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    app.add_option("--screenshot", out.screenshot, "Write a PNG of frame --at-frame to this file");
    app.add_option("--at-frame", out.atFrame, "Frame of the screenshot (default 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--window", out.window, "Window size as WIDTHxHEIGHT (default 540x960)");
    app.add_option("--input", out.inputScript, "Play scripted finger and key events from this JSON file");
    app.add_flag("--gizmos", out.gizmos,
                 "Start with the debug view on: collider outlines (F3 switches it in a window)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}
