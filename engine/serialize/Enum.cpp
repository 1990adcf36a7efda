/*
 * Cuts the text of an enum's member list into bare names in declaration order, which EnumInfo then
 * pairs with the values by index.
 */
#include "engine/serialize/Enum.h"

#include <cctype>

namespace Engine::detail {

std::vector<std::string> ParseEnumNames(const char* text) {
    std::vector<std::string> names;
    std::string_view s(text);
    size_t start = 0;
    while (start <= s.size()) {
        // Each comma ends a member, so an initializer must not contain one: F(1, 2) would add the
        // name "2)" and shift later names off their values.
        size_t comma = s.find(',', start);
        std::string_view part =
            s.substr(start, comma == std::string_view::npos ? s.size() - start : comma - start);
        size_t eq = part.find('=');
        if (eq != std::string_view::npos) part = part.substr(0, eq);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        if (!part.empty()) names.emplace_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return names;
}

}  // namespace Engine::detail
