#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {
/// JSON with keys kept in their written order (content files and saves read back in field order).
using Json = nlohmann::ordered_json;

/// Deepest nesting of arrays and objects a document may have. The readers walk documents recursively,
/// so a deeper one is refused before anything reads it.
inline constexpr int MaxJsonDepth = 256;

/// Parses the text of `file` (content, settings, scripts, saved records). Throws ContentError
/// "<file>: not valid JSON: ..." for every parser error (syntax, a number out of range, bad UTF-8) and
/// for a document nested deeper than MaxJsonDepth.
Json ParseJson(std::string_view text, const std::string& file);
}  // namespace Engine
