#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/TelemetryServices.h"
#include "support/EngineFixture.h"

// Kept out of line (and out of the optimiser's sight: a null it could see becomes a trap) so their names
// show in the symbolised stack.
int* volatile g_nowhere = nullptr;

// Left out of the undefined-behaviour sanitizer, which would stop the write itself before the fault
// that the test is about.
__attribute__((noipa, no_sanitize_undefined)) void AqCrashTestWriteThroughNull(int* target) {
    *static_cast<volatile int*>(target) = 42;
}

__attribute__((noipa)) void AqCrashTestThrowUncaught() {
    throw std::runtime_error("nobody catches this");
}

/// Nothing on the way out may catch: the exception ends the program where it was thrown.
__attribute__((noipa)) void AqCrashTestLetNothingCatch() noexcept {
    AqCrashTestThrowUncaught();
}

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<fs::path> Reports(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it)
        out.push_back(it->path());
    return out;
}

Engine::RuntimeOptions Options(const fs::path& save) {
    Engine::RuntimeOptions options;
    options.headless = true;
    options.contentRoot = AQ_CONTENT_DIR;
    options.saveDir = save;
    return options;
}

// In a child process: a run with crash reporting on dies of a fault, an abort or an uncaught
// exception. The report is on disk before the process is gone, and the next start symbolises it and
// says that it waits.
TEST(CrashReports, AFatalCrashInAChildLeavesAReportThatTheNextStartSymbolisesAndMentions) {
    struct Case {
        const char* what;
        int signal;  // the child's death
        void (*crash)();
        const char* cause;
        const char* frame;  // a function the symbolised stack must name
    };
    const Case cases[] = {
        {"segmentation fault", SIGSEGV, [] { AqCrashTestWriteThroughNull(g_nowhere); },
         "cause: signal SIGSEGV", "AqCrashTestWriteThroughNull"},
        {"abort", SIGABRT, [] { std::abort(); }, "cause: signal SIGABRT", "abort"},
        {"uncaught exception", SIGABRT, [] { AqCrashTestLetNothingCatch(); },
         "cause: uncaught exception (std::runtime_error): nobody catches this", "AqCrashTestThrowUncaught"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path save = AqTest::MakeTempDir("crash");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            {
                Engine::Runtime runtime(Options(save));
                Engine::Log::Info("the last line before the crash");
                Engine::TelemetryServices::Current()
                    .appServices()
                    .Crashes()
                    .SetReportUncaughtExceptionsAsFatal(true);
                c.crash();
            }
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's own handler takes the signal after ours and ends the process with an exit code.
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 3)) << status;
#else
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
#endif

        auto reports = Reports(save / "crashes");
        ASSERT_EQ(reports.size(), 1u);
        const std::string raw = ReadText(reports[0]);
        EXPECT_NE(raw.find(c.cause), std::string::npos) << raw;
        EXPECT_NE(raw.find("fatal: yes"), std::string::npos);
        EXPECT_NE(raw.find("ticks: 6"), std::string::npos);
        EXPECT_NE(raw.find("the last line before the crash"), std::string::npos) << raw;

        Engine::Log::Capture capture;
        { Engine::Runtime next(Options(save)); }
        EXPECT_EQ(capture.Count(Engine::Log::Level::Warning, "crash report from an earlier run is waiting"),
                  1u);
        EXPECT_TRUE(capture.Contains(reports[0].filename().string()));
        const std::string finished = ReadText(reports[0]);
        EXPECT_EQ(finished.find("unsymbolised"), std::string::npos) << finished;
        EXPECT_NE(finished.find(c.frame), std::string::npos) << finished;
        fs::remove_all(save);
    }
}

}  // namespace
