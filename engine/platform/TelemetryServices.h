#pragma once
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/TelemetryClient.h"

namespace Engine {

class AppServices;

/// The runtime's outside-service clients, made on first use: the analytics and attribution client
/// (TelemetryClient) and the app-services client (AppServices), with the settings of
/// content/settings/services.json. Unreadable settings are logged as an error; the services then run
/// on empty settings (no server, no key: events are queued and wait for a run with good settings).
/// At start it keeps the last log lines for crash reports and logs that reports from earlier runs
/// wait; at the end it gives the uploader its close grace and switches crash reporting off.
class TelemetryServices final : public Subsystem {
public:
    explicit TelemetryServices(Runtime& runtime);
    ~TelemetryServices() override;

    /// The running engine's services; throws std::logic_error when no runtime exists.
    static TelemetryServices& Current();

    const ServiceSettings& settings() const { return settings_; }
    /// Other settings and tuning (tests); only before the first client is made.
    void Configure(const ServiceSettings& settings, const TelemetryOptions& options);
    const TelemetryOptions& options() const { return options_; }

    TelemetryClient& telemetry();
    AppServices& appServices();
    bool hasTelemetry() const { return telemetry_ != nullptr; }

private:
    Runtime& runtime_;
    ServiceSettings settings_;
    bool settingsValid_ = true;
    TelemetryOptions options_;
    std::unique_ptr<TelemetryClient> telemetry_;
    std::unique_ptr<AppServices> appServices_;
};

}  // namespace Engine
