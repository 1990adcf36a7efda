/*
 * Keeps typed values in a one-table SQLite database that is opened on first use, with stores in
 * memory to fall back on. Reads and writes pass through EnsureOpen and then run a prepared
 * statement: the setters share Write, the typed reads go through ReadAs to ReadRow, and a failed
 * statement goes to Recover, which says whether a second attempt makes sense. Opening runs Open,
 * then SetUp, and Fail sorts an error into the OpenFailure that selects the fallback. The batch
 * calls share their depth and flags with the writers, so each BeginBatch needs its EndBatch.
 */
#include "engine/platform/PreferencesStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

static SubsystemRegistrar<PreferencesStore> registrar(FrameOrder::Preferences);

namespace {

// The value column has no declared type, so SQLite keeps the storage class that was bound: an int
// stays INTEGER, a float REAL. ReadAs depends on this when it checks the storage class against the
// kind.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* SelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
// Replaces kind and value in one statement, so a key that changes from an int to a string cannot
// end up with the kind of one and the value of the other.
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

// Extended result codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778
// (0x30A), and masking leaves 10, SQLITE_IOERR. Open turns extended codes on, so a direct
// comparison with a primary code would miss them.
int Primary(int code) {
    return code & 0xff;
}

bool IsDamage(int code) {
    return Primary(code) == SQLITE_CORRUPT || Primary(code) == SQLITE_NOTADB;
}

bool IsBusy(int code) {
    return Primary(code) == SQLITE_BUSY || Primary(code) == SQLITE_LOCKED;
}

/// A URI naming `file` for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // These characters have a meaning in a URI: unescaped, a folder named a#b would cut the
        // path off at the '#'. It becomes a%23b, and '%' itself is escaped so that a name holding
        // %41 is not read as A.
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            // The buffer holds '%', two hex digits and the terminator. The cast through unsigned
            // char keeps a negative char from printing as eight digits.
            std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

/// The first row of a one-column statement such as a pragma; `code` is SQLITE_ROW when there is one.
std::string FirstRow(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    // Copied before the finalize below, which frees SQLite's own buffer. After a failed prepare
    // the statement is null, which sqlite3_finalize accepts.
    std::string text = code == SQLITE_ROW ? ColumnText(statement, 0) : "";
    sqlite3_finalize(statement);
    return text;
}

// The numbers are those of Kind, taken as a plain int because a row's kind comes from the database
// and may be none of them.
const char* KindName(int kind) {
    switch (kind) {
        case 1:
            return "an int";
        case 2:
            return "a float";
        case 3:
            return "a string";
        default:
            return "a value of no known kind";
    }
}

/// "the disk is full; " when the disk of `folder` has no room left, else "". A full disk fails in
/// several ways (a log that cannot grow is SQLITE_FULL, a shared-memory index that cannot be made an
/// I/O error): the message says what the player can mend.
std::string FullDiskNote(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(folder, ec);
    // A folder that cannot be queried gives no note instead of an exception. The limit is 65536
    // bytes: with 65535 available the note appears, with 65536 it does not.
    return !ec && space.available < 64 * 1024 ? "the disk is full; " : "";
}

// Year first, so that names sort by time. The resolution is one second, which is why MoveAside
// adds a counter when a name is taken.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

}  // namespace

// One stored value as read: the kind written beside it and the storage class SQLite reports, kept
// apart so that ReadAs can see when they disagree. The two number fields hold SQLite's conversion
// of the value; text is filled only for a TEXT value.
struct PreferencesStore::Row {
    int kind = 0;
    int valueType = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

PreferencesStore::PreferencesStore(Runtime& runtime) : file_(runtime.saveDir() / FileName) {}

PreferencesStore::PreferencesStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {}

PreferencesStore::~PreferencesStore() {
    Close();
}

PreferencesStore& PreferencesStore::Current() {
    if (!Runtime::Exists()) throw std::logic_error("the preferences store needs a running engine");
    auto* store = Runtime::Current().Get<PreferencesStore>();
    if (!store) throw std::logic_error("no preferences store");
    return *store;
}

// Works with nothing open too: SQLite ignores null statements, and the slots are nulled so that a
// second call does nothing. The batch depth and the failed flag are left alone, because the
// caller's EndBatch is still to come.
void PreferencesStore::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    batchOpen_ = false;  // its transaction went with the connection
}

PreferencesStore::OpenFailure PreferencesStore::Fail(int code, const std::string& what, std::string& error) {
    // The connection's own error is the precise one when it has one.
    int reported = db_ ? sqlite3_extended_errcode(db_) : SQLITE_OK;
    // The code and message are taken before Close discards the connection. The caller's code
    // counts only when the connection reports no error, as when the integrity check ran properly
    // but returned a bad verdict.
    if (reported != SQLITE_OK) code = reported;
    error = what + (reported != SQLITE_OK ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    Close();
    if (IsDamage(code)) return OpenFailure::Damaged;
    if (IsBusy(code)) return OpenFailure::Busy;
    if (Primary(code) == SQLITE_READONLY) return OpenFailure::ReadOnly;
    return OpenFailure::Unusable;
}

PreferencesStore::OpenFailure PreferencesStore::Open(const std::string& name, int flags, std::string& error) {
    // A failed open usually still yields a connection that carries the error, so db_ is left set
    // for Fail to read and close.
    int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) return Fail(code, "cannot open the file", error);
    sqlite3_extended_result_codes(db_, 1);
    // Applies to the statements in SetUp as well: a lock held longer than this makes them fail
    // with SQLITE_BUSY, which Fail reports as Busy.
    sqlite3_busy_timeout(db_, int(busyTimeout_.count()));
    return OpenFailure::None;
}

// The order matters: the integrity check comes before the table and the statements, so that damage
// is reported as Damaged and not as an unexpected layout. With onFile false the database is in
// memory, where the log, sync and read-only steps do not apply.
PreferencesStore::OpenFailure PreferencesStore::SetUp(bool onFile, std::string& error) {
    int code = SQLITE_OK;
    if (onFile) {
        // The first statement reads the header: a file that is not a database fails here.
        std::string journal = FirstRow(db_, "PRAGMA journal_mode = WAL", code);
        if (code != SQLITE_ROW) return Fail(code, "cannot read the database", error);
        if (journal != "wal")
            Log::Warning("The preferences store runs without a write-ahead log (journal mode {0})", journal);
        // With a write-ahead log, NORMAL syncs at checkpoints and not at each commit. A killed
        // process loses nothing; a power cut may drop the latest commits but does not damage the
        // file.
        code = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return Fail(code, "cannot set up the database", error);
    }

    std::string verdict = FirstRow(db_, "PRAGMA quick_check", code);
    if (code != SQLITE_ROW) return Fail(code, "cannot check the database", error);
    // The check itself succeeded, so SQLite holds no error here. Passing SQLITE_CORRUPT is what
    // makes Fail answer Damaged.
    if (verdict != "ok") return Fail(SQLITE_CORRUPT, "the integrity check failed (" + verdict + ")", error);

    // A file that opened but cannot be written (a read-only file) fails every write: copy it instead.
    if (onFile && sqlite3_db_readonly(db_, "main") == 1)
        return Fail(SQLITE_READONLY, "the file can only be read", error);
    // Leaves an existing table as it is, whatever its columns, so the prepares that follow act as
    // the layout check.
    code = sqlite3_exec(db_, CreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code, "cannot create the table", error);
    // A table of the same name with other columns fails here too.
    for (auto [sql, slot] : {std::pair{SelectSql, &select_},
                             {UpsertSql, &upsert_},
                             {DeleteSql, &delete_},
                             {DeleteAllSql, &deleteAll_}}) {
        // A prefs table without a kind column fails here with a plain SQLITE_ERROR, which Fail
        // turns into Unusable, so the file is not moved aside. Statements prepared before the
        // failure are finalized by Close.
        code = sqlite3_prepare_v2(db_, sql, -1, slot, nullptr);
        if (code != SQLITE_OK) return Fail(code, "the database has an unexpected layout", error);
    }
    return OpenFailure::None;
}

PreferencesStore::OpenFailure PreferencesStore::TryOpen(const std::filesystem::path& file,
                                                        std::string& error) {
    OpenFailure failure = Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    return failure == OpenFailure::None ? SetUp(true, error) : failure;
}

// Uses db_ in two roles so that Open, SetUp and Fail serve both: first for the file, then, once
// that connection is handed to `source`, for the copy in memory.
bool PreferencesStore::OpenReadOnlyCopy(std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) return false;
    // A read-only folder cannot hold the write-ahead log's index; an immutable open reads the file
    // without it (nothing can write there either).
    sqlite3* source = nullptr;
    // The immutable form comes second because it turns off SQLite's locking and change detection,
    // which is wanted only when the ordinary read fails.
    for (const std::string& name : {FileUri(file_), FileUri(file_) + "?immutable=1"}) {
        if (Open(name, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error) != OpenFailure::None) continue;
        int code = SQLITE_OK;
        // Opening alone proves little, since SQLite reads the file only when a statement needs it;
        // this check is the first real read.
        bool sound = FirstRow(db_, "PRAGMA quick_check", code) == "ok" && code == SQLITE_ROW;
        if (sound) {
            source = db_;
            db_ = nullptr;
            break;
        }
        // Called for its cleanup: it closes the connection and leaves db_ null for the next form.
        Fail(code == SQLITE_ROW ? SQLITE_CORRUPT : code, "cannot read the database", error);
    }
    if (!source) return false;

    bool copied = Open(":memory:", SQLITE_OPEN_READWRITE, error) == OpenFailure::None;
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
        // A step of -1 copies all the remaining pages in one call, and SQLITE_DONE means the copy
        // is complete. When the backup cannot start, its error is stored on the target connection,
        // db_.
        int code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(db_);
        if (backup) sqlite3_backup_finish(backup);
        copied = code == SQLITE_DONE;
        if (!copied)
            Fail(code, "cannot copy the database", error);
        else
            copied = SetUp(false, error) == OpenFailure::None;
    }
    // Reached whether or not the copy worked. The source is no longer in db_, so Close would not
    // release it.
    sqlite3_close_v2(source);
    return copied;
}

void PreferencesStore::OpenInMemory() {
    std::string error;
    // Set before opening: if even this fails, EnsureOpen sees the flag with no connection and
    // gives up at once, without going back to the file.
    inMemory_ = true;
    if (Open(":memory:", SQLITE_OPEN_READWRITE, error) != OpenFailure::None ||
        SetUp(false, error) != OpenFailure::None)
        Log::Error("The preferences store cannot start at all: {0}", error);
}

// Closes the connection first, so that the files are renamed with no handle of this store on them.
// The caller must go through EnsureOpen again before using a statement.
void PreferencesStore::MoveAside(const std::string& reason) {
    Close();
    std::string stamp = UtcStamp();
    std::filesystem::path aside;
    std::error_code ec;
    // Looks for a free name, because a rename can replace an existing file. A second damaged file
    // within the same second gets the same stamp followed by -1.
    for (int n = 0;; ++n) {
        aside = file_;
        aside += ".corrupt-" + stamp + (n ? "-" + std::to_string(n) : "");
        if (!std::filesystem::exists(aside, ec)) break;
    }
    bool moved = false;
    // The log and its index move along with the database; left behind, they would lie beside the
    // fresh file that takes over the name.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file_;
        from += suffix;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // present and is moved.
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            Log::Error("The preferences store {0} could not be moved aside: {1}", from.string(),
                       ec.message());
            continue;
        }
        // Only the empty suffix, the database itself, counts as moved; a log moved on its own does
        // not produce the message below.
        moved = moved || *suffix == '\0';
    }
    if (moved)
        Log::Error(
            "The preferences store {0} was damaged ({1}); it was moved to {2} and a fresh store starts",
            file_.string(), reason, aside.string());
}

// Tries the file, then a fresh file if the first was damaged, then a read-only copy, then an empty
// store in memory, and stops at the first that opens. Later calls return at the first line while
// the connection lives.
bool PreferencesStore::EnsureOpen() {
    if (db_) return true;
    if (inMemory_) return false;
    std::error_code ec;
    // A failure here is not checked: the open that follows fails as well and reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    OpenFailure failure = TryOpen(file_, error);
    if (failure == OpenFailure::None) return true;
    // Only a file that SQLite calls damaged is moved aside; any other failure leaves it untouched.
    if (failure == OpenFailure::Damaged) {
        MoveAside(error);
        failure = TryOpen(file_, error);
        if (failure == OpenFailure::None) return true;
    }
    // A busy file is not copied, nor is one still damaged after the move, for instance because the
    // rename failed; both lead straight to the empty store.
    if (failure != OpenFailure::Busy && failure != OpenFailure::Damaged) {
        std::string copyError;
        if (OpenReadOnlyCopy(copyError)) {
            inMemory_ = true;
            Log::Warning(
                "The preferences store {0} can only be read ({1}{2}); this run plays on the saved profile, "
                "but its progress will not be saved",
                file_.string(), FullDiskNote(file_.parent_path()), error);
            return true;
        }
    }
    const char* state = failure == OpenFailure::Busy ? "is in use by another program" : "cannot be used";
    Log::Error(
        "The preferences store {0} {1} ({2}); the file is left as it is, and this run starts on an empty "
        "profile kept in memory whose progress will not be saved",
        file_.string(), state, FullDiskNote(file_.parent_path()) + error);
    OpenInMemory();
    return db_ != nullptr;
}

bool PreferencesStore::isPersistent() {
    // Opens the store if needed, since only opening decides between the file and memory.
    return EnsureOpen() && !inMemory_;
}

// Returns true when the caller should try again: the damaged file was moved aside, and the next
// EnsureOpen starts afresh. Other errors, and damage in a store held in memory, are logged and
// return false.
bool PreferencesStore::Recover(int code, const char* what, std::string_view key) {
    // Copied now, because MoveAside closes the connection that owns the text.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (IsDamage(code) && !inMemory_) {
        MoveAside(message);
        return true;
    }
    if (std::string full = FullDiskNote(file_.parent_path()); !full.empty() && !inMemory_)
        Log::Error(
            "The preferences store could not {0} '{1}': {2}{3}; that change is not saved, and what "
            "was saved before is kept",
            what, key, full, message);
    else
        Log::Error("The preferences store could not {0} '{1}': {2}", what, key, message);
    return false;
}

// The setters supply how to bind and how to compare; the rest is common. The second pass of the
// loop is reached only after Recover has replaced a damaged file.
template <class Bind, class Same>
void PreferencesStore::Write(const std::string& key, Kind kind, Bind&& bind, Same&& same) {
    // Writing a key makes it worth a warning again, even when the value turns out to be unchanged.
    if (!warnedKeys_.empty()) warnedKeys_.erase(key);
    if (batchFailed_) return;  // the batch is dropped whole
    // A value that is already stored is not written again: displays that re-read and re-store every
    // frame (the energy) would otherwise commit to the file at the frame rate.
    if (Row row; ReadRow(key, row) && row.kind == int(kind) && same(row)) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) return;
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, int(kind));
        bind(upsert_, 3);
        int code = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (code == SQLITE_DONE) {
            ++writes_;
            // Autocommit is off inside a batch's transaction, and EndBatch counts the commit
            // there: three changed keys give three writes and one commit.
            if (sqlite3_get_autocommit(db_)) ++commits_;
            return;
        }
        if (!Recover(code, "store", key)) {
            // Outside a transaction batchOpen_ is false, so a failure there costs this one write
            // and does not block later ones.
            batchFailed_ = batchOpen_;
            return;
        }
    }
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Write(
        key, Kind::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, value); },
        [value](const Row& row) { return row.valueType == SQLITE_INTEGER && row.integer == value; });
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    Write(
        key, Kind::Float, [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, double(value)); },
        [value](const Row& row) {
            // Every float converts to double exactly, so 0.1f compares equal to what was stored.
            // An INTEGER is accepted here because ReadAs accepts one for a float too.
            return (row.valueType == SQLITE_FLOAT && row.real == double(value)) ||
                   (row.valueType == SQLITE_INTEGER && double(row.integer) == double(value));
        });
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    Write(
        key, Kind::String,
        [&value](sqlite3_stmt* s, int i) {
            // Bound without a copy, so the string must stay alive until Write clears the bindings.
            // The explicit length keeps zero bytes inside the string.
            sqlite3_bind_text(s, i, value.data(), int(value.size()), SQLITE_STATIC);
        },
        [&value](const Row& row) { return row.valueType == SQLITE_TEXT && row.text == value; });
}

// False covers both a missing key and a read that failed, so callers fall back to their default
// either way. A failed statement has been logged by then.
bool PreferencesStore::ReadRow(std::string_view key, Row& row) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) return false;
        sqlite3_reset(select_);
        // Keys and values are bound in place (no copy): every statement is reset and its bindings
        // cleared before the call that bound them returns.
        sqlite3_bind_text(select_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        int code = sqlite3_step(select_);
        if (code == SQLITE_ROW) {
            row.kind = sqlite3_column_int(select_, 0);
            // Read before the value getters, since SQLite leaves a column's type undefined once a
            // getter has converted it.
            row.valueType = sqlite3_column_type(select_, 1);
            row.integer = sqlite3_column_int64(select_, 1);
            row.real = sqlite3_column_double(select_, 1);
            if (row.valueType == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
                // The byte count is asked for after the text, so it is the UTF-8 length. assign
                // reuses the string's capacity, which ReadString depends on.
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

bool PreferencesStore::FirstWarningFor(std::string_view key) {
    // insert tells whether the key was new, so this tests and records in one step: a bad value
    // read every frame warns once.
    return warnedKeys_.insert(std::string(key)).second;
}

// A value of another kind is outside input (a damaged or hand-edited store): it reads as missing, so
// the caller's default applies, but never silently.
bool PreferencesStore::ReadAs(std::string_view key, Kind kind, Row& row) {
    if (!ReadRow(key, row)) return false;
    // Compares the storage class with the row's own kind, not the requested one, so the warning
    // can tell the cases apart. Kind 3 with TEXT, read as an int, is reported as a string; kind 3
    // with an INTEGER is a damaged value. A float may be held as an INTEGER.
    bool intact = row.kind == int(Kind::Int) ? row.valueType == SQLITE_INTEGER
                  : row.kind == int(Kind::Float)
                      ? row.valueType == SQLITE_FLOAT || row.valueType == SQLITE_INTEGER
                  : row.kind == int(Kind::String) ? row.valueType == SQLITE_TEXT
                                                  : false;
    if (row.kind == int(kind) && intact) return true;
    if (FirstWarningFor(key))
        Log::Warning("The saved value '{0}' holds {1}, not {2}; it reads as the default", key,
                     intact ? KindName(row.kind) : "a damaged value", KindName(int(kind)));
    return false;
}

std::optional<int> PreferencesStore::FindInt(const std::string& key) {
    Row row;
    if (!ReadAs(key, Kind::Int, row)) return std::nullopt;
    // The column holds 64 bits: with a 32-bit int, a stored 3000000000 reads as 2147483647 instead
    // of wrapping to -1294967296. The clamped value is returned on each read, the warning given
    // once.
    if (row.integer >= INT_MIN && row.integer <= INT_MAX) return int(row.integer);
    int clamped = row.integer < INT_MIN ? INT_MIN : INT_MAX;
    if (FirstWarningFor(key))
        Log::Warning("The saved value '{0}' = {1} is outside the int range; it reads as {2}", key,
                     row.integer, clamped);
    return clamped;
}

std::optional<float> PreferencesStore::FindFloat(const std::string& key) {
    Row row;
    if (!ReadAs(key, Kind::Float, row)) return std::nullopt;
    double value = row.valueType == SQLITE_FLOAT ? row.real : double(row.integer);
    // Converting a double beyond the float range is undefined in C++, so it is tested first: 1e39
    // reads as FLT_MAX, and an infinity is clamped the same way.
    if (std::fabs(value) <= double(FLT_MAX)) return float(value);
    float clamped = value < 0 ? -FLT_MAX : FLT_MAX;
    if (FirstWarningFor(key))
        Log::Warning("The saved value '{0}' = {1} is outside the float range; it reads as {2}", key, value,
                     clamped);
    return clamped;
}

std::optional<std::string> PreferencesStore::FindString(const std::string& key) {
    Row row;
    if (!ReadAs(key, Kind::String, row)) return std::nullopt;
    // A member of a local is not moved by a plain return, so the move saves copying the string.
    return std::move(row.text);
}

bool PreferencesStore::ReadString(std::string_view key, std::string& value) {
    Row row;
    // Lends the caller's buffer to the row, where ReadRow fills it, and the later swap hands it
    // back. Repeated reads of a value of similar length then need no new memory for it.
    row.text.swap(value);
    row.text.clear();
    const bool found = ReadAs(key, Kind::String, row);
    value.swap(row.text);
    // ReadRow may have filled the buffer with text that ReadAs then refused, for instance TEXT
    // stored under the kind of an int.
    if (!found) value.clear();
    return found;
}

// Bypasses ReadAs, so a damaged value still counts as present and no warning is given.
bool PreferencesStore::HasKey(const std::string& key) {
    Row row;
    return ReadRow(key, row);
}

void PreferencesStore::DeleteKey(const std::string& key) {
    if (!warnedKeys_.empty()) warnedKeys_.erase(key);
    if (batchFailed_) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureOpen()) return;
        sqlite3_reset(delete_);
        sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        int code = sqlite3_step(delete_);
        sqlite3_reset(delete_);
        sqlite3_clear_bindings(delete_);
        // SQLite also answers SQLITE_DONE when no row matched; the change count keeps the deletion
        // of a missing key out of commits_.
        if (code == SQLITE_DONE && sqlite3_changes(db_) > 0 && sqlite3_get_autocommit(db_)) ++commits_;
        if (code == SQLITE_DONE) return;
        if (!Recover(code, "delete", key)) {
            batchFailed_ = batchOpen_;
            return;
        }
    }
}

void PreferencesStore::DeleteAll() {
    warnedKeys_.clear();
    if (batchFailed_ || !EnsureOpen()) return;
    int code = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (code == SQLITE_DONE && sqlite3_changes(db_) > 0 && sqlite3_get_autocommit(db_)) ++commits_;
    if (code != SQLITE_DONE && Recover(code, "delete", "every key")) EnsureOpen();  // a fresh store is empty
}

void PreferencesStore::Save() {
    if (!EnsureOpen() || inMemory_) return;
    // SQLite refuses a checkpoint on a connection that is inside a write transaction.
    if (batchDepth_ > 0) return;  // the batch's commit comes first
    // PASSIVE copies what it can without waiting for other connections. The result is not needed,
    // because whatever stays in the log is already committed.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PreferencesStore::BeginBatch() {
    // The depth rises before anything can fail, so the matching EndBatch stays balanced even when
    // the store cannot open. An inner batch only counts.
    if (batchDepth_++ > 0 || !EnsureOpen()) return;
    // The total runs for the connection's whole life, so EndBatch compares: 40 here and 40 at the
    // end means no row changed, and the commit is not counted.
    changesAtBatch_ = sqlite3_total_changes(db_);
    // IMMEDIATE takes the write lock now (within the busy timeout), so the commit cannot find it taken.
    batchOpen_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!batchOpen_)
        Log::Error(
            "The preferences store could not start a batch of writes ({0}); they are committed one by one",
            sqlite3_errmsg(db_));
}

bool PreferencesStore::EndBatch() {
    if (batchDepth_ == 0) return true;
    // An inner end commits nothing and reports only whether a write has failed so far; the
    // outermost end gives the final answer.
    if (--batchDepth_ > 0) return !batchFailed_;
    // Read and cleared together, so a failure does not carry over into the next batch.
    const bool failed = std::exchange(batchFailed_, false);
    batchOpen_ = false;
    if (failed) {
        // A failure may already have rolled the transaction back; the writes after it were not made.
        if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error(
            "The preferences store dropped a batch of writes because one of them failed: none of them is "
            "saved, and what was saved before is kept");
        return false;
    }
    // No transaction is open when it could not begin, or when a damaged file was replaced meanwhile
    // (the writes after that went to the fresh store one by one).
    if (!db_ || sqlite3_get_autocommit(db_)) return true;
    const bool changed = sqlite3_total_changes(db_) > changesAtBatch_;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (changed) ++commits_;
        return true;
    }
    Log::Error(
        "The preferences store could not commit a batch of writes: {0}{1}; none of them is saved, "
        "and what was saved before is kept",
        FullDiskNote(file_.parent_path()), sqlite3_errmsg(db_));
    // A failed COMMIT can leave the transaction open, and later writes would then join it unsaved.
    // SQLite may also have rolled back by itself, hence the test. The message is logged first
    // because a further statement would replace the error text.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace Engine
