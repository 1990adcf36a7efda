/*
 * Moves queued telemetry events to a destination on a background thread. Run peeks a batch, hands
 * it to the transport's Send, and lets the returned kind decide: acknowledged ids leave the queue,
 * a refused batch is dropped whole, and anything else waits and is tried again. One transport
 * builds a JSON request and reads the ids from the answer; the other appends lines to a journal
 * that rotates by size. Wake and Close reach the thread through the mutex, the condition variable
 * and the atomic closing flag and deadline.
 */
#include "engine/platform/EventUploader.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Log.h"

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Status 0 means no response came. Statuses below 400 also count as retryable: redirects are not
// followed, so a 302 lands here and keeps the batch queued, while a 404 gives false and the batch
// is refused.
bool Retryable(long status) {
    return status == 0 || status == 408 || status == 429 || status >= 500 || status < 400;
}

}  // namespace

// ---- HTTP ----

HttpTransport::HttpTransport(std::string url, std::string apiKey, std::chrono::milliseconds timeout)
    : url_(std::move(url)),
      // No "Expect: 100-continue" round trip before each batch's body.
      headers_{"Content-Type: application/json", "X-Api-Key: " + apiKey, "Expect:"},
      timeout_(timeout) {}

EventTransport::Result HttpTransport::Send(const std::vector<TelemetryQueue::Item>& batch,
                                           const HttpClient::Cancel& cancel) {
    // Each item body is inserted as it stands, so it must already be valid JSON; two bodies
    // {"a":1} and {"b":2} give {"batch":[{"a":1},{"b":2}]}.
    std::string body = "{\"batch\":[";
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i) body += ',';
        body += batch[i].body;
    }
    body += "]}";
    HttpResponse response = http_.Post(url_, body, headers_, timeout_, cancel);
    Result result;
    if (response.status >= 200 && response.status < 300) {
        // With exceptions turned off, malformed JSON yields a discarded value, which fails the
        // is_object test below. The result then keeps its default kind, Retry, so a 2xx answer
        // that names no ids removes nothing from the queue.
        nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
        if (!answer.is_object() || !answer.contains("accepted") || !answer["accepted"].is_array()) {
            result.reason = "HTTP " + std::to_string(response.status) + " without a list of accepted ids";
            return result;
        }
        // Acknowledged ids are matched against this batch, so an answer that names other events
        // cannot remove them from the queue.
        std::unordered_set<std::string> sent;
        for (const auto& item : batch) sent.insert(item.id);
        for (const auto& id : answer["accepted"])
            if (id.is_string() && sent.count(id.get<std::string>()))
                result.delivered.push_back(id.get<std::string>());
        result.kind = Result::Kind::Delivered;
        return result;
    }
    result.reason = response.status == 0 ? response.error : "HTTP " + std::to_string(response.status);
    result.kind = Retryable(response.status) ? Result::Kind::Retry : Result::Kind::Refused;
    return result;
}

// ---- Journal ----

JournalTransport::JournalTransport(std::filesystem::path folder, uintmax_t maxBytes, int keep)
    : folder_(std::move(folder)), maxBytes_(maxBytes), keep_(std::max(keep, 0)) {}

std::filesystem::path JournalTransport::PathOf(const std::filesystem::path& folder, int generation) {
    if (generation == 0) return folder / FileName;
    return folder / ("analytics." + std::to_string(generation) + ".jsonl");
}

// Shifts each file one generation up, oldest first, so that no rename overwrites a file still to
// be moved. With keep_ at 2, analytics.2 is removed, analytics.1 becomes analytics.2 and the
// current file becomes analytics.1. With keep_ at 0 the current file is simply deleted. The
// current file must be closed before this runs.
void JournalTransport::Rotate() {
    std::error_code ec;
    if (keep_ == 0) {
        std::filesystem::remove(PathOf(folder_, 0), ec);
        return;
    }
    std::filesystem::remove(PathOf(folder_, keep_), ec);
    for (int g = keep_ - 1; g >= 0; --g)
        if (std::filesystem::exists(PathOf(folder_, g), ec))
            std::filesystem::rename(PathOf(folder_, g), PathOf(folder_, g + 1), ec);
}

EventTransport::Result JournalTransport::Send(const std::vector<TelemetryQueue::Item>& batch,
                                              const HttpClient::Cancel&) {
    Result result;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = PathOf(folder_, 0);
    uintmax_t size = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    // On failure file_size returns the largest uintmax_t, which would wrap around in the sum
    // below; an unknown size counts as zero instead.
    if (ec) size = 0;
    std::FILE* file = nullptr;
    for (const auto& item : batch) {
        // The extra byte is the newline.
        const uintmax_t line = item.body.size() + 1;
        // A line that fills the file exactly still fits: with maxBytes_ at 100 and size at 90, a
        // 10-byte line is appended and an 11-byte one rotates first. The size > 0 test lets a line
        // longer than the limit go into an empty file, since rotating would not make room for it.
        if (size > 0 && size + line > maxBytes_) {
            if (file) std::fclose(file);
            file = nullptr;
            Rotate();
            size = 0;
        }
        // Opened on the first line and again after a rotation; append mode keeps what earlier
        // batches wrote.
        if (!file) file = std::fopen(path.c_str(), "ab");
        if (!file) break;
        if (std::fwrite(item.body.data(), 1, item.body.size(), file) != item.body.size() ||
            std::fputc('\n', file) == EOF)
            break;
        size += line;
        result.delivered.push_back(item.id);
    }
    if (file) {
        // Only lines that reached the disk count as delivered; the rest stay queued.
        if (std::fflush(file) != 0 || fdatasync(fileno(file)) != 0) result.delivered.clear();
        std::fclose(file);
    }
    if (result.delivered.empty()) {
        result.reason = "cannot write " + path.string();
        return result;
    }
    result.kind = Result::Kind::Delivered;
    return result;
}

// ---- Uploader ----

EventUploader::EventUploader(TelemetryQueue& queue, std::unique_ptr<EventTransport> transport,
                             UploaderOptions options)
    : queue_(queue), transport_(std::move(transport)), options_(options) {
    // A batch size of zero would make every peek ask for no events, so at least one is requested.
    // This has to be settled before the thread starts reading options_.
    options_.batchSize = std::max<size_t>(options_.batchSize, 1);
    thread_ = std::thread([this] { Run(); });
}

EventUploader::~EventUploader() {
    Close();
}

void EventUploader::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

// A second call finds the thread already joined and returns, so the destructor may follow an
// explicit Close.
void EventUploader::Close() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // The deadline is stored before closing_, because Cancelled reads them in the opposite
        // order without the lock: once it sees closing_ set, the deadline is valid too.
        deadline_ = Now() + std::chrono::duration_cast<std::chrono::nanoseconds>(options_.closeGrace).count();
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool EventUploader::Cancelled() const {
    return closing_.load() && Now() >= deadline_.load();
}

// Runs on the background thread until the queue is empty at close, a send fails at close, or the
// grace runs out.
void EventUploader::Run() {
    std::vector<TelemetryQueue::Item> batch;
    std::vector<std::string> ids;
    auto backoff = options_.firstRetry;
    bool failing = false;
    const HttpClient::Cancel cancel = [this] { return Cancelled(); };
    while (!Cancelled()) {
        queue_.Peek(options_.batchSize, batch);
        if (batch.empty()) {
            std::unique_lock lock(mutex_);
            if (closing_) break;
            // A Wake that came between the Peek above and this lock has left woken_ set, so the
            // wait returns at once and the new event is not overlooked.
            wake_.wait(lock, [&] { return woken_ || closing_.load(); });
            woken_ = false;
            continue;
        }
        EventTransport::Result result = transport_->Send(batch, cancel);
        using Kind = EventTransport::Result::Kind;
        if (result.kind == Kind::Delivered && !result.delivered.empty()) {
            // Events the destination left out of its answer stay queued and come up again in the
            // next peek, without a back-off.
            queue_.Remove(result.delivered);
            delivered_ += result.delivered.size();
            if (failing)
                Log::Info("Telemetry: {0} takes events again", transport_->Describe());
            else if (options_.logging)
                Log::Debug("Telemetry: {0} events delivered to {1}", result.delivered.size(),
                           transport_->Describe());
            failing = false;
            backoff = options_.firstRetry;
            continue;
        }
        if (result.kind == Kind::Refused) {
            ids.clear();
            for (const auto& item : batch) ids.push_back(item.id);
            queue_.Remove(ids);
            Log::Warning("Telemetry: {0} refused {1} events ({2}); they are dropped", transport_->Describe(),
                         batch.size(), result.reason);
            continue;
        }
        // An acknowledgement with no ids is handled as a failure; looping straight on would resend
        // the same batch without pause.
        if (result.kind == Kind::Delivered) result.reason = "the destination acknowledged none of the events";
        if (closing_) break;  // no waiting out a back-off at close: the queue keeps them for the next run
        if (!failing)
            Log::Warning("Telemetry: cannot deliver to {0} ({1}); retrying with back-off",
                         transport_->Describe(), result.reason);
        else
            Log::Debug("Telemetry: still cannot deliver to {0} ({1})", transport_->Describe(), result.reason);
        failing = true;
        std::unique_lock lock(mutex_);
        // Only closing ends this wait early; a Wake leaves woken_ set but does not shorten the
        // back-off. With the default options the waits are 1, 2, 4, 8, 16, 32 and then 60 seconds,
        // until a delivery resets them.
        wake_.wait_for(lock, backoff, [&] { return closing_.load(); });
        backoff = std::min(backoff * 2, options_.maxRetry);
    }
}

}  // namespace Engine
