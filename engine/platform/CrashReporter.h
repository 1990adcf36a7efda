#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AppServicesClient.h"

namespace Engine {

/// Crash reports in a folder (crashes/ in the save folder), one text file each
/// (crash-<ticks>-<pid>-<n>.txt): the time, the cause, whether it was fatal, a symbolised stack trace and
/// the last log lines. Once switched on it reports
/// - exceptions that the runtime catches in game code (CaughtExceptions), as fatal, while the game goes
///   on: the stack is taken where the runtime caught it, and the report is written on a thread of its
///   own so the frame does not wait on symbols;
/// - an uncaught exception (std::terminate), at once, before the program ends;
/// - a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL): the handler only does what is safe in a
///   signal handler (raw frame addresses with their module and offset, preformatted text, write(2)),
///   then hands the signal on to the previous handler. The next start symbolises such a report.
/// Only the newest `keep` reports are kept. One reporter may be switched on at a time in a process.
class CrashReporter final : public ICrashReporting {
public:
    explicit CrashReporter(std::filesystem::path folder, size_t keep = 50);
    ~CrashReporter() override;
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    void SetReportUncaughtExceptionsAsFatal(bool enabled) override;
    bool enabled() const { return enabled_; }
    const std::filesystem::path& folder() const { return folder_; }

    /// Queues a report of `cause` with the stack of the caller (normal context, any thread).
    void Report(const std::string& cause, bool fatal);
    /// Waits until every queued report is on disk; false on time-out (tests).
    bool WaitUntilWritten(std::chrono::milliseconds timeout);

    /// Finishes the reports that a fatal signal left unsymbolised and logs, as a warning, that reports
    /// from earlier runs are waiting. Returns how many wait.
    static size_t AnnounceWaiting(const std::filesystem::path& folder);
    /// Starts keeping the last log lines that reports carry (once per process).
    static void InstallLogTail();

    struct Job;

private:
    void Run();
    void Prune();

    std::filesystem::path folder_;
    size_t keep_;
    bool enabled_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Job>> jobs_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace Engine
