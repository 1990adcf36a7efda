#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AttributionClient.h"
#include "engine/platform/EventUploader.h"
#include "engine/platform/TelemetryQueue.h"

namespace Engine {

/// Tuning of the telemetry clients (tests shorten the waits).
struct TelemetryOptions {
    UploaderOptions uploader;
    std::chrono::milliseconds requestTimeout{15000};
    uintmax_t journalMaxBytes = 1u << 20;  ///< analytics.jsonl is rotated before it passes this size
    int journalKeep = 3;                   ///< rotated journals kept
};

/// The analytics and attribution client: every accepted event is committed to the durable queue
/// (TelemetryQueue) before LogEvent or TrackEvent returns, with an id of its own ("<session>-<n>"),
/// the run's session id and the Unix time in milliseconds; once initialised, the uploader delivers the
/// queue to the server, or to the local journal when the server URL is empty. Events accepted before
/// Initialize, or in an earlier run, go out first. Main thread, except for the uploader inside.
///
/// An event as queued and sent:
///     {"id": "...", "kind": "event", "name": "app_open", "session_id": "...", "time": 1700000000000,
///      "properties": {"app_id": "VZ", "timestamp": 638000000000000000}}
///     {"id": "...", "kind": "attribution", "token": "abc123", "session_id": "...", "time": ...}
class TelemetryClient final : public IAnalyticsClient, public IAttributionClient {
public:
    TelemetryClient(std::filesystem::path saveDir, TelemetryOptions options);
    ~TelemetryClient() override;

    void SetServerUrl(const std::string& url) override;
    void SetLoggingEnabled(bool enabled) override { logging_ = enabled; }
    void SetTrackSessionEvents(bool enabled) override { trackSession_ = enabled; }
    /// Refused (logged, showing only the key's last four characters) for a key that is not 32
    /// lowercase hexadecimal characters, or a server URL that is not http(s): events then stay queued.
    void Initialize(const std::string& apiKey) override;
    void LogEvent(const std::string& name, const AnalyticsProperties& properties) override;
    void TrackEvent(const AttributionEvent& event) override;

    /// Ends delivery: the uploader has the close grace to send what is queued.
    void Close();
    bool initialized() const { return uploader_ != nullptr; }
    const std::string& sessionId() const { return sessionId_; }
    /// The id the next accepted event gets.
    std::string PeekNextId() const;
    TelemetryQueue& queue() { return queue_; }
    uint64_t deliveredCount() const { return uploader_ ? uploader_->deliveredCount() : 0; }

private:
    void Accept(const std::string& id, const std::string& body, const std::string& what);
    std::string NextId();

    std::filesystem::path saveDir_;
    TelemetryOptions options_;
    TelemetryQueue queue_;
    std::string serverUrl_;
    std::string sessionId_;
    uint64_t nextEvent_ = 1;
    bool logging_ = false;
    bool trackSession_ = true;
    std::unique_ptr<EventUploader> uploader_;
};

}  // namespace Engine
