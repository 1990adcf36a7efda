#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/Runtime.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// The device's key-value store of the player's progress: ints, floats and strings under string keys,
/// kept in an SQLite database (preferences.db in the save folder). Every write is committed at once
/// (write-ahead log), so a crash or a kill loses nothing that a setter has returned from. A set that
/// finds the same value of the same kind already stored writes nothing.
///
/// A key holds one value of one kind; reading it as another kind reads as missing, with a warning
/// naming the key (once until the key is written again), and a stored integer outside the int range
/// reads clamped, with the same warning. Keys and values always travel as bound SQL parameters.
///
/// Opening never loses the player's file:
/// - a file that SQLite finds is not a database, or that fails its integrity check, is moved aside
///   (renamed with a UTC timestamp), logged as an error, and a fresh store starts;
/// - a store that can only be read (a read-only file or save folder) is copied into memory: the run
///   plays on the saved profile, with a warning that its progress will not be saved;
/// - a store that cannot be used at all (locked by another program, unreadable, a folder in its place,
///   another program's table) is left as it is, logged as an error, and the run starts on an empty
///   profile kept in memory.
///
/// The file is opened on first use, so runs that never touch the store leave no file behind.
class PreferencesStore : public Subsystem {
public:
    static constexpr const char* FileName = "preferences.db";
    /// How long an operation waits for another program's lock before it gives up.
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    /// The runtime's store, in Runtime::saveDir().
    explicit PreferencesStore(Runtime& runtime);
    /// A store on a given database file (tools, tests, a child process).
    explicit PreferencesStore(std::filesystem::path file,
                              std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    ~PreferencesStore() override;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// The runtime's store; throws std::logic_error when no runtime exists.
    static PreferencesStore& Current();

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    /// The stored value, or empty when the key is missing or holds another kind.
    std::optional<int> FindInt(const std::string& key);
    std::optional<float> FindFloat(const std::string& key);
    std::optional<std::string> FindString(const std::string& key);
    /// The stored string into `value` (its room reused), for reads made often (the sound switch, read for
    /// every sound played): no string is built for the key or the value. False, with `value` emptied,
    /// when the key is missing or holds another kind.
    bool ReadString(std::string_view key, std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) { return FindInt(key).value_or(defaultValue); }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return FindFloat(key).value_or(defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return FindString(key).value_or(defaultValue);
    }
    /// The key holds a value of any kind.
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes are already committed; this folds the write-ahead log into the database file.
    void Save();
    /// Writes between BeginBatch and the matching EndBatch are committed together when it returns: a
    /// crash or a kill in between keeps none of them (a spend and what it pays for). Pairs nest; the
    /// outermost commits. Reads inside a batch see its writes. A write that fails inside a batch drops
    /// the whole batch: the writes after it are not made and none of them is saved.
    void BeginBatch();
    /// False when the batch's writes did not land (logged); true when they did, also in a store that
    /// lives in memory, and when the batch could not begin and its writes were made one by one.
    bool EndBatch();

    const std::filesystem::path& file() const { return file_; }
    /// False when this run's changes are not written to the file (the store is a read-only copy or
    /// fell back to an empty store in memory).
    bool isPersistent();
    /// Values committed since the store opened; a set that finds its value already stored commits
    /// nothing and is not counted (tests and benchmarks count a frame's writes with it).
    uint64_t writes() const { return writes_; }
    /// Transactions committed since the store opened that changed something: a write outside a batch is
    /// one, a whole batch is one (tests check that a change spanning several keys is saved at once).
    uint64_t commits() const { return commits_; }

private:
    enum class Kind : int { Int = 1, Float = 2, String = 3 };
    /// Why a database could not be opened; decides what happens to the file.
    enum class OpenFailure { None, Damaged, Busy, ReadOnly, Unusable };
    struct Row;
    bool EnsureOpen();
    OpenFailure TryOpen(const std::filesystem::path& file, std::string& error);
    OpenFailure Open(const std::string& name, int flags, std::string& error);
    OpenFailure SetUp(bool onFile, std::string& error);
    OpenFailure Fail(int code, const std::string& what, std::string& error);
    bool OpenReadOnlyCopy(std::string& error);
    void OpenInMemory();
    void MoveAside(const std::string& reason);
    void Close();
    /// True the first time a read of `key` warns, until the key is written again.
    bool FirstWarningFor(std::string_view key);
    /// Stores the value that `bind` binds, unless the key already holds one that `same` accepts.
    template <class Bind, class Same>
    void Write(const std::string& key, Kind kind, Bind&& bind, Same&& same);
    bool ReadRow(std::string_view key, Row& row);
    /// Reads the row under `key` when it holds a value of `kind`; warns when it holds another.
    bool ReadAs(std::string_view key, Kind kind, Row& row);
    bool Recover(int code, const char* what, std::string_view key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::chrono::milliseconds busyTimeout_ = DefaultBusyTimeout;
    bool inMemory_ = false;  ///< the connection is not on file_ (a read-only copy or an empty store)
    std::unordered_set<std::string> warnedKeys_;
    uint64_t writes_ = 0;
    uint64_t commits_ = 0;
    int batchDepth_ = 0;
    int changesAtBatch_ = 0;    ///< the connection's changed rows when the open batch began
    bool batchOpen_ = false;    ///< the outermost batch runs in a transaction of its own
    bool batchFailed_ = false;  ///< a write of the open batch failed: the batch is dropped whole
};

}  // namespace Engine
