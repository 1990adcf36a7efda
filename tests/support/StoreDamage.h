#pragma once
// Ways a player's preferences store goes wrong outside the game, for the tests of what the game does
// about it: rows written behind the store's back, another program's lock, and file permissions.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace AqTest {

/// Writes a row straight into the store's database, as another program or a damaged disk would:
/// `kind` is the store's kind column (1 int, 2 float, 3 string), whatever the value is.
void WriteRawPreference(const std::filesystem::path& file, const std::string& key, int kind, long long value);
void WriteRawPreference(const std::filesystem::path& file, const std::string& key, int kind,
                        const std::string& value);

/// From now on every write of `key` to the store's database fails, as a write to a failing disk would
/// (a trigger that aborts the statement; the transaction around it stays open).
void RefuseWritesOf(const std::filesystem::path& file, const std::string& key);

/// Another process holding SQLite's lock on a database file (every connection of this process gets
/// "database is locked") until the object is destroyed.
class ForeignLock {
public:
    explicit ForeignLock(const std::filesystem::path& file);
    ~ForeignLock();
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

private:
    pid_t child_ = -1;
    int release_ = -1;
};

/// Runs `body` with file permissions applying to it. Tests run as root on CI, and root reads and writes
/// whatever the permissions say; then `dir` is given to the user "nobody" and `body` runs in a child
/// process as that user, its test failures failing the calling test. Otherwise `body` runs in place.
void WithoutRootRights(const std::filesystem::path& dir, const std::function<void()>& body);

}  // namespace AqTest
