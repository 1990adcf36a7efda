#pragma once
// The include check behind the IncludeLayering test: every #include of engine/, game/ and app/ keeps to
// the layering table (engine/CMakeLists.txt, shown in docs/design/architecture.md).
#include <filesystem>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace IncludeCheck {

/// Engine folder -> the engine folders it may include.
using Table = std::map<std::string, std::set<std::string>>;

/// The table CMake writes: one "folder: used used ..." line per folder. Bad lines go to `errors`.
Table ParseBuildTable(std::istream& in, std::vector<std::string>& errors);

/// The rows of the first markdown table whose header is "| folder | may use | ...": the folder in the
/// first cell, a comma-separated list (or "—") in the second, backticks ignored. `found` tells whether
/// such a table exists.
Table ParseDocTable(std::istream& in, bool& found);

/// Where the page's table and the build's differ, one line per folder.
std::vector<std::string> CompareTables(const Table& built, const Table& doc, const std::string& docName);

/// Every include under root/engine, root/game and root/app that breaks a rule, as
/// "<file>:<line>: #include <spec>: <why>":
/// - the engine includes only engine headers (never the game's);
/// - an engine folder includes only its own headers and those of the folders the table lets it use;
/// - internal/ headers are the engine's own: the game and the executable never include them;
/// - the game includes no third-party header (only the standard library's and the engine's, whose
///   headers are the facades for the libraries it needs).
std::vector<std::string> CheckTree(const std::filesystem::path& root, const Table& table);

/// The whole check, as the command runs it; returns the exit code (0: clean) and prints what fails.
int Run(const std::filesystem::path& root, const std::filesystem::path& buildTable,
        const std::filesystem::path& doc, std::ostream& out);

}  // namespace IncludeCheck
