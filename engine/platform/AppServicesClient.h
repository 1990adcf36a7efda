#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/ClientOverride.h"

namespace Engine {

/// The outcome of the app-services dependency check.
enum class DependencyStatus {
    Available,
    UnavailableMissing,     ///< something the services need is missing
    UnavailablePermission,  ///< something the services need may not be used
    UnavailableInvalid,     ///< the services' settings are unusable
    UnavailableOther,
};
/// The member name ("Available", "UnavailableMissing", ...).
const char* ToString(DependencyStatus status);

enum class AppServicesLogLevel { Verbose, Debug, Info, Warning, Error };

/// The app-services application object.
class IAppServicesApp {
public:
    virtual ~IAppServicesApp() = default;
    /// The services' own log lines at this level and above reach the log.
    virtual void SetLogLevel(AppServicesLogLevel level) = 0;
};

/// Crash reports, written to crashes/ in the save folder.
class ICrashReporting {
public:
    virtual ~ICrashReporting() = default;
    /// On: uncaught exceptions, exceptions that the runtime catches in game code and fatal signals
    /// each leave a report, marked fatal.
    virtual void SetReportUncaughtExceptionsAsFatal(bool enabled) = 0;
};

/// Remote configuration: defaults, fetched values and the active values that reads see. Fetch, set
/// defaults and activate start and return at once; the client completes them in the order started.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    /// Fetches unless the last successful fetch is younger than `maxCacheAge` (zero: always).
    virtual void FetchAsync(std::chrono::seconds maxCacheAge) = 0;
    virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults) = 0;
    /// Makes the last fetched values the active ones.
    virtual void ActivateAsync() = 0;
    /// The active value, else the default, else "".
    virtual std::string GetString(const std::string& key) const = 0;
};

/// The app-services client as the game sees it.
class IAppServicesClient {
public:
    virtual ~IAppServicesClient() = default;
    /// Checks in the background that the services can run; `continuation` gets the status on the main
    /// thread (a later frame).
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    virtual IAppServicesApp& DefaultApp() = 0;
    virtual ICrashReporting& Crashes() = 0;
    virtual IRemoteConfig& DefaultRemoteConfig() = 0;

    /// The running engine's client (TelemetryServices), or the newest override.
    static IAppServicesClient& Current();
    using Override = ClientOverride<IAppServicesClient>;
};

}  // namespace Engine
