#include "engine/platform/CrashReporter.h"

#define BACKWARD_HAS_DW 1
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <spdlog/sinks/base_sink.h>
#include <ucontext.h>
#include <unistd.h>
#include <backward.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <typeinfo>

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/UtcClock.h"

namespace Engine {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr int MaxFrames = 64;
constexpr const char* RawStackHeading = "stack (unsymbolised):";

// ---- The last log lines, kept in fixed memory so the signal handler can read them. ----

struct LogTailBuffer {
    static constexpr int Lines = 40;
    static constexpr int Width = 240;
    char text[Lines][Width] = {};
    std::atomic<uint32_t> next{0};
};
LogTailBuffer g_tail;

class LogTailSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const uint32_t slot = g_tail.next.load(std::memory_order_relaxed) % LogTailBuffer::Lines;
        char* line = g_tail.text[slot];
        const auto level = spdlog::level::to_string_view(msg.level);
        size_t used =
            size_t(std::snprintf(line, LogTailBuffer::Width, "[%.*s] ", int(level.size()), level.data()));
        used = std::min(used, size_t(LogTailBuffer::Width - 1));
        const size_t room = LogTailBuffer::Width - 1 - used;
        size_t length = std::min(msg.payload.size(), room);
        std::memcpy(line + used, msg.payload.data(), length);
        for (size_t i = used; i < used + length; ++i)
            if (line[i] == '\n' || line[i] == '\r') line[i] = ' ';
        line[used + length] = '\0';
        g_tail.next.store(g_tail.next.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    void flush_() override {}
};

std::vector<std::string> TailLines() {
    std::vector<std::string> lines;
    const uint32_t next = g_tail.next.load(std::memory_order_acquire);
    const uint32_t count = std::min<uint32_t>(next, LogTailBuffer::Lines);
    for (uint32_t i = next - count; i != next; ++i) lines.emplace_back(g_tail.text[i % LogTailBuffer::Lines]);
    return lines;
}

// ---- Loaded modules, captured when reporting is switched on, for the signal handler. ----

struct ModuleRange {
    uintptr_t start = 0, end = 0, bias = 0;
    char path[512] = {};
};

struct SignalState {
    std::atomic<bool> armed{false};
    std::atomic<int> inHandler{0};
    char folder[1024] = {};
    ModuleRange modules[256];
    int moduleCount = 0;
    struct sigaction previous[NSIG] = {};
    void* altStack = nullptr;
    std::terminate_handler previousTerminate = nullptr;
};
SignalState g_signal;
std::atomic<CrashReporter*> g_active{nullptr};

std::string ExecutablePath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    path[length] = '\0';
    return path;
}

/// Every loaded module: its path (the executable's too) and its load bias.
std::vector<std::pair<std::string, ModuleRange>> LoadedModules() {
    std::vector<std::pair<std::string, ModuleRange>> out;
    const std::string exe = ExecutablePath();
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& list = *static_cast<std::vector<std::pair<std::string, ModuleRange>>*>(data);
            ModuleRange range;
            range.bias = info->dlpi_addr;
            range.start = UINTPTR_MAX;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD) continue;
                range.start = std::min<uintptr_t>(range.start, info->dlpi_addr + ph.p_vaddr);
                range.end = std::max<uintptr_t>(range.end, info->dlpi_addr + ph.p_vaddr + ph.p_memsz);
            }
            const char* name = info->dlpi_name ? info->dlpi_name : "";
            if (range.start != UINTPTR_MAX) list.emplace_back(name, range);
            return 0;
        },
        &out);
    for (auto& [name, range] : out)
        if (name.empty()) name = exe;  // the executable comes first, without a name
    return out;
}

void CaptureModules() {
    auto modules = LoadedModules();
    g_signal.moduleCount = 0;
    for (auto& [name, range] : modules) {
        if (name.empty() || g_signal.moduleCount >= int(std::size(g_signal.modules))) continue;
        ModuleRange& slot = g_signal.modules[g_signal.moduleCount++];
        slot = range;
        std::strncpy(slot.path, name.c_str(), sizeof slot.path - 1);
    }
}

// ---- Async-signal-safe text: a fixed buffer, flushed with write(2) when it has a file. ----

class RawWriter {
public:
    /// Writes to `fd` (flushing as it fills), or with fd -1 into `buffer` alone, cut at its end.
    RawWriter(int fd, char* buffer, size_t capacity) : fd_(fd), buffer_(buffer), capacity_(capacity) {}
    explicit RawWriter(int fd) : RawWriter(fd, own_, sizeof own_) {}
    ~RawWriter() { Flush(); }
    void Text(const char* s) {
        while (*s) Char(*s++);
    }
    void Char(char c) {
        if (used_ + 1 >= capacity_) Flush();
        if (used_ + 1 < capacity_) buffer_[used_++] = c;
        buffer_[used_] = '\0';
    }
    void Decimal(uint64_t value, int width = 0) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value);
        for (int i = count; i < width; ++i) Char('0');
        while (count) Char(digits[--count]);
    }
    void Hex(uintptr_t value) {
        Text("0x");
        char digits[20];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value);
        while (count) Char(digits[--count]);
    }
    void Flush() {
        if (fd_ < 0) return;
        size_t done = 0;
        while (done < used_) {
            ssize_t n = write(fd_, buffer_ + done, used_ - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        used_ = 0;
    }

private:
    int fd_;
    char* buffer_;
    size_t capacity_;
    size_t used_ = 0;
    char own_[4096];
};

/// Civil date from days since 1970-01-01 (pure arithmetic, fine in a signal handler).
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = int64_t(yoe) + era * 400 + (month <= 2);
}

void WriteTime(RawWriter& out, const timespec& now) {
    int64_t seconds = now.tv_sec;
    int64_t year;
    unsigned month, day;
    CivilFromDays(seconds / 86400, year, month, day);
    const int64_t inDay = seconds % 86400;
    out.Text("time: ");
    out.Decimal(uint64_t(year), 4);
    out.Char('-');
    out.Decimal(month, 2);
    out.Char('-');
    out.Decimal(day, 2);
    out.Char('T');
    out.Decimal(uint64_t(inDay / 3600), 2);
    out.Char(':');
    out.Decimal(uint64_t(inDay / 60 % 60), 2);
    out.Char(':');
    out.Decimal(uint64_t(inDay % 60), 2);
    out.Char('.');
    out.Decimal(uint64_t(now.tv_nsec / 1000000), 3);
    out.Text("Z\nticks: ");
    out.Decimal(
        uint64_t(seconds * UtcClock::TicksPerSecond + now.tv_nsec / 100 + UtcClock::TicksAtUnixEpoch));
    out.Char('\n');
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGABRT:
            return "SIGABRT (abort)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        default:
            return "a fatal signal";
    }
}

uintptr_t FaultPc(void* context) {
    auto* uc = static_cast<ucontext_t*>(context);
    if (!uc) return 0;
#if defined(__x86_64__)
    return uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uintptr_t(uc->uc_mcontext.pc);
#else
    return 0;
#endif
}

void WriteSignalReport(int sig, siginfo_t* info, void* context) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t ticks =
        uint64_t(now.tv_sec * UtcClock::TicksPerSecond + now.tv_nsec / 100 + UtcClock::TicksAtUnixEpoch);
    char path[1200];
    {
        RawWriter name(-1, path, sizeof path);  // folder/crash-<ticks>-<pid>-s.txt
        name.Text(g_signal.folder);
        name.Text("/crash-");
        name.Decimal(ticks, 18);
        name.Char('-');
        name.Decimal(uint64_t(getpid()));
        name.Text("-s.txt");
    }
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    {
        RawWriter out(fd);
        out.Text("Arena Quest crash report\n");
        WriteTime(out, now);
        out.Text("cause: signal ");
        out.Text(SignalName(sig));
        if (info && sig != SIGABRT) {
            out.Text(" at address ");
            out.Hex(uintptr_t(info->si_addr));
        }
        out.Text("\nfatal: yes\n");
        out.Text(RawStackHeading);
        out.Char('\n');
        void* frames[MaxFrames];
        int count = backtrace(frames, MaxFrames);
        const uintptr_t pc = FaultPc(context);
        int first = 0;
        for (int i = 0; i < count; ++i)
            if (uintptr_t(frames[i]) == pc) first = i;
        int index = 0;
        for (int i = first; i < count; ++i, ++index) {
            const uintptr_t address = uintptr_t(frames[i]);
            out.Text("  #");
            out.Decimal(uint64_t(index));
            out.Char(' ');
            out.Hex(address);
            out.Char(' ');
            const ModuleRange* module = nullptr;
            for (int m = 0; m < g_signal.moduleCount; ++m)
                if (address >= g_signal.modules[m].start && address < g_signal.modules[m].end)
                    module = &g_signal.modules[m];
            if (module) {
                out.Text(module->path);
                out.Char('+');
                out.Hex(address - module->bias);
            } else {
                out.Char('?');
            }
            out.Char('\n');
        }
        out.Text("last log lines:\n");
        const uint32_t next = g_tail.next.load(std::memory_order_acquire);
        const uint32_t lines = next < LogTailBuffer::Lines ? next : LogTailBuffer::Lines;
        for (uint32_t i = next - lines; i != next; ++i) {
            out.Text("  ");
            char line[LogTailBuffer::Width];
            std::memcpy(line, g_tail.text[i % LogTailBuffer::Lines], sizeof line);
            line[sizeof line - 1] = '\0';
            out.Text(line);
            out.Char('\n');
        }
    }
    close(fd);
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    if (g_signal.inHandler.exchange(1) == 0 && g_signal.armed.load()) WriteSignalReport(sig, info, context);
    // Hand the signal on: the previous handler (or the default action) takes it when a fault runs again
    // after this returns, or at once for a signal that was sent (abort, kill, raise).
    struct sigaction previous = g_signal.previous[sig];
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) previous.sa_handler = SIG_DFL;
    sigaction(sig, &previous, nullptr);
    if (!info || info->si_code <= 0) raise(sig);
}

// ---- Symbolising ----

std::string Demangle(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}

/// "function (file:line) in module+0xoffset" for an address in this process.
std::string DescribeFrame(backward::TraceResolver& resolver, void* address, size_t index,
                          const std::string& module, uintptr_t offset) {
    backward::ResolvedTrace trace =
        resolver.resolve(backward::ResolvedTrace(backward::Trace(address, index)));
    std::ostringstream line;
    line << (trace.object_function.empty() ? std::string("??") : trace.object_function);
    if (!trace.source.filename.empty())
        line << " (" << trace.source.filename << ":" << trace.source.line << ")";
    const std::string& object = module.empty() ? trace.object_filename : module;
    if (!object.empty()) line << " in " << object << "+0x" << std::hex << offset;
    return line.str();
}

struct ModuleOf {
    std::string path;
    uintptr_t offset = 0;
};

ModuleOf FindModule(const std::vector<std::pair<std::string, ModuleRange>>& modules, uintptr_t address) {
    for (const auto& [path, range] : modules)
        if (address >= range.start && address < range.end) return {path, address - range.bias};
    return {};
}

std::string IsoTime(int64_t ticks) {
    const int64_t unixTicks = ticks - UtcClock::TicksAtUnixEpoch;
    int64_t year;
    unsigned month, day;
    const int64_t seconds = unixTicks / UtcClock::TicksPerSecond;
    CivilFromDays(seconds / 86400, year, month, day);
    const int64_t inDay = seconds % 86400;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", (long long)year, month,
                  day, (long long)(inDay / 3600), (long long)(inDay / 60 % 60), (long long)(inDay % 60),
                  (long long)(unixTicks % UtcClock::TicksPerSecond / 10000));
    return text;
}

std::string CurrentExceptionCause() {
    std::exception_ptr error = std::current_exception();
    if (!error) return "std::terminate without an exception";
    std::type_info* type = abi::__cxa_current_exception_type();
    std::string name = type ? Demangle(type->name()) : "unknown type";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return "uncaught exception (" + name + "): " + e.what();
    } catch (...) {
        return "uncaught exception (" + name + ")";
    }
}

/// Leading frames that belong to the reporter itself, not to what it reports.
bool IsReporterFrame(const std::string& function) {
    return function.find("Engine::CrashReporter") != std::string::npos ||
           function.find("Engine::CaughtExceptions") != std::string::npos ||
           function.find("backward::") != std::string::npos ||
           function.find("std::function") != std::string::npos ||
           function.find("std::_Function_handler") != std::string::npos ||
           function.find("OnTerminate") != std::string::npos;
}

}  // namespace

// ---- Reports written in normal context ----

struct CrashReporter::Job {
    std::string cause;
    bool fatal = true;
    int64_t ticks = 0;
    std::vector<void*> frames;
    std::vector<std::string> tail;
};

namespace {

std::string FormatReport(const CrashReporter::Job& job, backward::TraceResolver& resolver) {
    auto modules = LoadedModules();
    std::ostringstream out;
    out << "Arena Quest crash report\n";
    out << "time: " << IsoTime(job.ticks) << "\n";
    out << "ticks: " << job.ticks << "\n";
    out << "cause: " << job.cause << "\n";
    out << "fatal: " << (job.fatal ? "yes" : "no") << "\n";
    out << "stack:\n";
    size_t index = 0;
    bool leading = true;
    for (size_t i = 0; i < job.frames.size(); ++i) {
        // Return addresses point after their call; one byte back lands inside it.
        auto* address = static_cast<char*>(job.frames[i]) - (i ? 1 : 0);
        ModuleOf module = FindModule(modules, uintptr_t(address));
        std::string line = DescribeFrame(resolver, address, i, module.path, module.offset);
        if (leading && IsReporterFrame(line)) continue;
        leading = false;
        out << "  #" << index++ << " " << line << "\n";
    }
    out << "last log lines:\n";
    for (const std::string& line : job.tail) out << "  " << line << "\n";
    return out.str();
}

bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

std::unique_ptr<CrashReporter::Job> MakeJob(const std::string& cause, bool fatal) {
    auto job = std::make_unique<CrashReporter::Job>();
    job->cause = cause;
    job->fatal = fatal;
    job->ticks = UtcClock::NowTicks();
    void* frames[MaxFrames];
    int count = backtrace(frames, MaxFrames);
    job->frames.assign(frames, frames + std::max(count, 0));
    job->tail = TailLines();
    return job;
}

std::atomic<uint32_t> g_reportNumber{0};

std::filesystem::path ReportPath(const std::filesystem::path& folder, int64_t ticks) {
    char name[96];
    std::snprintf(name, sizeof name, "crash-%018lld-%d-%u.txt", (long long)ticks, int(getpid()),
                  unsigned(g_reportNumber++));
    return folder / name;
}

[[noreturn]] void OnTerminate() {
    if (CrashReporter* reporter = g_active.load(); reporter && g_signal.armed.load()) {
        auto job = MakeJob(CurrentExceptionCause(), true);
        backward::TraceResolver resolver;
        std::error_code ec;
        std::filesystem::create_directories(reporter->folder(), ec);
        WriteWhole(ReportPath(reporter->folder(), job->ticks), FormatReport(*job, resolver));
        // The abort that follows is this same crash: no second report for it.
        g_signal.armed = false;
    }
    if (g_signal.previousTerminate && g_signal.previousTerminate != &OnTerminate)
        g_signal.previousTerminate();
    std::abort();
}

}  // namespace

CrashReporter::CrashReporter(std::filesystem::path folder, size_t keep)
    : folder_(std::move(folder)), keep_(keep) {}

CrashReporter::~CrashReporter() {
    SetReportUncaughtExceptionsAsFatal(false);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void CrashReporter::InstallLogTail() {
    static std::once_flag once;
    std::call_once(once, [] { Log::AddSink(std::make_shared<LogTailSink>()); });
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    if (enabled == enabled_) return;
    if (enabled) {
        CrashReporter* expected = nullptr;
        if (!g_active.compare_exchange_strong(expected, this)) {
            Log::Warning("Crash reporting is already on for another reporter");
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        InstallLogTail();
        std::strncpy(g_signal.folder, folder_.c_str(), sizeof g_signal.folder - 1);
        CaptureModules();
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder now: its first use may allocate, which a handler must not
        stack_t current{};
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
            // A stack overflow leaves no room for the handler on the thread's own stack.
            const size_t size = std::max<size_t>(SIGSTKSZ, 64 * 1024);
            g_signal.altStack = std::malloc(size);
            stack_t alt{};
            alt.ss_sp = g_signal.altStack;
            alt.ss_size = size;
            if (g_signal.altStack && sigaltstack(&alt, nullptr) != 0) {
                std::free(g_signal.altStack);
                g_signal.altStack = nullptr;
            }
        }
        g_signal.inHandler = 0;
        for (int sig : FatalSignals) {
            struct sigaction action {};
            action.sa_sigaction = &OnFatalSignal;
            action.sa_flags = SA_SIGINFO | SA_ONSTACK;
            sigemptyset(&action.sa_mask);
            sigaction(sig, &action, &g_signal.previous[sig]);
        }
        g_signal.previousTerminate = std::set_terminate(&OnTerminate);
        g_signal.armed = true;
        CaughtExceptions::SetObserver([this](const std::string& where, const std::exception& e) {
            Report("exception in " + where + " (" + Demangle(typeid(e).name()) + "): " + e.what(), true);
        });
        enabled_ = true;
        Log::Debug("Crash reporting is on; reports go to {0}", folder_.string());
        return;
    }
    CaughtExceptions::SetObserver(nullptr);
    g_signal.armed = false;
    for (int sig : FatalSignals) sigaction(sig, &g_signal.previous[sig], nullptr);
    std::set_terminate(g_signal.previousTerminate);
    if (g_signal.altStack) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        std::free(g_signal.altStack);
        g_signal.altStack = nullptr;
    }
    g_active = nullptr;
    enabled_ = false;
}

void CrashReporter::Report(const std::string& cause, bool fatal) {
    auto job = MakeJob(cause, fatal);
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    if (!writer_.joinable()) writer_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

bool CrashReporter::WaitUntilWritten(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return jobs_.empty() && !writing_; });
}

void CrashReporter::Run() {
    backward::TraceResolver resolver;  // kept: the first symbol look-up loads the modules' tables
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with everything written
        std::unique_ptr<Job> job = std::move(jobs_.front());
        jobs_.pop_front();
        writing_ = true;
        lock.unlock();
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        if (!WriteWhole(ReportPath(folder_, job->ticks), FormatReport(*job, resolver)))
            Log::Warning("Crash reporting: cannot write a report to {0}", folder_.string());
        Prune();
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

namespace {

std::vector<std::filesystem::path> ReportFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("crash-", 0) == 0 && it->path().extension() == ".txt") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());  // the names start with the time in ticks, zero-padded
    return files;
}

std::string CauseOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("cause: ", 0) == 0) return line.substr(7);
    return "cause unknown";
}

/// Rewrites a report that a signal handler left with raw addresses, naming each frame's function in
/// the modules loaded now (the same files the crashed run had loaded, at other addresses).
void Symbolise(const std::filesystem::path& file, backward::TraceResolver& resolver) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    if (std::find(lines.begin(), lines.end(), RawStackHeading) == lines.end()) return;
    std::map<std::string, uintptr_t> biases;
    for (const auto& [path, range] : LoadedModules()) biases.emplace(path, range.bias);
    static const std::regex frame(R"(^  #(\d+) 0x[0-9a-f]+ (.+)\+0x([0-9a-f]+)$)");
    std::ostringstream out;
    bool inStack = false;
    for (const std::string& line : lines) {
        if (line == RawStackHeading) {
            out << "stack (symbolised at the next start):\n";
            inStack = true;
            continue;
        }
        std::smatch m;
        if (inStack && std::regex_match(line, m, frame)) {
            const size_t index = std::stoul(m[1]);
            const std::string module = m[2];
            const uintptr_t offset = std::stoull(m[3], nullptr, 16);
            auto it = biases.find(module);
            if (it == biases.end()) {
                out << "  #" << index << " ?? in " << module << "+0x" << std::hex << offset << std::dec
                    << " (not loaded in this run)\n";
                continue;
            }
            auto* address = reinterpret_cast<char*>(it->second + offset - (index ? 1 : 0));
            out << "  #" << index << " " << DescribeFrame(resolver, address, index, module, offset) << "\n";
            continue;
        }
        if (line.rfind("  #", 0) != 0) inStack = false;
        out << line << "\n";
    }
    WriteWhole(file, out.str());
}

}  // namespace

void CrashReporter::Prune() {
    auto files = ReportFiles(folder_);
    std::error_code ec;
    for (size_t i = 0; i + keep_ < files.size(); ++i) std::filesystem::remove(files[i], ec);
}

size_t CrashReporter::AnnounceWaiting(const std::filesystem::path& folder) {
    auto files = ReportFiles(folder);
    if (files.empty()) return 0;
    std::unique_ptr<backward::TraceResolver> resolver;
    for (const auto& file : files) {
        std::ifstream probe(file);
        std::string text((std::istreambuf_iterator<char>(probe)), std::istreambuf_iterator<char>());
        if (text.find(RawStackHeading) == std::string::npos) continue;
        if (!resolver) resolver = std::make_unique<backward::TraceResolver>();
        Symbolise(file, *resolver);
    }
    const auto& newest = files.back();
    if (files.size() == 1)
        Log::Warning("A crash report from an earlier run is waiting: {0} ({1})", newest.string(),
                     CauseOf(newest));
    else
        Log::Warning("{0} crash reports from earlier runs are waiting in {1}; the newest: {2} ({3})",
                     files.size(), folder.string(), newest.filename().string(), CauseOf(newest));
    return files.size();
}

}  // namespace Engine
