#pragma once
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Plain logging at information, warning and error level with {0}-style format strings.
namespace Log {

enum class Level { Debug, Info, Warning, Error, Off };

spdlog::logger& Logger();
void SetLevel(Level level);
Level GetLevel();
/// "debug", "info", "warning", "error" or "off"; false for anything else.
bool ParseLevel(const std::string& text, Level& out);

/// A sink that sees what the console sees (at the console's level), silenced or not: the crash
/// reporter's tail of the last lines. Adding one twice adds it once.
void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

template <class... A>
void Debug(spdlog::format_string_t<A...> fmt, A&&... args) {
    Logger().debug(fmt, std::forward<A>(args)...);
}
template <class... A>
void Info(spdlog::format_string_t<A...> fmt, A&&... args) {
    Logger().info(fmt, std::forward<A>(args)...);
}
template <class... A>
void Warning(spdlog::format_string_t<A...> fmt, A&&... args) {
    Logger().warn(fmt, std::forward<A>(args)...);
}
template <class... A>
void Error(spdlog::format_string_t<A...> fmt, A&&... args) {
    Logger().error(fmt, std::forward<A>(args)...);
}

struct Record {
    Level level;
    std::string text;
};

/// Collects every message logged while it lives (for tests that expect a warning or an error); with
/// `silence` the messages are kept from the console meanwhile.
class Capture {
public:
    explicit Capture(bool silence = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Record>& Records() const;
    /// Number of messages at `level` whose text contains `needle`.
    size_t Count(Level level, const std::string& needle = "") const;
    bool Contains(const std::string& needle) const;
    std::vector<std::string> Texts(Level level) const;
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Log
}  // namespace Engine
