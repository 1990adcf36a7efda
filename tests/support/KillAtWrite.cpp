// Preloaded into the game by tools/kill-soak.sh (LD_PRELOAD): counts the writes to files whose path
// holds AQ_KILL_PATH and sends the process SIGKILL just before write number AQ_KILL_AT (from 1), so a
// kill lands on every boundary between two writes of the store, not only where a timer happens to
// fall. With AQ_KILL_COUNT naming a file instead, the count is written there at exit.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> g_writes{0};

long KillAt() {
    static const long at = [] {
        const char* text = std::getenv("AQ_KILL_AT");
        return text ? std::atol(text) : 0L;
    }();
    return at;
}

/// The write goes to a watched file: counted, and the process dies instead when it is the chosen one.
void Count(int fd) {
    static const char* watched = std::getenv("AQ_KILL_PATH");
    if (!watched || !*watched) return;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return;
    path[n] = '\0';
    if (!std::strstr(path, watched)) return;
    if (++g_writes == KillAt()) ::kill(::getpid(), SIGKILL);
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

struct CountAtExit {
    ~CountAtExit() {
        const char* file = std::getenv("AQ_KILL_COUNT");
        if (!file || !*file) return;
        if (FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%ld\n", g_writes.load());
            std::fclose(out);
        }
    }
} g_countAtExit;

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t size) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    Count(fd);
    return next(fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    Count(fd);
    return next(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    Count(fd);
    return next(fd, buffer, size, offset);
}
}
