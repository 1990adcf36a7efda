#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
/// JSON with keys kept in their written order (content files and saves read back in field order).
using Json = nlohmann::ordered_json;
}  // namespace Engine
