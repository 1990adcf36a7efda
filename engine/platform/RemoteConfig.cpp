/*
 * Keeps text values in three maps: defaults, the last fetched set and the active set. A fetch
 * fills the second from a URL or a file, an activation copies it over the third, and reads look in
 * the active set first, then in the defaults. Fetches and activations are closures queued by Post
 * and run one at a time by Run, on a thread started with the first of them. mutex_ guards the
 * maps, the queue and the flags; it is released while a closure runs, so closures lock it
 * themselves.
 */
#include "engine/platform/RemoteConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/ServiceSettings.h"

namespace Engine {

RemoteConfig::RemoteConfig(std::string source, std::filesystem::path contentRoot,
                           std::chrono::milliseconds timeout)
    : source_(std::move(source)), contentRoot_(std::move(contentRoot)), timeout_(timeout) {}

// Queued work is dropped, but a closure already running is waited for; a download can see
// stopping_ through the callback given to Get. The inner block releases the mutex before join,
// because the worker needs it to finish.
RemoteConfig::~RemoteConfig() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        work_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RemoteConfig::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    work_.push_back(std::move(work));
    // Started under the lock, so two callers cannot both start a thread; the new one blocks in Run
    // until Post returns.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void RemoteConfig::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        auto work = std::move(work_.front());
        work_.pop_front();
        // Set before unlocking: the queue may be empty by now, and without this flag WaitUntilIdle
        // would report idle while the work still runs.
        busy_ = true;
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

bool RemoteConfig::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return work_.empty() && !busy_; });
}

void RemoteConfig::FetchAsync(std::chrono::seconds maxCacheAge) {
    Post([this, maxCacheAge] { Fetch(maxCacheAge); });
}

void RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

void RemoteConfig::ActivateAsync() {
    Post([this] {
        std::lock_guard lock(mutex_);
        // A repeated activation with no successful fetch in between does nothing.
        if (!fetchedPending_) return;
        active_ = fetched_;
        fetchedPending_ = false;
        if (verbose_) Log::Debug("Remote configuration: {0} values active", active_.size());
    });
}

std::string RemoteConfig::GetString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return "";
}

std::optional<std::string> RemoteConfig::Download(std::string& error) {
    if (ServiceSettings::IsHttpUrl(source_)) {
        HttpClient http;
        HttpResponse response = http.Get(source_, timeout_, [this] {
            std::lock_guard lock(mutex_);
            return stopping_;
        });
        if (response.status == 200) return response.body;
        error = response.status == 0 ? response.error : "HTTP " + std::to_string(response.status);
        return std::nullopt;
    }
    std::filesystem::path path = source_;
    if (path.is_relative()) path = contentRoot_ / path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RemoteConfig::Fetch(std::chrono::seconds maxCacheAge) {
    if (source_.empty()) {
        if (verbose_) Log::Debug("Remote configuration: no source is set; the defaults stay");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Only a successful fetch sets lastFetch_, so a failed one never delays the next try. With
        // a maximum age of 300 s, a fetch 120 s after a success is skipped; with 0 none is
        // skipped.
        if (lastFetch_ && std::chrono::steady_clock::now() - *lastFetch_ < maxCacheAge) return;
    }
    std::string error;
    std::optional<std::string> text = Download(error);
    std::map<std::string, std::string> values;
    if (text) {
        // With exceptions off, a syntax error yields a discarded value, which is no object, so
        // broken text and a JSON array end in the same error.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object()) {
            error = "not a JSON object";
        } else {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it->is_string())
                    values[it.key()] = it->get<std::string>();
                else
                    Log::Warning("Remote configuration: '{0}' is not text; it is left out", it.key());
            }
        }
    }
    if (!error.empty()) {
        Log::Warning("Remote configuration: fetching from {0} failed ({1}); the values stay as they are",
                     source_, error);
        return;
    }
    if (verbose_) Log::Debug("Remote configuration: {0} values fetched from {1}", values.size(), source_);
    std::lock_guard lock(mutex_);
    // The whole set is replaced, so a key no longer in the source goes away at the next
    // activation.
    fetched_ = std::move(values);
    fetchedPending_ = true;
    lastFetch_ = std::chrono::steady_clock::now();
}

}  // namespace Engine
