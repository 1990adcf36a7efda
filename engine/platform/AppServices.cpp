#include "engine/platform/AppServices.h"

#include <fstream>

#include "engine/core/Log.h"

namespace Engine {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

AppServices::AppServices(Setup setup)
    : setup_(std::move(setup)),
      crashes_(setup_.crashFolder),
      remoteConfig_(setup_.remoteConfigSource, setup_.contentRoot, setup_.requestTimeout) {}

AppServices::~AppServices() {
    for (auto& t : checks_)
        if (t.joinable()) t.join();
}

void AppServices::SetLogLevel(AppServicesLogLevel level) {
    logLevel_ = level;
    remoteConfig_.SetVerbose(level <= AppServicesLogLevel::Debug);
}

DependencyStatus AppServices::Check() const {
    if (!setup_.settingsValid) return DependencyStatus::UnavailableInvalid;
    std::error_code ec;
    std::filesystem::create_directories(setup_.crashFolder, ec);
    if (ec || !std::filesystem::is_directory(setup_.crashFolder, ec))
        return DependencyStatus::UnavailableMissing;
    const std::filesystem::path probe = setup_.crashFolder / ".write-check";
    {
        std::ofstream out(probe, std::ios::trunc);
        if (!out || !(out << "ok") || !out.flush()) return DependencyStatus::UnavailablePermission;
    }
    std::filesystem::remove(probe, ec);
    return DependencyStatus::Available;
}

void AppServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    std::weak_ptr<MainThreadQueue> mainThread = setup_.mainThread;
    checks_.emplace_back([this, mainThread, continuation = std::move(continuation)]() mutable {
        const DependencyStatus status = Check();
        if (logLevel_ <= AppServicesLogLevel::Debug)
            Log::Debug("App services: dependency check: {0}", ToString(status));
        if (auto queue = mainThread.lock())
            queue->Post([continuation = std::move(continuation), status] {
                if (continuation) continuation(status);
            });
    });
}

}  // namespace Engine
