#pragma once
#include <filesystem>
#include <string>

/// Where the game's content is: `option` (--content) when given, else the content installed with the
/// executable (<prefix>/share/arena-quest/content for <prefix>/bin), else the source tree's (a
/// developer's build, run from the build tree).
std::filesystem::path ContentFolder(const std::string& option);
