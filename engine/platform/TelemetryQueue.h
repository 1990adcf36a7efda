#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// The durable outbox of telemetry events (SQLite, telemetry-queue.db in the save folder): an event is
/// committed before Push returns, so a crash or a kill loses nothing that was accepted, and it leaves
/// only when Remove is told that it was delivered. Events come out oldest first. Safe to share between
/// the main thread (Push) and the uploader (Peek, Remove). A damaged file is moved aside and a fresh
/// queue starts; when even that fails (a read-only save folder) the queue lives in memory for this run, with
/// a warning.
class TelemetryQueue {
public:
    static constexpr const char* FileName = "telemetry-queue.db";

    struct Item {
        std::string id;    ///< the event's own id, sent with it, so a repeat is recognisable
        std::string body;  ///< one JSON object
    };

    explicit TelemetryQueue(std::filesystem::path file);
    ~TelemetryQueue();
    TelemetryQueue(const TelemetryQueue&) = delete;
    TelemetryQueue& operator=(const TelemetryQueue&) = delete;

    /// Commits the event; false (logged) when even the in-memory fallback refused it.
    bool Push(const std::string& id, const std::string& body);
    /// Up to `limit` of the oldest events, oldest first, into `out` (cleared first).
    void Peek(size_t limit, std::vector<Item>& out);
    /// Removes the events with these ids (absent ids are ignored), in one transaction.
    void Remove(const std::vector<std::string>& ids);
    size_t Count();
    bool isPersistent() const { return !inMemory_; }
    const std::filesystem::path& file() const { return file_; }

private:
    int Open(const std::string& where);  // an SQLite result code
    bool Prepare();
    void Close();
    void MoveAside();

    std::filesystem::path file_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* peek_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    bool inMemory_ = false;
};

}  // namespace Engine
