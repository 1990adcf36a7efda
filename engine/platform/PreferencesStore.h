#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// The device's key-value store of the player's progress: ints, floats and strings under string keys,
/// kept in an SQLite database (preferences.db in the save folder). Every write is committed at once
/// (write-ahead log), so a crash or a kill loses nothing that a setter has returned from.
///
/// A key holds one value of one kind; reading it as another kind reads as missing. A database that
/// cannot be opened or is damaged is moved aside (renamed with a UTC timestamp), logged as an error,
/// and a fresh store starts; when even that fails the store lives in memory for this run. Keys and
/// values always travel as bound SQL parameters.
///
/// The file is opened on first use, so runs that never touch the store leave no file behind.
class PreferencesStore : public Subsystem {
public:
    static constexpr const char* FileName = "preferences.db";

    /// The runtime's store, in Runtime::saveDir().
    explicit PreferencesStore(Runtime& runtime);
    /// A store on a given database file (tools, tests, a child process).
    explicit PreferencesStore(std::filesystem::path file);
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

    const std::filesystem::path& file() const { return file_; }
    /// False when the store fell back to memory (the save folder is unusable).
    bool isPersistent();

private:
    enum class Kind : int { Int = 1, Float = 2, String = 3 };
    struct Row;
    bool EnsureOpen();
    bool TryOpen(const std::filesystem::path& file, std::string& error);
    void OpenInMemory();
    void MoveAside(const std::string& reason);
    void Close();
    template <class Bind>
    void Write(const std::string& key, Kind kind, Bind&& bind);
    bool ReadRow(const std::string& key, Row& row);
    bool Recover(int code, const char* what, const std::string& key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool inMemory_ = false;
    int lastOpenCode_ = 0;
};

}  // namespace Engine
