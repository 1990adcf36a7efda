/*
 * Substitutes numbered fields in one left-to-right pass and copies everything else through
 * unchanged. Inserted values are not scanned again, so braces inside an argument stay literal.
 */
#include "Application/Utils/TextFormat.h"

#include <vector>

#include "engine/core/Format.h"

namespace Application::Utils {

std::string FormatText(const std::string& format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size();) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // Accepts one or two characters between the braces: "{}" is too short, "{12}" has
            // close - i = 3 and passes, "{123}" has 4 and is plain text. The limit also keeps
            // std::stoul far from overflow.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k)
                    digits = digits && format[k] >= '0' && format[k] <= '9';
                if (digits) {
                    size_t index = std::stoul(format.substr(i + 1, close - i - 1));
                    if (index < values.size()) {
                        out += values[index];
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Reached for ordinary characters and for rejected fields, so "{7}" with two arguments is
        // copied one character at a time.
        out += format[i++];
    }
    return out;
}

std::string NumberText(float value) {
    return Engine::Format("{0}", value);
}

}  // namespace Application::Utils
