#pragma once
// Text from {0}-style format strings, the ones the log messages use, for texts the game shows. The
// format string is checked against the arguments at compile time.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <utility>

namespace Engine {

template <class... A>
std::string Format(fmt::format_string<A...> text, A&&... args) {
    return fmt::format(text, std::forward<A>(args)...);
}

}  // namespace Engine
