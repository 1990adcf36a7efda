/*
 * Writes a JSON document as indented text that keeps short values on one line. Print first asks
 * Compact for the one-line form and takes it if it fits; otherwise it opens the array or object
 * and calls itself for the parts, or packs short elements into filled lines. Both ways format
 * numbers through Number, so a value reads the same wherever it stands.
 */
#include "Tools/LevelBuilder/SceneText.h"

#include <cmath>
#include <cstdio>

namespace Tools::LevelBuilder {

namespace {

constexpr size_t Width = 110;

std::string Number(const Engine::Json& v) {
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    // Rounding comes before the zero test, so that -0.00001, which rounds to -0, is caught by it
    // as well.
    double d = std::round(v.get<double>() * 10000.0) / 10000.0;
    if (d == 0) d = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", d);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    // Only now may the point go: 10.0000 is stripped to "10." and then to "10", while 1.5000 stops
    // at "1.5".
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Compact(const Engine::Json& v) {
    if (v.is_number()) return Number(v);
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Compact(v[i]);
        return s + "]";
    }
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The key goes through dump to get its quotes and escapes.
            s += (first ? "" : ", ") + Engine::Json(it.key()).dump() + ": " + Compact(it.value());
            first = false;
        }
        return s + "}";
    }
    return v.dump();
}

/// Short scalar-like elements (numbers, vectors, colours) that pack several to a line.
bool Packable(const Engine::Json& v) {
    // Strings and booleans pass too, being neither objects nor arrays.
    if (!v.is_array() || v.empty()) return false;
    for (const auto& e : v) {
        if (e.is_object()) return false;
        if (e.is_array() && Compact(e).size() > 40) return false;
    }
    return true;
}

// Appends at the current position: the caller has already written the indent or the key, and adds
// the comma and line break afterwards.
void Print(const Engine::Json& v, size_t indent, std::string& out) {
    const std::string compact = Compact(v);
    // Scalars can't be broken, so they are written whole at any width; empty containers stay on
    // one line too.
    if (indent + compact.size() <= Width || (!v.is_array() && !v.is_object()) || v.empty()) {
        out += compact;
        return;
    }
    const std::string inner(indent + 2, ' '), outer(indent, ' ');
    if (v.is_array() && Packable(v)) {
        out += "[\n" + inner;
        size_t column = inner.size();
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string e = Compact(v[i]) + (i + 1 < v.size() ? "," : "");
            // A line breaks only if something is already on it, so an element wider than the line
            // still gets written. The 1 is the space between: at column 100 an element of 9
            // characters, comma included, just fits and one of 10 moves down.
            if (column > inner.size() && column + 1 + e.size() > Width) {
                out += "\n" + inner;
                column = inner.size();
            } else if (column > inner.size()) {
                out += " ";
                ++column;
            }
            out += e;
            column += e.size();
        }
        out += "\n" + outer + "]";
        return;
    }
    if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += inner;
            Print(v[i], indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += outer + "]";
        return;
    }
    out += "{\n";
    size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        out += inner + Engine::Json(it.key()).dump() + ": ";
        Print(it.value(), indent + 2, out);
        out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += outer + "}";
}

}  // namespace

std::string SceneText(const Engine::Json& document) {
    std::string out;
    Print(document, 0, out);
    out += "\n";
    return out;
}

}  // namespace Tools::LevelBuilder
