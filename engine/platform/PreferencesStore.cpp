#include "engine/platform/PreferencesStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

static SubsystemRegistrar<PreferencesStore> registrar(-100);

namespace {

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* SelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

}  // namespace

struct PreferencesStore::Row {
    int kind = 0;
    int valueType = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

PreferencesStore::PreferencesStore(Runtime& runtime) : file_(runtime.saveDir() / FileName) {}

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) {}

PreferencesStore::~PreferencesStore() {
    Close();
}

PreferencesStore& PreferencesStore::Current() {
    if (!Runtime::Exists()) throw std::logic_error("the preferences store needs a running engine");
    auto* store = Runtime::Current().Get<PreferencesStore>();
    if (!store) throw std::logic_error("no preferences store");
    return *store;
}

void PreferencesStore::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PreferencesStore::TryOpen(const std::filesystem::path& file, std::string& error) {
    int code = SQLITE_OK;
    auto fail = [&](const std::string& what) {
        error = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
        if (code == SQLITE_OK && db_) code = sqlite3_extended_errcode(db_);
        lastOpenCode_ = code;
        Close();
        return false;
    };
    code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return fail("cannot open the file");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // The first statement reads the header: a file that is not a database fails here.
    sqlite3_stmt* mode = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(mode);
    std::string journal =
        code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : "";
    sqlite3_finalize(mode);
    if (code != SQLITE_ROW) return fail("cannot read the database");
    if (journal != "wal")
        Log::Warning("The preferences store runs without a write-ahead log (journal mode {0})", journal);
    code = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail("cannot set up the database");

    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    std::string verdict =
        code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) return fail("cannot check the database");
    if (verdict != "ok") {
        code = SQLITE_CORRUPT;
        return fail("the database is damaged (" + verdict + ")");
    }

    code = sqlite3_exec(db_, CreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail("cannot create the table");
    // A table of the same name with other columns fails here too.
    for (auto [sql, slot] : {std::pair{SelectSql, &select_},
                             {UpsertSql, &upsert_},
                             {DeleteSql, &delete_},
                             {DeleteAllSql, &deleteAll_}}) {
        code = sqlite3_prepare_v2(db_, sql, -1, slot, nullptr);
        if (code != SQLITE_OK) return fail("the database has an unexpected layout");
    }
    lastOpenCode_ = SQLITE_OK;
    return true;
}

void PreferencesStore::OpenInMemory() {
    std::string error;
    inMemory_ = true;
    if (!TryOpen(":memory:", error)) Log::Error("The preferences store cannot start at all: {0}", error);
}

void PreferencesStore::MoveAside(const std::string& reason) {
    Close();
    std::string stamp = UtcStamp();
    std::filesystem::path aside;
    std::error_code ec;
    for (int n = 0;; ++n) {
        aside = file_;
        aside += ".corrupt-" + stamp + (n ? "-" + std::to_string(n) : "");
        if (!std::filesystem::exists(aside, ec)) break;
    }
    bool moved = false;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file_;
        from += suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            Log::Error("The preferences store {0} could not be moved aside: {1}", from.string(),
                       ec.message());
            continue;
        }
        moved = moved || *suffix == '\0';
    }
    if (moved)
        Log::Error(
            "The preferences store {0} was unusable ({1}); it was moved to {2} and a fresh store starts",
            file_.string(), reason, aside.string());
}

bool PreferencesStore::EnsureOpen() {
    if (db_) return true;
    if (inMemory_) return false;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (TryOpen(file_, error)) return true;
    if (IsBusy(lastOpenCode_)) {
        // Someone else holds the file (a second copy of the game): leave it alone.
        Log::Error("The preferences store {0} is in use ({1}); progress is kept in memory for this run only",
                   file_.string(), error);
        OpenInMemory();
        return db_ != nullptr;
    }
    MoveAside(error);
    if (TryOpen(file_, error)) return true;
    Log::Error(
        "No preferences store can be created at {0} ({1}); progress is kept in memory for this run only",
        file_.string(), error);
    OpenInMemory();
    return db_ != nullptr;
}

bool PreferencesStore::isPersistent() {
    return EnsureOpen() && !inMemory_;
}

bool PreferencesStore::Recover(int code, const char* what, const std::string& key) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (IsDamage(code) && !inMemory_) {
        MoveAside(message);
        return true;
    }
    Log::Error("The preferences store could not {0} '{1}': {2}", what, key, message);
    return false;
}

template <class Bind>
void PreferencesStore::Write(const std::string& key, Kind kind, Bind&& bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) return;
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, int(kind));
        bind(upsert_, 3);
        int code = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (code == SQLITE_DONE) return;
        if (!Recover(code, "store", key)) return;
    }
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Write(key, Kind::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, value); });
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    Write(key, Kind::Float, [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, double(value)); });
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    Write(key, Kind::String, [&value](sqlite3_stmt* s, int i) {
        sqlite3_bind_text(s, i, value.data(), int(value.size()), SQLITE_TRANSIENT);
    });
}

bool PreferencesStore::ReadRow(const std::string& key, Row& row) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) return false;
        sqlite3_reset(select_);
        sqlite3_bind_text(select_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int code = sqlite3_step(select_);
        if (code == SQLITE_ROW) {
            row.kind = sqlite3_column_int(select_, 0);
            row.valueType = sqlite3_column_type(select_, 1);
            row.integer = sqlite3_column_int64(select_, 1);
            row.real = sqlite3_column_double(select_, 1);
            if (row.valueType == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
                row.text.assign(text ? text : "", size_t(sqlite3_column_bytes(select_, 1)));
            }
        }
        sqlite3_reset(select_);
        sqlite3_clear_bindings(select_);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        if (!Recover(code, "read", key)) return false;
    }
    return false;
}

std::optional<int> PreferencesStore::FindInt(const std::string& key) {
    Row row;
    if (!ReadRow(key, row) || row.kind != int(Kind::Int) || row.valueType != SQLITE_INTEGER)
        return std::nullopt;
    if (row.integer < INT_MIN || row.integer > INT_MAX) return std::nullopt;
    return int(row.integer);
}

std::optional<float> PreferencesStore::FindFloat(const std::string& key) {
    Row row;
    if (!ReadRow(key, row) || row.kind != int(Kind::Float)) return std::nullopt;
    if (row.valueType == SQLITE_FLOAT) return float(row.real);
    if (row.valueType == SQLITE_INTEGER) return float(row.integer);
    return std::nullopt;
}

std::optional<std::string> PreferencesStore::FindString(const std::string& key) {
    Row row;
    if (!ReadRow(key, row) || row.kind != int(Kind::String) || row.valueType != SQLITE_TEXT)
        return std::nullopt;
    return std::move(row.text);
}

bool PreferencesStore::HasKey(const std::string& key) {
    Row row;
    return ReadRow(key, row);
}

void PreferencesStore::DeleteKey(const std::string& key) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) return;
        sqlite3_reset(delete_);
        sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int code = sqlite3_step(delete_);
        sqlite3_reset(delete_);
        sqlite3_clear_bindings(delete_);
        if (code == SQLITE_DONE || !Recover(code, "delete", key)) return;
    }
}

void PreferencesStore::DeleteAll() {
    if (!EnsureOpen()) return;
    int code = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (code != SQLITE_DONE && Recover(code, "delete", "every key")) EnsureOpen();  // a fresh store is empty
}

void PreferencesStore::Save() {
    if (!EnsureOpen() || inMemory_) return;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace Engine
