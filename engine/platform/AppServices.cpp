/*
 * Bundles crash reporting and remote configuration behind one client and checks in the background
 * whether they can run. The check runs on a worker thread and posts its result to the main-thread
 * queue, where the caller's continuation is run. Worker threads use this object's members, so the
 * destructor waits for them.
 */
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
    // Values outside the enum end up here as well, so the result is never null.
    return "UnavailableOther";
}

AppServices::AppServices(Setup setup)
    : setup_(std::move(setup)),
      crashes_(setup_.crashFolder),
      remoteConfig_(setup_.remoteConfigSource, setup_.contentRoot, setup_.requestTimeout) {}

AppServices::~AppServices() {
    // A continuation already posted holds no pointer to this object and may run after it is gone.
    for (auto& t : checks_)
        if (t.joinable()) t.join();
}

void AppServices::SetLogLevel(AppServicesLogLevel level) {
    logLevel_ = level;
    // Levels rise from Verbose to Error, so Verbose and Debug turn this on and Info and above turn
    // it off.
    remoteConfig_.SetVerbose(level <= AppServicesLogLevel::Debug);
}

DependencyStatus AppServices::Check() const {
    if (!setup_.settingsValid) return DependencyStatus::UnavailableInvalid;
    // A crash folder that cannot be written (a read-only save folder) costs the reports, not the
    // services: the game plays on there, so the check only warns.
    std::error_code ec;
    // The error code keeps a failure from throwing; it shows up when the probe file cannot be
    // opened.
    std::filesystem::create_directories(setup_.crashFolder, ec);
    const std::filesystem::path probe = setup_.crashFolder / ".write-check";
    bool writable = false;
    {
        std::ofstream out(probe, std::ios::trunc);
        // Flushing pushes the buffered text out now, so a failed write is noticed here. The
        // enclosing block closes the file before it is removed.
        writable = out && (out << "ok") && out.flush();
    }
    std::filesystem::remove(probe, ec);
    if (!writable)
        Log::Warning("Crash reporting: {0} cannot be written; crash reports of this run will be lost",
                     setup_.crashFolder.string());
    return DependencyStatus::Available;
}

void AppServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // A weak pointer keeps a running check from prolonging the queue's life; if the queue is gone,
    // the continuation is dropped.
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
