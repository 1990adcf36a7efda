/*
 * Lets telemetry tests see what the game asks of its analytics, attribution and app-services
 * clients without contacting a service. Each recorder refers to a call log owned by the test, so
 * calls to different clients can be checked against one ordered list. Each also carries an
 * Override scope built on itself that lasts as long as the recorder. The app-services recorder
 * additionally holds back the check's continuation and serves configuration values that the test
 * puts in.
 */
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AppServicesClient.h"
#include "engine/platform/AttributionClient.h"

namespace AqTest {

/// Stand-ins for the outside services that write down every call, in order, in one shared log.
struct ServiceCalls {
    // An entry is the method name, followed by a space and the argument where one is kept, as in
    // "FetchAsync 0"; switches are written as 1 or 0. Tests compare these texts literally, so a
    // change of format breaks them.
    std::vector<std::string> calls;
};

struct RecordingAnalytics final : Engine::IAnalyticsClient {
    explicit RecordingAnalytics(ServiceCalls& log) : log(log) {}
    struct Event {
        std::string name;
        Engine::AnalyticsProperties properties;
    };
    void SetServerUrl(const std::string& url) override { log.calls.push_back("SetServerUrl " + url); }
    void SetLoggingEnabled(bool on) override {
        log.calls.push_back(std::string("SetLoggingEnabled ") + (on ? "1" : "0"));
    }
    void SetTrackSessionEvents(bool on) override {
        log.calls.push_back(std::string("SetTrackSessionEvents ") + (on ? "1" : "0"));
    }
    void Initialize(const std::string& key) override { log.calls.push_back("Initialize " + key); }
    void LogEvent(const std::string& name, const Engine::AnalyticsProperties& properties) override {
        log.calls.push_back("LogEvent " + name);
        // The log line carries only the name, so the properties are copied here for tests that
        // look at them.
        events.push_back({name, properties});
    }
    ServiceCalls& log;
    std::vector<Event> events;
    // Declared last, so it is built after the members above and destroyed before them: the
    // override ends while the log reference and the events still exist.
    Override scope{*this};
};

struct RecordingAttribution final : Engine::IAttributionClient {
    explicit RecordingAttribution(ServiceCalls& log) : log(log) {}
    void TrackEvent(const Engine::AttributionEvent& event) override {
        log.calls.push_back("TrackEvent " + event.token());
    }
    ServiceCalls& log;
    Override scope{*this};
};

/// The app-services client with a dependency check that the test answers by hand (through the
/// runtime's main-thread queue, like the real client).
struct RecordingAppServices final : Engine::IAppServicesClient,
                                    Engine::IAppServicesApp,
                                    Engine::ICrashReporting,
                                    Engine::IRemoteConfig {
    explicit RecordingAppServices(ServiceCalls& log) : log(log) {}
    void CheckAndFixDependenciesAsync(std::function<void(Engine::DependencyStatus)> next) override {
        log.calls.push_back("CheckAndFixDependenciesAsync");
        // Kept, not called: the check stays pending until a test runs the continuation, and a
        // second check would add a second entry.
        continuations.push_back(std::move(next));
    }
    // One object plays the app, the crash reporting and the configuration, so calls through these
    // accessors end up in the same log.
    IAppServicesApp& DefaultApp() override { return *this; }
    ICrashReporting& Crashes() override { return *this; }
    IRemoteConfig& DefaultRemoteConfig() override { return *this; }
    void SetLogLevel(Engine::AppServicesLogLevel level) override {
        log.calls.push_back("SetLogLevel " + std::to_string(int(level)));
    }
    void SetReportUncaughtExceptionsAsFatal(bool on) override {
        log.calls.push_back(std::string("SetReportUncaughtExceptionsAsFatal ") + (on ? "1" : "0"));
    }
    void FetchAsync(std::chrono::seconds age) override {
        log.calls.push_back("FetchAsync " + std::to_string(age.count()));
    }
    void SetDefaultsAsync(std::map<std::string, std::string> d) override {
        std::string text = "SetDefaultsAsync";
        // A map iterates in key order, so the text does not depend on how the caller filled it:
        // keys b and a are written " a=1 b=2". The map is moved away only after this loop.
        for (auto& [k, v] : d) text += " " + k + "=" + v;
        log.calls.push_back(text);
        defaults = std::move(d);
    }
    void ActivateAsync() override { log.calls.push_back("ActivateAsync"); }
    // A remote value wins over a default, and a key found in neither gives an empty string.
    // Fetching and activating make no difference here, so holding the remote value back until it
    // is ready is up to the caller.
    std::string GetString(const std::string& key) const override {
        if (auto it = remote.find(key); it != remote.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return "";
    }
    ServiceCalls& log;
    std::vector<std::function<void(Engine::DependencyStatus)>> continuations;
    std::map<std::string, std::string> defaults, remote;
    Override scope{*this};
};

}  // namespace AqTest
