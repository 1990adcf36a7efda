/*
 * Routes log messages through one spdlog logger to the console, to added sinks and to captures
 * that keep messages in memory. All of them live in one shared State. Each change to the level,
 * the sinks or the captures edits that State and then calls RebuildSinks, which derives the
 * logger's sink list and levels from it. A Capture registers itself when constructed and withdraws
 * when destroyed, so its lifetime bounds what it records.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace Engine::Log {

namespace {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Record> records;

protected:
    // Folds spdlog's levels into the engine's: trace counts as Debug, and critical falls into the
    // default case as Error.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        Level level = Level::Info;
        switch (msg.level) {
            case spdlog::level::trace:
            case spdlog::level::debug:
                level = Level::Debug;
                break;
            case spdlog::level::info:
                level = Level::Info;
                break;
            case spdlog::level::warn:
                level = Level::Warning;
                break;
            default:
                level = Level::Error;
                break;
        }
        // The payload is only a view of the message being logged, so the text is copied to outlast
        // the call.
        records.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

struct State {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::vector<std::shared_ptr<CaptureSink>> captures;
    std::vector<std::shared_ptr<spdlog::sinks::sink>> extras;
    // A count rather than a flag, so captures can nest: with two silent ones alive, the console
    // returns only when both are gone.
    int silencers = 0;
    Level level = Level::Info;
};

// Built on the first call, so logging works whichever caller comes first, even during static
// initialisation.
State& GetState() {
    static State s = [] {
        State st;
        st.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        st.console->set_pattern("[%l] %v");
        st.logger = std::make_shared<spdlog::logger>("arena-quest", st.console);
        st.logger->set_level(spdlog::level::info);
        return st;
    }();
    return s;
}

spdlog::level::level_enum ToSpd(Level l) {
    switch (l) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::off;
    }
}

void RebuildSinks() {
    State& s = GetState();
    auto& sinks = s.logger->sinks();
    sinks.clear();
    if (s.silencers == 0) sinks.push_back(s.console);
    for (auto& c : s.captures) sinks.push_back(c);
    for (auto& e : s.extras) {
        e->set_level(ToSpd(s.level));
        sinks.push_back(e);
    }
    // A capture sees everything, whatever the console level.
    s.logger->set_level(s.captures.empty() ? ToSpd(s.level) : spdlog::level::debug);
    // The console filters for itself because a capture opens the logger to debug. At level Warning
    // with a capture alive, an info message reaches the capture but not the console.
    s.console->set_level(ToSpd(s.level));
}

}  // namespace

spdlog::logger& Logger() {
    return *GetState().logger;
}

void SetLevel(Level level) {
    GetState().level = level;
    RebuildSinks();
}

Level GetLevel() {
    return GetState().level;
}

// Matches exact lower-case words; on failure it returns false and leaves the output as it was.
bool ParseLevel(const std::string& text, Level& out) {
    if (text == "debug")
        out = Level::Debug;
    else if (text == "info")
        out = Level::Info;
    else if (text == "warning" || text == "warn")
        out = Level::Warning;
    else if (text == "error")
        out = Level::Error;
    else if (text == "off")
        out = Level::Off;
    else
        return false;
    return true;
}

void AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    State& s = GetState();
    // A sink added twice would write each message twice, so duplicates are ignored, as is null.
    if (!sink || std::find(s.extras.begin(), s.extras.end(), sink) != s.extras.end()) return;
    s.extras.push_back(std::move(sink));
    RebuildSinks();
}

void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    State& s = GetState();
    s.extras.erase(std::remove(s.extras.begin(), s.extras.end(), sink), s.extras.end());
    RebuildSinks();
}

// Remembers whether this capture silenced the console, so the destructor takes back only what the
// constructor added.
struct Capture::Impl {
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    bool silence;
};

Capture::Capture(bool silence) : impl_(std::make_unique<Impl>()) {
    impl_->silence = silence;
    State& s = GetState();
    s.captures.push_back(impl_->sink);
    if (silence) ++s.silencers;
    RebuildSinks();
}

Capture::~Capture() {
    State& s = GetState();
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), impl_->sink), s.captures.end());
    if (impl_->silence) --s.silencers;
    RebuildSinks();
}

// Refers to the live list: it grows as messages arrive, and Clear empties it.
const std::vector<Record>& Capture::Records() const {
    return impl_->sink->records;
}

// The needle is a plain, case-sensitive substring; an empty one matches every record of the level.
size_t Capture::Count(Level level, const std::string& needle) const {
    size_t n = 0;
    for (const Record& r : Records())
        if (r.level == level && r.text.find(needle) != std::string::npos) ++n;
    return n;
}

bool Capture::Contains(const std::string& needle) const {
    for (const Record& r : Records())
        if (r.text.find(needle) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Capture::Texts(Level level) const {
    std::vector<std::string> out;
    for (const Record& r : Records())
        if (r.level == level) out.push_back(r.text);
    return out;
}

void Capture::Clear() {
    impl_->sink->records.clear();
}

}  // namespace Engine::Log
