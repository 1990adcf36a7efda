#pragma once
// Filling the "{0}", "{1}", ... fields of texts that come from content (descriptions, boost lines).
// Content is not checked against its arguments the way a format string in code is, so a field with
// no argument, or any other brace, is kept as it stands instead of failing.
#include <initializer_list>
#include <string>

namespace Application::Utils {

/// `format` with each "{i}" replaced by args[i].
std::string FormatText(const std::string& format, std::initializer_list<std::string> args);
/// A number as the game shows it: the shortest text that reads back as the same float (5, 2.5, 0.1).
std::string NumberText(float value);

}  // namespace Application::Utils
