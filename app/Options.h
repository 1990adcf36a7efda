#pragma once
#include <optional>
#include <string>

/// What the command line asked for.
struct Options {
    /// The most frames a run may be asked for (over a year of frames at 60 a second).
    static constexpr long long MaxFrames = 2147483647;

    bool headless = false;
    std::optional<long long> frames;
    std::optional<unsigned long long> seed;
    std::string saveDir;
    std::string contentDir;
    std::optional<int> scene;
    std::string logLevel = "info";
    std::string screenshot;
    int atFrame = 1;
    std::string window = "540x960";
    std::string inputScript;
    bool gizmos = false;   ///< the debug view (collider outlines) from the first frame
    float timeScale = 1;   ///< game seconds per real second
    bool devKeys = false;  ///< the match's developer keys (W wins, L loses) in every arena
};

/// Parses argv; returns an exit code when the program should stop at once: 0 after --help, 2 for a bad
/// or out-of-range option (with a message naming it).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
