#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/serialize/Json.h"

namespace AqTest {

/// Steps `frame` until `done` holds, giving background threads real time between frames; false when it
/// still does not hold after `limit`.
inline bool FramesUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// Every line of a JSON-lines file, parsed.
inline std::vector<Engine::Json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<Engine::Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Engine::Json::parse(line));
    return lines;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace AqTest
