#pragma once
// The runtime options every benchmark starts from: headless, seeded, with a save folder of its own.
#include <cstdint>
#include <filesystem>
#include <string>

#include "BenchPaths.h"
#include "engine/core/Runtime.h"

namespace Bench {

/// `content` empty: an empty folder (benchmarks that need no content skip loading the game's settings).
inline Engine::RuntimeOptions Options(uint64_t seed, const std::string& saveFolder = "aq-bench-save",
                                      const std::filesystem::path& content = AQ_CONTENT_DIR) {
    Engine::RuntimeOptions o;
    o.headless = true;
    o.seed = seed;
    o.contentRoot = content.empty() ? std::filesystem::temp_directory_path() : content;
    o.saveDir = std::filesystem::temp_directory_path() / saveFolder;
    return o;
}

}  // namespace Bench
