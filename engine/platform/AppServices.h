#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/AppServicesClient.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/RemoteConfig.h"

namespace Engine {

/// The app-services client: the dependency check (on a worker thread; its continuation goes through
/// the runtime's main-thread queue), crash reporting (CrashReporter) and remote configuration
/// (RemoteConfig). The check fails (UnavailableInvalid) when the services' settings were unreadable; a
/// crash folder that cannot be written is only warned about.
class AppServices final : public IAppServicesClient, public IAppServicesApp {
public:
    struct Setup {
        std::shared_ptr<MainThreadQueue> mainThread;
        std::filesystem::path crashFolder;
        std::string remoteConfigSource;
        std::filesystem::path contentRoot;
        std::chrono::milliseconds requestTimeout{15000};
        bool settingsValid = true;
    };
    explicit AppServices(Setup setup);
    ~AppServices() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    IAppServicesApp& DefaultApp() override { return *this; }
    ICrashReporting& Crashes() override { return crashes_; }
    IRemoteConfig& DefaultRemoteConfig() override { return remoteConfig_; }
    void SetLogLevel(AppServicesLogLevel level) override;
    AppServicesLogLevel logLevel() const { return logLevel_; }

    CrashReporter& crashReporter() { return crashes_; }
    RemoteConfig& remoteConfig() { return remoteConfig_; }

private:
    DependencyStatus Check() const;

    Setup setup_;
    CrashReporter crashes_;
    RemoteConfig remoteConfig_;
    std::atomic<AppServicesLogLevel> logLevel_{AppServicesLogLevel::Info};
    std::vector<std::thread> checks_;
};

}  // namespace Engine
