/*
 * Checks the #include lines of a source tree against a table of which engine folder may use which.
 * Run reads that table from the build's file and again from the design page, reports where they
 * differ, then walks the tree with the build's table. For each source file, PlaceOf classifies the
 * path, ReadIncludes collects the include lines, Resolve turns each into a repository file if
 * there is one, and Breach judges the pair. Breaches are gathered as lines of text, so one run
 * reports them together.
 */
#include "IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace IncludeCheck {

namespace {

// Strips backticks along with white space, so `core` in a markdown cell equals core in the build's
// table. A string of nothing but these characters becomes empty: the first erase takes it all, and
// the second starts at 0.
std::string Trim(std::string s) {
    const char* space = " \t\r\n`";
    s.erase(0, s.find_first_not_of(space));
    const size_t end = s.find_last_not_of(space);
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// Text before the first separator counts as a part, but nothing is added after a final one: "| a |
// b |" split by '|' gives "", " a " and " b ". That is why a row with two cells has three parts in
// ParseDocTable.
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

// Lists the names in the set's sorted order, such as "core, render".
std::string Joined(const std::set<std::string>& names) {
    if (names.empty()) return "nothing";
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The headers of the C++20 standard library (and its C headers), the only <...> headers the game may
// name itself.
const std::set<std::string>& StandardHeaders() {
    // Built once, on the first call. The spelling must match exactly: "cstdint" is in the set,
    // "stdint.h" is not.
    static const std::set<std::string> headers = {"algorithm",
                                                  "any",
                                                  "array",
                                                  "atomic",
                                                  "barrier",
                                                  "bit",
                                                  "bitset",
                                                  "charconv",
                                                  "chrono",
                                                  "compare",
                                                  "complex",
                                                  "concepts",
                                                  "condition_variable",
                                                  "coroutine",
                                                  "deque",
                                                  "exception",
                                                  "execution",
                                                  "filesystem",
                                                  "format",
                                                  "forward_list",
                                                  "fstream",
                                                  "functional",
                                                  "future",
                                                  "initializer_list",
                                                  "iomanip",
                                                  "ios",
                                                  "iosfwd",
                                                  "iostream",
                                                  "istream",
                                                  "iterator",
                                                  "latch",
                                                  "limits",
                                                  "list",
                                                  "locale",
                                                  "map",
                                                  "memory",
                                                  "memory_resource",
                                                  "mutex",
                                                  "new",
                                                  "numbers",
                                                  "numeric",
                                                  "optional",
                                                  "ostream",
                                                  "queue",
                                                  "random",
                                                  "ranges",
                                                  "ratio",
                                                  "regex",
                                                  "scoped_allocator",
                                                  "semaphore",
                                                  "set",
                                                  "shared_mutex",
                                                  "source_location",
                                                  "span",
                                                  "sstream",
                                                  "stack",
                                                  "stdexcept",
                                                  "stop_token",
                                                  "streambuf",
                                                  "string",
                                                  "string_view",
                                                  "syncstream",
                                                  "system_error",
                                                  "thread",
                                                  "tuple",
                                                  "type_traits",
                                                  "typeindex",
                                                  "typeinfo",
                                                  "unordered_map",
                                                  "unordered_set",
                                                  "utility",
                                                  "valarray",
                                                  "variant",
                                                  "vector",
                                                  "version",
                                                  "cassert",
                                                  "cctype",
                                                  "cerrno",
                                                  "cfenv",
                                                  "cfloat",
                                                  "cinttypes",
                                                  "climits",
                                                  "clocale",
                                                  "cmath",
                                                  "csetjmp",
                                                  "csignal",
                                                  "cstdarg",
                                                  "cstddef",
                                                  "cstdint",
                                                  "cstdio",
                                                  "cstdlib",
                                                  "cstring",
                                                  "ctime",
                                                  "cuchar",
                                                  "cwchar",
                                                  "cwctype"};
    return headers;
}

// One include line as written. `spec` is the text between the delimiters, and `quoted` is kept
// because it decides both where Resolve looks and whether the third-party rule applies.
struct Include {
    int line;
    bool quoted;
    std::string spec;
};

// The #include lines of a file, outside /* */ comments.
std::vector<Include> ReadIncludes(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    bool inComment = false;
    for (int number = 1; std::getline(in, text); ++number) {
        size_t i = 0;
        // Inside a block comment, lines are dropped until the closing mark; what follows the mark
        // on that line is still examined.
        if (inComment) {
            const size_t end = text.find("*/");
            if (end == std::string::npos) continue;
            inComment = false;
            i = end + 2;
        }
        i = text.find_first_not_of(" \t", i);
        if (i == std::string::npos) continue;
        if (text.compare(i, 2, "/*") == 0) {
            if (text.find("*/", i + 2) == std::string::npos) inComment = true;
            continue;
        }
        if (text[i] != '#') continue;
        // Blanks are allowed after the '#' and after the word, as the preprocessor allows them: "#
        // include   <fmt/format.h>" gives the spec fmt/format.h.
        i = text.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || text.compare(i, 7, "include") != 0) continue;
        i = text.find_first_not_of(" \t", i + 7);
        // An include whose name comes from a macro has neither delimiter and is passed over. So is
        // a longer directive that merely starts with "include".
        if (i == std::string::npos || (text[i] != '<' && text[i] != '"')) continue;
        const char close = text[i] == '<' ? '>' : '"';
        const size_t end = text.find(close, i + 1);
        if (end == std::string::npos) continue;
        out.push_back({number, text[i] == '"', text.substr(i + 1, end - i - 1)});
    }
    return out;
}

// Which part of the repository a repository-relative path belongs to.
struct Place {
    enum class Area { Engine, Game, App, Other } area = Area::Other;
    std::string folder;     // the engine folder
    bool internal = false;  // under an internal/ folder
};

// Works on the path's text alone and does not touch the disk. It serves both for the including
// file and for the resolved target, so both are judged by the same rules.
Place PlaceOf(const fs::path& relative) {
    Place p;
    auto it = relative.begin();
    if (it == relative.end()) return p;
    const std::string top = it->string();
    if (top == "engine") {
        p.area = Place::Area::Engine;
        // The folder is set only when something follows it: engine/core/A.h gives "core", while a
        // file directly in engine/ leaves it empty. The first test also keeps std::next from
        // stepping past the end.
        if (++it != relative.end() && std::next(it) != relative.end()) p.folder = it->string();
    } else if (top == "game") {
        p.area = Place::Area::Game;
    } else if (top == "app") {
        p.area = Place::Area::App;
    }
    // Counts at any depth, not just directly below the engine folder.
    for (const auto& part : relative)
        if (part == "internal") p.internal = true;
    return p;
}

// The repository file an include names, as the compiler would find it: next to the includer (quoted
// only), then on the include path (the repository root, game/ and app/).
std::optional<fs::path> Resolve(const fs::path& root, const fs::path& includer, const Include& inc) {
    // The order matters, because the first candidate that exists inside the repository wins.
    // "Game/Hero.h" included from engine/core is not found beside the includer or at the root, but
    // is found as game/Game/Hero.h.
    std::vector<fs::path> candidates;
    if (inc.quoted) candidates.push_back(includer.parent_path() / inc.spec);
    candidates.push_back(root / inc.spec);
    candidates.push_back(root / "game" / inc.spec);
    candidates.push_back(root / "app" / inc.spec);
    std::error_code ec;
    for (const auto& c : candidates) {
        if (!fs::is_regular_file(c, ec)) continue;
        // Canonical paths remove the dots, so "../render/Camera.h" seen from engine/core becomes
        // engine/render/Camera.h and PlaceOf can read its folder.
        fs::path relative = fs::relative(fs::weakly_canonical(c, ec), fs::weakly_canonical(root, ec), ec);
        // A file that exists but lies outside the root does not count as the repository's, and the
        // search goes on with the next candidate.
        if (ec || relative.empty() || *relative.begin() == "..") continue;
        return relative;
    }
    // No repository file has this name. Breach then treats the include as a system or library
    // header.
    return std::nullopt;
}

// Gives the reason an include is forbidden, or nullopt if it is allowed. The checks run from the
// broadest to the narrowest, and the first that applies is the one reported.
std::optional<std::string> Breach(const Place& from, const std::optional<fs::path>& target,
                                  const Include& inc, const Table& table) {
    // Outside the repository only the game is restricted, and only for <...> includes. The engine
    // and app/ may name library headers, and a quoted name that resolves to nothing is not
    // reported.
    if (!target) {
        if (from.area == Place::Area::Game && !inc.quoted && !StandardHeaders().count(inc.spec))
            return "a third-party header in the game: reach the library through an engine header "
                   "(engine/serialize/Json.h, engine/core/Format.h, engine/core/Math.h, ...)";
        return std::nullopt;
    }
    const Place to = PlaceOf(*target);
    const std::string toFolder = "engine/" + to.folder;
    if (from.area == Place::Area::Engine) {
        // Files under app/ count as the game here and get the same message.
        if (to.area == Place::Area::Game || to.area == Place::Area::App)
            return std::string("the engine never includes the game");
        // Reached for a target elsewhere in the repository, such as a header under tests/.
        if (to.area != Place::Area::Engine) return std::string("the engine includes only engine headers");
        // A folder may always use its own headers, so it needs no entry for itself in its row.
        if (to.folder != from.folder) {
            auto row = table.find(from.folder);
            // A folder without a row may use no other folder. Only direct entries count: if ui
            // lists render and render lists core, ui still has to list core itself.
            if (row == table.end() || !row->second.count(to.folder))
                return "engine/" + from.folder + " may not use " + toFolder +
                       " (the layering table in engine/CMakeLists.txt and docs/design/architecture.md)";
        }
    }
    if (to.area == Place::Area::Engine && to.internal && from.area != Place::Area::Engine)
        return toFolder + "/internal/ is the engine's own";
    return std::nullopt;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

}  // namespace

// Reads on after a bad line, so the returned table holds the good rows even when `errors` has
// grown. Line numbers count blank lines too.
Table ParseBuildTable(std::istream& in, std::vector<std::string>& errors) {
    Table table;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (Trim(line).empty()) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            errors.push_back("layering table line " + std::to_string(number) +
                             ": expected 'folder: used ...'");
            continue;
        }
        // Indexing creates the row even when nothing follows the colon. "core: " must give an
        // empty row, because a missing one would be reported as an unknown folder. Two lines for
        // the same folder are merged.
        auto& uses = table[Trim(line.substr(0, colon))];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string name; rest >> name;) uses.insert(name);
    }
    return table;
}

// Skips lines until the header matches, then takes rows until the first line that does not start
// with '|'. Later tables on the page are not read, and cells after the second are ignored.
Table ParseDocTable(std::istream& in, bool& found) {
    Table table;
    found = false;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        if (!inTable) {
            auto cells = Split(trimmed, '|');
            // Three parts are the empty one before the first bar and the two cells; the size is
            // tested before cells[1] and cells[2] are read.
            if (trimmed.starts_with('|') && cells.size() >= 3 && Trim(cells[1]) == "folder" &&
                Trim(cells[2]) == "may use") {
                inTable = found = true;
            }
            continue;
        }
        if (!trimmed.starts_with('|')) break;
        auto cells = Split(trimmed, '|');
        if (cells.size() < 3) continue;
        const std::string folder = Trim(cells[1]);
        // The separator row |---|---| consists of dashes, and colons where it sets alignment, so
        // it would otherwise become a folder named "---".
        if (folder.empty() || folder.find_first_not_of("-: ") == std::string::npos) continue;  // the rule
        // The row is created before its list is read, so a dash in the second cell gives a folder
        // that may use nothing, equal to "core: " in the build's file.
        auto& uses = table[folder];
        for (const auto& name : Split(cells[2], ',')) {
            const std::string n = Trim(name);
            if (!n.empty() && n != "—" && n != "-") uses.insert(n);
        }
    }
    return table;
}

// Two passes, one from each side: the first finds rows that are missing or different, the second
// finds rows only the page has. Sets are compared, so the order of names in a cell does not
// matter. A folder renamed from ui to ux gives two lines, one from each pass.
std::vector<std::string> CompareTables(const Table& built, const Table& doc, const std::string& docName) {
    std::vector<std::string> out;
    for (const auto& [folder, uses] : built) {
        auto row = doc.find(folder);
        if (row == doc.end())
            out.push_back(docName + ": the layering table has no row for " + folder);
        else if (row->second != uses)
            out.push_back(docName + ": the layering table lets " + folder + " use " + Joined(row->second) +
                          "; engine/CMakeLists.txt links " + Joined(uses));
    }
    for (const auto& [folder, uses] : doc)
        if (!built.count(folder))
            out.push_back(docName + ": the layering table has a row for " + folder +
                          ", which engine/CMakeLists.txt does not build");
    return out;
}

// Folders without a row come first, then the breaches by file and line. A folder with no row is
// reported even if it has no source files, and its includes are still checked.
std::vector<std::string> CheckTree(const fs::path& root, const Table& table) {
    std::vector<std::string> out;
    std::error_code ec;
    if (fs::is_directory(root / "engine", ec))
        for (const auto& e : fs::directory_iterator(root / "engine"))
            if (e.is_directory() && !table.count(e.path().filename().string()))
                out.push_back("engine/" + e.path().filename().string() +
                              ": a folder missing from the layering table (engine/CMakeLists.txt)");
    std::vector<fs::path> files;
    for (const char* area : {"engine", "game", "app"}) {
        // An area that does not exist is skipped, because iterating over it would throw.
        if (!fs::is_directory(root / area, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / area))
            if (e.is_regular_file() && IsSource(e.path())) files.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting makes the report the same on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const fs::path relative = fs::relative(file, root);
        const Place from = PlaceOf(relative);
        for (const Include& inc : ReadIncludes(file)) {
            // Resolve needs the file's full path to look beside it, while Breach works with places
            // relative to the root.
            if (auto why = Breach(from, Resolve(root, file, inc), inc, table)) {
                const std::string spec = inc.quoted ? "\"" + inc.spec + "\"" : "<" + inc.spec + ">";
                out.push_back(relative.generic_string() + ":" + std::to_string(inc.line) + ": #include " +
                              spec + ": " + *why);
            }
        }
    }
    return out;
}

// Errors come out in a fixed order: bad table lines, the page's differences, then the tree.
int Run(const fs::path& root, const fs::path& buildTable, const fs::path& doc, std::ostream& out) {
    std::vector<std::string> errors;
    std::ifstream tableIn(buildTable);
    // Without the table every engine folder would look unknown, so the run ends here with one
    // message instead of a flood.
    if (!tableIn) {
        out << buildTable.string() << ": cannot read the layering table (CMake writes it)\n";
        return 1;
    }
    const Table built = ParseBuildTable(tableIn, errors);
    std::ifstream docIn(doc);
    // A page that cannot be opened yields no lines, so `found` stays false and it is reported like
    // a page without the table.
    bool found = false;
    const Table documented = ParseDocTable(docIn, found);
    const std::string docName = fs::relative(doc, root).generic_string();
    if (!found) {
        errors.push_back(docName + ": no layering table (a markdown table headed '| folder | may use |')");
    } else {
        for (auto& e : CompareTables(built, documented, docName)) errors.push_back(std::move(e));
    }
    // The build's table is the one enforced. A wrong page adds its own errors but does not change
    // which includes are allowed.
    for (auto& e : CheckTree(root, built)) errors.push_back(std::move(e));
    for (const auto& e : errors) out << e << "\n";
    // The count covers the table and page errors as well as the includes. A clean run prints
    // nothing.
    if (!errors.empty()) out << errors.size() << " include rule(s) broken\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace IncludeCheck
