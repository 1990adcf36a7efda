/*
 * Puts a preference store into states that the game would not produce itself, so tests can see how
 * it copes. It writes rows straight into the SQLite file, adds triggers that refuse one key, locks
 * the file from another process, or runs a test body without root's rights. The store helpers
 * throw when their setup fails, so a test does not go on with an undamaged store.
 */
#include "support/StoreDamage.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace AqTest {

namespace {

// Nothing checks that kind fits the value bound as ?3, so a mismatched row can be written on
// purpose. The file must exist already, as the open flags do not include creating it.
void WriteRaw(const std::filesystem::path& file, const std::string& key, int kind,
              const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* s = nullptr;
    int code = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                                  -1, &s, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, kind);
        bindValue(s);
        code = sqlite3_step(s);
    }
    // The message belongs to the connection, so it is copied before finalize and close.
    std::string error = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    sqlite3_close(db);
    // A failed prepare leaves its own code here, so this one check covers both prepare and step.
    if (code != SQLITE_DONE) throw std::runtime_error("cannot write " + key + ": " + error);
}

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

void GiveTo(const std::filesystem::path& dir, uid_t user, gid_t group) {
    if (::chown(dir.c_str(), user, group) != 0) throw std::runtime_error("cannot chown " + dir.string());
    // lchown changes a symbolic link itself and not its target, so nothing outside the folder
    // changes owner.
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (::lchown(entry.path().c_str(), user, group) != 0)
            throw std::runtime_error("cannot chown " + entry.path().string());
}

}  // namespace

void WriteRawPreference(const std::filesystem::path& file, const std::string& key, int kind,
                        long long value) {
    WriteRaw(file, key, kind, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void WriteRawPreference(const std::filesystem::path& file, const std::string& key, int kind,
                        const std::string& value) {
    WriteRaw(file, key, kind, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
    });
}

// The triggers are stored in the database file, so they also act on connections opened later. Only
// rows with this key are refused. The trigger names are fixed, so a second call on the same file
// fails.
void RefuseWritesOf(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    sqlite3_busy_timeout(db, 2000);
    std::string error;
    for (const char* event : {"INSERT", "UPDATE"}) {
        char* message = nullptr;
        std::string sql = std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                          " ON prefs WHEN NEW.key = " + "'" + key +
                          "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK && message)
            error = message;
        sqlite3_free(message);
    }
    sqlite3_close(db);
    if (!error.empty()) throw std::runtime_error("cannot refuse writes of " + key + ": " + error);
}

// A child process holds the lock because POSIX record locks never conflict within one process. The
// child reports over the ready pipe, then blocks on the release pipe until the parent closes its
// end.
ForeignLock::ForeignLock(const std::filesystem::path& file) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("no pipe");
    child_ = ::fork();
    if (child_ < 0) throw std::runtime_error("cannot fork");
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // SQLite's locks are byte ranges from 1 GiB (pending, reserved, then the shared range);
        // a write lock over all of them keeps every other process from reading or writing.
        int fd = ::open(file.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000000;
        // One pending byte, one reserved byte and 510 shared bytes make 512.
        lock.l_len = 512;
        char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        char byte;
        while (::read(release[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char ok = 0;
    // If the child dies before reporting, read returns 0 here, because the parent has closed its
    // own copy of the writing end.
    bool reported = ::read(ready[0], &ok, 1) == 1;
    ::close(ready[0]);
    if (!reported || !ok) throw std::runtime_error("the lock holder could not lock " + file.string());
}

// Closing the pipe ends the child's read loop, and its exit drops the lock. Waiting for it means
// the file is free once the destructor returns.
ForeignLock::~ForeignLock() {
    ::close(release_);
    int status = 0;
    ::waitpid(child_, &status, 0);
}

// Root ignores file permissions, so tests of unwritable folders need an ordinary user. Under root
// the body runs in a child, and changes it makes to memory do not reach the caller.
void WithoutRootRights(const std::filesystem::path& dir, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    GiveTo(dir, Nobody, NoGroup);
    // Unflushed output would be copied by the fork and printed twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The user id goes last, since the process may no longer change its groups after giving it
        // up.
        if (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0) ::_exit(3);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Ownership goes back before the checks, because a failed ASSERT returns at once.
    GiveTo(dir, 0, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the part run as nobody ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the part run as nobody failed (its messages are above)";
}

}  // namespace AqTest
