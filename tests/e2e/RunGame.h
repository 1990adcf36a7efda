#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/Paths.h"

namespace AqTest {

struct GameRun {
    int exitCode = -1;   ///< -1 when the game did not exit normally (a crash)
    std::string output;  ///< what it printed, both streams
};

/// Runs the game's executable with `arguments` (quoted by the caller) and collects its output.
inline GameRun RunGameCapturing(const std::string& arguments) {
    std::string command = "'" + std::string(AQ_BINARY_DIR) + "/app/arena-quest' " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

/// "'path'" for a command line.
inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace AqTest
