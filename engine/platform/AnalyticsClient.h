#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/ClientOverride.h"

namespace Engine {

/// A property value: null (std::monostate), text, a 32-bit or a 64-bit integer, or a 32-bit float.
using AnalyticsValue = std::variant<std::monostate, std::string, int32_t, int64_t, float>;

/// An event's properties in the order they were set, which is the order they are sent in. Setting a
/// key again replaces its value in place.
class AnalyticsProperties {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    void Set(std::string key, AnalyticsValue value);
    /// The value under `key`, or null when the key is absent.
    const AnalyticsValue* Find(std::string_view key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

/// The product-analytics service as the game sees it. Configuration calls may come after the first
/// events: an event logged before Initialize is kept and delivered once the client is initialised.
class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;

    /// The service's endpoint (http or https); empty: events go to the local journal instead.
    virtual void SetServerUrl(const std::string& url) = 0;
    /// The client's own log lines about the events it takes and sends.
    virtual void SetLoggingEnabled(bool enabled) = 0;
    /// Events carry the run's session id while this is on (the default).
    virtual void SetTrackSessionEvents(bool enabled) = 0;
    /// Starts delivery with the service's key (32 lowercase hexadecimal characters).
    virtual void Initialize(const std::string& apiKey) = 0;
    /// Takes an event; the caller never waits on the network.
    virtual void LogEvent(const std::string& name, const AnalyticsProperties& properties) = 0;

    /// The running engine's client (TelemetryServices), or the newest override.
    static IAnalyticsClient& Current();
    using Override = ClientOverride<IAnalyticsClient>;
};

}  // namespace Engine
