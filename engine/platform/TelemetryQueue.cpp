/*
 * Stores events in an SQLite table and hands them out in insertion order through four prepared
 * statements. The constructor tries the file, then a fresh file if the old one is damaged, then a
 * database in memory. Push adds a row, Peek reads the oldest without taking them out, and Remove
 * deletes them by id, so an event not confirmed comes up again. Push, Peek, Remove and Count hold
 * mutex_ for their database work and treat a null statement as a queue that could not be opened.
 */
#include "engine/platform/TelemetryQueue.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// The growing seq gives the order of delivery, and AUTOINCREMENT keeps numbers of deleted rows
// from being reused. UNIQUE on id is what lets the insert ignore a repeat.
constexpr const char* Schema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"  // a committed row survives a killed process; only power loss can undo it
    "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "id TEXT NOT NULL UNIQUE, body TEXT NOT NULL)";

// Extended result codes carry the primary one in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

TelemetryQueue::TelemetryQueue(std::filesystem::path file) : file_(std::move(file)) {
    int code = Open(file_.string());
    if (code == SQLITE_OK) return;
    // Only damage moves the file away. Other failures, such as missing write permission, leave it
    // in place with its events for a later run.
    if (IsDamage(code)) {
        MoveAside();
        if (Open(file_.string()) == SQLITE_OK) return;
    }
    // A read-only save folder plays on (the preferences store does too): a warning, not an error.
    Log::Warning("Telemetry queue: cannot use {0}; events of this run are kept in memory only",
                 file_.string());
    inMemory_ = true;
    Open(":memory:");
}

TelemetryQueue::~TelemetryQueue() {
    Close();
}

// Opens, sets up the table and prepares the statements; a failure at any step closes everything
// again, so the caller can try another place.
int TelemetryQueue::Open(const std::string& where) {
    Close();
    std::error_code ec;
    if (where != ":memory:") std::filesystem::create_directories(file_.parent_path(), ec);
    // NOMUTEX turns off SQLite's own locking of the connection, so calls from two threads must be
    // serialised by mutex_.
    int code = sqlite3_open_v2(where.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        // Waits up to two seconds for another connection's lock before giving up with a busy
        // error.
        sqlite3_busy_timeout(db_, 2000);
        code = sqlite3_exec(db_, Schema, nullptr, nullptr, nullptr);
    }
    // Preparing comes after the schema, because the statements compile only once the table exists.
    if (code == SQLITE_OK && !Prepare()) code = sqlite3_errcode(db_);
    if (code == SQLITE_OK) return code;
    Log::Warning("Telemetry queue: cannot open {0}: {1}", where,
                 db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    Close();
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

bool TelemetryQueue::Prepare() {
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK;
    };
    return prepare("INSERT OR IGNORE INTO outbox (id, body) VALUES (?1, ?2)", &insert_) &&
           prepare("SELECT id, body FROM outbox ORDER BY seq LIMIT ?1", &peek_) &&
           prepare("DELETE FROM outbox WHERE id = ?1", &remove_) &&
           prepare("SELECT COUNT(*) FROM outbox", &count_);
}

// Statements are finalised before the connection closes. Null ones are harmless to SQLite, so this
// also works after a half-finished Open or a second time.
void TelemetryQueue::Close() {
    for (sqlite3_stmt** s : {&insert_, &peek_, &remove_, &count_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void TelemetryQueue::MoveAside() {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path aside = file_;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    // These side files belong to the old database; left behind, they could be taken for the new
    // file's own.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    Log::Error("Telemetry queue: {0} was damaged and is kept as {1}; a fresh queue starts", file_.string(),
               aside.string());
}

// A repeated id is ignored by the insert and still returns true, since that event is already
// stored. Outside a transaction, the step itself commits the row.
bool TelemetryQueue::Push(const std::string& id, const std::string& body) {
    std::lock_guard lock(mutex_);
    if (!insert_) return false;
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying; they outlive the step,
    // and the bindings are cleared before returning.
    sqlite3_bind_text(insert_, 1, id.data(), int(id.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert_, 2, body.data(), int(body.size()), SQLITE_STATIC);
    int code = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (code == SQLITE_DONE) return true;
    Log::Error("Telemetry queue: event {0} not stored: {1}", id, sqlite3_errmsg(db_));
    return false;
}

void TelemetryQueue::Peek(size_t limit, std::vector<Item>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    if (!peek_) return;
    sqlite3_bind_int64(peek_, 1, sqlite3_int64(limit));
    int code;
    while ((code = sqlite3_step(peek_)) == SQLITE_ROW) {
        auto text = [&](int column) {
            // The text is fetched before its length, the order SQLite asks for, since fetching may
            // convert the value.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(peek_, column));
            return std::string(p ? p : "", size_t(sqlite3_column_bytes(peek_, column)));
        };
        out.push_back({text(0), text(1)});
    }
    if (code != SQLITE_DONE)
        Log::Warning("Telemetry queue: cannot read queued events: {0}", sqlite3_errmsg(db_));
    // Ends the read; an open one would hold back the write-ahead log from being reset.
    sqlite3_reset(peek_);
}

void TelemetryQueue::Remove(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    std::lock_guard lock(mutex_);
    if (!remove_) return;
    // One transaction costs one commit for the whole batch, and IMMEDIATE takes the write lock at
    // the start instead of at the first delete.
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const std::string& id : ids) {
        sqlite3_bind_text(remove_, 1, id.data(), int(id.size()), SQLITE_STATIC);
        sqlite3_step(remove_);
        sqlite3_reset(remove_);
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Warning("Telemetry queue: delivered events not removed ({0}); they will be sent again",
                     sqlite3_errmsg(db_));
        // Brings the deleted rows back and ends the transaction, so that the next Remove can begin
        // its own.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

size_t TelemetryQueue::Count() {
    std::lock_guard lock(mutex_);
    if (!count_) return 0;
    size_t count = 0;
    if (sqlite3_step(count_) == SQLITE_ROW) count = size_t(sqlite3_column_int64(count_, 0));
    sqlite3_reset(count_);
    return count;
}

}  // namespace Engine
