#include "engine/serialize/Json.h"

#include "engine/core/Exceptions.h"

namespace Engine {

Json ParseJson(std::string_view text, const std::string& file) {
    const auto tooDeep = [&] {
        return ContentError(file + ": not valid JSON: nested deeper than " + std::to_string(MaxJsonDepth) +
                            " levels");
    };
    // The callback sees every value with its depth, so the limit holds before the nesting is built.
    Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxJsonDepth) throw tooDeep();
        return true;
    };
    try {
        return Json::parse(text, limit);
    } catch (const nlohmann::json::exception& e) {
        // parse_error, and out_of_range for a literal such as 1e400.
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
}

}  // namespace Engine
