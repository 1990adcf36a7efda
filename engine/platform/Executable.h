#pragma once
#include <filesystem>

namespace Engine {

/// The folder that holds the running program; empty when the system does not say. An installed game
/// finds its content relative to it.
std::filesystem::path ExecutableDirectory();

}  // namespace Engine
