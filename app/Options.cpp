// CLI11 is slow to compile; it stays in this one file.
#include "Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// CLI11 converts past the end of a type without a word (a frame count that overflows runs for ever) and
// wraps a negative unsigned (--seed -1): every number is checked as text first, whole, in its range.
template <class T>
CLI::Validator WholeNumber(T min, T max) {
    const std::string rule =
        "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            auto [at, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || error != std::errc() || at != end || value < min || value > max)
                return rule + ", found '" + text + "'";
            return {};
        },
        "in [" + std::to_string(min) + ", " + std::to_string(max) + "]", "");
}

// CLI11's range check lets "nan" through (no comparison with it fails): a finite number, in its range.
CLI::Validator FiniteNumber(float min, float max) {
    char rule[96];
    std::snprintf(rule, sizeof rule, "expected a number from %g to %g", double(min), double(max));
    return CLI::Validator(
        [=, rule = std::string(rule)](std::string& text) -> std::string {
            float value = 0;
            const char* end = text.data() + text.size();
            auto [at, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || error != std::errc() || at != end || !std::isfinite(value) || value < min ||
                value > max)
                return rule + ", found '" + text + "'";
            return {};
        },
        "in [" + std::to_string(min) + ", " + std::to_string(max) + "]", "");
}

// An empty path is a script's unset variable; taken as "not given", --save-dir '' would play on the
// player's own profile.
CLI::Validator NonEmptyPath() {
    return CLI::Validator(
        [](std::string& text) -> std::string { return text.empty() ? "expected a path, found nothing" : ""; },
        "PATH", "");
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Arena Quest: a single-player 3D arena action game"};
    app.add_flag("--headless", out.headless, "Run without a window, with exact 1/60 s frames");
    app.add_option("--frames", out.frames, "Stop after this many frames")
        ->check(WholeNumber(0LL, Options::MaxFrames));
    app.add_option("--seed", out.seed, "Seed of the random source, for a repeatable run")
        ->check(WholeNumber<unsigned long long>(0, std::numeric_limits<uint64_t>::max()));
    app.add_option("--save-dir", out.saveDir,
                   "Folder of the saved progress (default $XDG_DATA_HOME/arena-quest)")
        ->check(NonEmptyPath());
    app.add_option("--content", out.contentDir, "Folder of the game's content")->check(NonEmptyPath());
    app.add_option("--scene", out.scene, "Start in the scene with this build index")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()));
    app.add_option("--log-level", out.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    auto* screenshot = app.add_option("--screenshot", out.screenshot,
                                      "Write a PNG of frame --at-frame to this file (its folder must exist)")
                           ->check(NonEmptyPath());
    app.add_option("--at-frame", out.atFrame, "Frame of the screenshot (default 1)")
        ->check(WholeNumber(1, int(Options::MaxFrames)))
        ->needs(screenshot);
    app.add_option("--window", out.window, "Window size as WIDTHxHEIGHT (default 540x960)");
    app.add_option("--input", out.inputScript, "Play scripted finger and key events from this JSON file")
        ->check(NonEmptyPath());
    app.add_flag("--gizmos", out.gizmos,
                 "Start with the debug view on: collider outlines (F3 switches it in a window)");
    app.add_option("--time-scale", out.timeScale,
                   "Game seconds per real second, up to 5 (fast-forwards a headless run)")
        ->check(FiniteNumber(0.01f, 5.0f));
    app.add_flag("--dev-keys", out.devKeys, "Developer keys in the match: W wins it, L lets hero 1 win it");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help exits 0; every mistake in the options exits 2, as bad content does.
        return app.exit(e) == 0 ? 0 : 2;
    }
    return std::nullopt;
}
