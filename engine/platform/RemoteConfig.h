#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/AppServicesClient.h"

namespace Engine {

/// Remote configuration fetched from a source named by a setting: an http(s) URL or a file (relative
/// paths from the content folder), holding one JSON object of text values ({"key": "value", ...}).
/// Fetches and activations run one after another on a worker thread, in the order they were started;
/// defaults take effect at once. A fetch that fails (no source, unreachable, not such an object) is
/// logged and changes nothing, so reads keep seeing the defaults or what was active before.
class RemoteConfig final : public IRemoteConfig {
public:
    RemoteConfig(std::string source, std::filesystem::path contentRoot, std::chrono::milliseconds timeout);
    ~RemoteConfig() override;

    void FetchAsync(std::chrono::seconds maxCacheAge) override;
    void SetDefaultsAsync(std::map<std::string, std::string> defaults) override;
    void ActivateAsync() override;
    std::string GetString(const std::string& key) const override;

    /// Debug lines for every fetch and activation (the services' debug log level).
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    /// Waits until every started fetch and activation has finished; false on time-out (tests).
    bool WaitUntilIdle(std::chrono::milliseconds timeout);

private:
    void Post(std::function<void()> work);
    void Run();
    void Fetch(std::chrono::seconds maxCacheAge);
    std::optional<std::string> Download(std::string& error);

    std::string source_;
    std::filesystem::path contentRoot_;
    std::chrono::milliseconds timeout_;
    std::atomic<bool> verbose_{false};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> work_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;

    std::map<std::string, std::string> defaults_, fetched_, active_;  // under mutex_
    bool fetchedPending_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastFetch_;
};

}  // namespace Engine
