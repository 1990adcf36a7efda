#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/TelemetryQueue.h"

namespace Engine {

/// Where a batch of queued events goes: the analytics server or the local journal.
class EventTransport {
public:
    struct Result {
        enum class Kind {
            Delivered,  ///< `delivered` holds the ids the destination acknowledged
            Retry,      ///< nothing taken (network down, server error): try again later
            Refused,    ///< the destination refused the batch for good: drop it
        } kind = Kind::Retry;
        std::vector<std::string> delivered;
        std::string reason;
    };
    virtual ~EventTransport() = default;
    virtual Result Send(const std::vector<TelemetryQueue::Item>& batch, const HttpClient::Cancel& cancel) = 0;
    /// Names the destination in log lines.
    virtual std::string Describe() const = 0;
};

/// POSTs {"batch": [event, ...]} as JSON with the key in an X-Api-Key header. A 2xx answer must list
/// the ids it took ({"accepted": [id, ...]}); only those leave the queue. Network errors, 5xx, 408 and
/// 429 are retried; any other 4xx refuses the batch.
class HttpTransport final : public EventTransport {
public:
    HttpTransport(std::string url, std::string apiKey, std::chrono::milliseconds timeout);
    Result Send(const std::vector<TelemetryQueue::Item>& batch, const HttpClient::Cancel& cancel) override;
    std::string Describe() const override { return url_; }

private:
    std::string url_;
    std::vector<std::string> headers_;
    std::chrono::milliseconds timeout_;
    HttpClient http_;
};

/// Appends each event as one JSON line to analytics.jsonl in the save folder. Before a line would take
/// the file past `maxBytes`, the file is rotated: analytics.1.jsonl is the previous one, and so on up
/// to `keep` old files.
class JournalTransport final : public EventTransport {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    JournalTransport(std::filesystem::path folder, uintmax_t maxBytes, int keep);
    Result Send(const std::vector<TelemetryQueue::Item>& batch, const HttpClient::Cancel& cancel) override;
    std::string Describe() const override { return (folder_ / FileName).string(); }
    /// analytics.jsonl, or analytics.<n>.jsonl for the n-th older file.
    static std::filesystem::path PathOf(const std::filesystem::path& folder, int generation);

private:
    void Rotate();
    std::filesystem::path folder_;
    uintmax_t maxBytes_;
    int keep_;
};

struct UploaderOptions {
    size_t batchSize = 50;                       ///< events per request
    std::chrono::milliseconds firstRetry{1000};  ///< the first wait after a failure; doubles each time
    std::chrono::milliseconds maxRetry{60000};   ///< the longest wait between attempts
    std::chrono::milliseconds closeGrace{1500};  ///< time left at close to send what is queued
    bool logging = false;                        ///< a debug line per delivered batch
};

/// The background thread that empties the queue into a transport, oldest first, one batch at a time,
/// so batches arrive in order. A failure waits with back-off; an event leaves the queue only once the
/// destination acknowledged it. The main thread never waits on it, except for the grace at Close.
class EventUploader {
public:
    EventUploader(TelemetryQueue& queue, std::unique_ptr<EventTransport> transport, UploaderOptions options);
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    /// New events are queued.
    void Wake();
    /// Sends what is queued for up to the close grace (stopping at the first failure), then ends the
    /// thread; a request still running then is cancelled and its events stay queued.
    void Close();
    uint64_t deliveredCount() const { return delivered_.load(); }

private:
    void Run();
    bool Cancelled() const;

    TelemetryQueue& queue_;
    std::unique_ptr<EventTransport> transport_;
    UploaderOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    std::atomic<bool> closing_{false};
    std::atomic<int64_t> deadline_{0};  // steady-clock nanoseconds
    std::atomic<uint64_t> delivered_{0};
    std::thread thread_;
};

}  // namespace Engine
