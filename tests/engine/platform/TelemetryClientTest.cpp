/*
 * Runs a TelemetryClient against real files and a real local HTTP server, with the server's
 * replies scripted by each test. A delivery test logs events, calls Initialize to start delivery,
 * then polls the queue until its count is zero, which means each event was written, acknowledged
 * or dropped. The client lives in an inner scope, so it is destroyed before the journal lines or
 * the collected batches are examined. The collector's lists are filled while the server handles
 * requests and read from the test's thread, so one mutex guards them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/EventUploader.h"
#include "engine/platform/TelemetryClient.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using Engine::Json;
using Engine::TelemetryClient;
using Server = AqTest::LoopbackServer;

const std::string Key = "0123456789abcdef0123456789abcdef";

// The batch size is part of what the tests expect: 12 events queued before the start go out as 10
// and 2. The short retry delays let several failed uploads in a row finish well inside WaitFor's
// limit.
Engine::TelemetryOptions FastOptions() {
    Engine::TelemetryOptions options;
    options.uploader.batchSize = 10;
    options.uploader.firstRetry = std::chrono::milliseconds(10);
    options.uploader.maxRetry = std::chrono::milliseconds(80);
    options.uploader.closeGrace = std::chrono::milliseconds(3000);
    options.requestTimeout = std::chrono::milliseconds(2000);
    return options;
}

Engine::AnalyticsProperties Numbered(int i) {
    Engine::AnalyticsProperties p;
    p.Set("n", int32_t(i));
    return p;
}

// A missing file gives an empty vector, since the first getline fails. No line is skipped, so one
// that was cut short reaches the parser instead of passing unnoticed.
std::vector<Json> Lines(const fs::path& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

// The condition is tried before the clock is looked at, so one that already holds succeeds
// whatever the limit. It runs on the caller's thread with no lock held, so it must do its own
// locking for shared data.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// A collecting endpoint: it records every batch it is sent and answers through `answer` (by default
/// it accepts the whole batch).
struct Collector {
    struct Batch {
        std::vector<std::string> ids;
        std::vector<Json> events;
    };
    // Guards `batches` and `apiKeys`, but not `answer`.
    std::mutex mutex;
    std::vector<Batch> batches;
    std::vector<std::string> apiKeys;
    // `request` counts from zero in order of arrival. Set this before the server is started,
    // because Handle reads it without the lock.
    std::function<Server::Response(int request, const Batch&)> answer;

    // A batch is recorded before it is answered, so batches that are then refused, failed or timed
    // out are in the lists too.
    Server::Response Handle(const Server::Request& request) {
        Batch batch;
        const Json body = Json::parse(request.body);
        for (auto& event : body["batch"]) {
            batch.ids.push_back(event["id"]);
            batch.events.push_back(event);
        }
        int index;
        {
            std::lock_guard lock(mutex);
            // Taken under the same lock as the push_back, so the index is the batch's position in
            // `batches` even if two requests overlap.
            index = int(batches.size());
            batches.push_back(batch);
            apiKeys.push_back(request.header("X-Api-Key"));
        }
        // Called after the lock is released: an answer may sleep or block, and AllIds would have
        // to wait for it if the mutex were still held.
        if (answer) return answer(index, batch);
        return Accept(batch.ids);
    }
    // Only the ids listed under "accepted" count as acknowledged; a 200 without that list leaves
    // the events queued, as the outage test shows.
    static Server::Response Accept(const std::vector<std::string>& ids) {
        return {200, Json{{"accepted", ids}}.dump()};
    }
    // Ids in order of arrival, with repeats kept, so that a test can count events that were sent
    // again.
    std::vector<std::string> AllIds() {
        std::lock_guard lock(mutex);
        std::vector<std::string> ids;
        for (auto& b : batches) ids.insert(ids.end(), b.ids.begin(), b.ids.end());
        return ids;
    }
};

class TelemetryClientTest : public ::testing::Test {
protected:
    fs::path dir = AqTest::MakeTempDir("telemetry");
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TelemetryClientTest, EventsLoggedBeforeInitialiseReachTheJournalAfterItOneTypedLineEach) {
    const fs::path journal = dir / Engine::JournalTransport::FileName;
    std::string firstId;
    {
        TelemetryClient client(dir, FastOptions());
        Engine::AnalyticsProperties p;
        p.Set("text", std::string("VZ"));
        p.Set("int32", int32_t(-7));
        // Odd and far above 2^53, where neighbouring doubles are 128 apart here, so a detour
        // through a double would change the last digits and fail the text comparison below.
        p.Set("int64", int64_t(638355968000000001));
        // Must come out as 0.1; widened to a double first it would print as 0.10000000149011612.
        p.Set("float", 0.1f);
        p.Set("null", std::monostate{});
        // Has to be read before LogEvent, which uses this id up.
        firstId = client.PeekNextId();
        client.LogEvent("app_open", p);
        client.LogEvent("app_open", p);
        EXPECT_EQ(client.queue().Count(), 2u);
        EXPECT_FALSE(fs::exists(journal));  // kept until the client is initialised
        client.SetServerUrl("");
        client.Initialize(Key);
        ASSERT_TRUE(WaitFor([&] { return client.queue().Count() == 0; }));
    }
    auto lines = Lines(journal);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["id"], firstId);
    EXPECT_NE(lines[0]["id"], lines[1]["id"]);  // the same event twice is still two events
    EXPECT_EQ(lines[0]["session_id"], lines[1]["session_id"]);
    // Comparing the text rather than the values also pins the number formats and the order in
    // which the properties were set.
    EXPECT_EQ(lines[0]["properties"].dump(),
              R"({"text":"VZ","int32":-7,"int64":638355968000000001,"float":0.1,"null":null})");
}

TEST_F(TelemetryClientTest, TheJournalIsRotatedBeforeItPassesItsSizeLimit) {
    Engine::TelemetryOptions options = FastOptions();
    options.journalMaxBytes = 1000;
    options.journalKeep = 2;
    {
        TelemetryClient client(dir, options);
        client.Initialize(Key);
        for (int i = 0; i < 40; ++i) client.LogEvent("tick", Numbered(i));
        ASSERT_TRUE(WaitFor([&] { return client.queue().Count() == 0; }));
    }
    std::vector<int> kept;
    // Generation 2 is the oldest file and 0 the current one, so reading them this way puts the
    // numbers in logging order. If 24 lines survive, they must be 16 to 39.
    for (int generation : {2, 1, 0}) {
        const fs::path file = Engine::JournalTransport::PathOf(dir, generation);
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_LE(fs::file_size(file), 1000u);
        for (auto& line : Lines(file)) kept.push_back(line["properties"]["n"]);
    }
    // journalKeep counts the older files only: with 2, there are at most three files including the
    // current one.
    EXPECT_FALSE(fs::exists(Engine::JournalTransport::PathOf(dir, 3)));
    ASSERT_FALSE(kept.empty());
    // The newest events, in order, without a gap.
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], 40 - int(kept.size()) + int(i));
}

TEST_F(TelemetryClientTest, ABadKeyIsRefusedShowingOnlyItsLastFourCharactersAndEventsStayQueued) {
    // A key has to be 32 lower-case hexadecimal digits. The first three break that in one way
    // each: capitals, 31 characters, and a 'g'.
    const std::string keys[] = {"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde",
                                "0123456789abcdeg0123456789abcdef", ""};
    int run = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // The queue is stored in this folder, so sharing one between runs would let the event left
        // by the previous key add to the count.
        fs::path save = dir / std::to_string(run++);
        Engine::Log::Capture capture;
        TelemetryClient client(save, FastOptions());
        client.SetLoggingEnabled(true);
        client.LogEvent("app_open", {});
        client.Initialize(key);
        EXPECT_FALSE(client.initialized());
        EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "API key"), 1u);
        // With fewer than four characters, size() - 4 would wrap round to a huge unsigned number.
        if (key.size() >= 4) {
            EXPECT_TRUE(capture.Contains("…" + key.substr(key.size() - 4)));
            for (const auto& record : capture.Records())
                EXPECT_EQ(record.text.find(key.substr(0, key.size() - 4)), std::string::npos);
        }
        EXPECT_EQ(client.queue().Count(), 1u);
    }
    // A good key is not shown either, in any line.
    Engine::Log::Capture capture;  // sees debug lines too
    {
        TelemetryClient client(dir / "good", FastOptions());
        client.SetLoggingEnabled(true);
        client.Initialize(Key);
        client.LogEvent("app_open", {});
    }
    EXPECT_TRUE(capture.Contains("…cdef"));
    for (const auto& record : capture.Records())
        EXPECT_EQ(record.text.find(Key.substr(0, 28)), std::string::npos);
}

TEST_F(TelemetryClientTest, BatchesArriveInOrderAndOnlyAcknowledgedEventsLeaveTheQueue) {
    Collector collector;
    // The first answer leaves its last three events unacknowledged: they must come again.
    collector.answer = [](int request, const Collector::Batch& batch) {
        std::vector<std::string> ids = batch.ids;
        // Of events 0 to 9 only 0 to 6 are acknowledged, so the next batch starts at 7 and runs to
        // 16, and the last holds 17 to 24.
        if (request == 0) ids.resize(ids.size() - 3);
        return Collector::Accept(ids);
    };
    Server server([&](const Server::Request& r) { return collector.Handle(r); });
    std::vector<std::string> logged;
    {
        TelemetryClient client(dir, FastOptions());
        for (int i = 0; i < 25; ++i) {
            logged.push_back(client.PeekNextId());
            client.LogEvent("tick", Numbered(i));
        }
        client.SetServerUrl(server.Url("/events"));
        client.Initialize(Key);
        ASSERT_TRUE(WaitFor([&] { return client.queue().Count() == 0; }));
    }
    // The server is still running here, so the lock is needed even though the client is gone.
    std::lock_guard lock(collector.mutex);
    ASSERT_GE(collector.batches.size(), 3u);
    EXPECT_EQ(collector.batches[0].ids, std::vector<std::string>(logged.begin(), logged.begin() + 10));
    // The unacknowledged three open the next batch: first arrivals keep the order they were logged in.
    EXPECT_EQ(collector.batches[1].ids[0], logged[7]);
    std::vector<std::string> firstArrivals;
    // insert reports true only the first time an id is seen, which filters out the repeats and
    // keeps the order.
    std::set<std::string> seen;
    for (auto& batch : collector.batches)
        for (auto& id : batch.ids)
            if (seen.insert(id).second) firstArrivals.push_back(id);
    EXPECT_EQ(firstArrivals, logged);
    for (auto& key : collector.apiKeys) EXPECT_EQ(key, Key);
}

TEST_F(TelemetryClientTest, AnOutageThenARecoveryDeliversEveryEventOnce) {
    Collector collector;
    // Server errors, a time-out, too many requests and an answer without acknowledgements, then health.
    collector.answer = [](int request, const Collector::Batch& batch) -> Server::Response {
        switch (request) {
            case 0:
                return {503, "{}"};
            case 1:
                std::this_thread::sleep_for(std::chrono::milliseconds(700));  // past the client's time-out
                return {200, "{}"};
            case 2:
                return {429, "{}"};
            case 3:
                return {200, R"({"ok":true})"};
            default:
                return Collector::Accept(batch.ids);
        }
    };
    Server server([&](const Server::Request& r) { return collector.Handle(r); });
    Engine::TelemetryOptions options = FastOptions();
    options.requestTimeout = std::chrono::milliseconds(300);
    std::vector<std::string> logged;
    Engine::Log::Capture capture;
    {
        TelemetryClient client(dir, options);
        client.SetServerUrl(server.Url("/events"));
        client.Initialize(Key);
        // Logged after Initialize, so the first batches may hold fewer than ten events; the checks
        // below therefore compare ids and not batch sizes.
        for (int i = 0; i < 30; ++i) {
            logged.push_back(client.PeekNextId());
            client.LogEvent("tick", Numbered(i));
        }
        ASSERT_TRUE(WaitFor([&] { return client.queue().Count() == 0; }));
    }
    std::vector<std::string> delivered;
    {
        std::lock_guard lock(collector.mutex);
        // Batches 0 to 3 got the four failing answers, so deliveries are counted from batch 4 on.
        for (size_t b = 4; b < collector.batches.size(); ++b)
            delivered.insert(delivered.end(), collector.batches[b].ids.begin(),
                             collector.batches[b].ids.end());
    }
    EXPECT_EQ(delivered, logged);
    EXPECT_EQ(capture.Count(Engine::Log::Level::Warning, "cannot deliver"), 1u);  // once per outage
    EXPECT_TRUE(capture.Contains("takes events again"));
}

TEST_F(TelemetryClientTest, ARefusedBatchIsDroppedWithAWarning) {
    Collector collector;
    collector.answer = [](int request, const Collector::Batch& batch) -> Server::Response {
        if (request == 0) return {400, R"({"error":"bad batch"})"};
        return Collector::Accept(batch.ids);
    };
    Server server([&](const Server::Request& r) { return collector.Handle(r); });
    Engine::Log::Capture capture;
    {
        TelemetryClient client(dir, FastOptions());
        // Queued before the client starts, so the first batch is a full ten and the second holds
        // the other two.
        for (int i = 0; i < 12; ++i) client.LogEvent("tick", Numbered(i));
        client.SetServerUrl(server.Url("/events"));
        client.Initialize(Key);
        // The count reaches zero although ten events were never acknowledged: a 400 takes them off
        // the queue, where a 503 or 429 keeps them for another try.
        ASSERT_TRUE(WaitFor([&] { return client.queue().Count() == 0; }));
    }
    std::lock_guard lock(collector.mutex);
    ASSERT_EQ(collector.batches.size(), 2u);
    EXPECT_EQ(collector.batches[0].ids.size(), 10u);
    EXPECT_EQ(collector.batches[1].ids.size(), 2u);  // the refused ten are not sent again
    EXPECT_EQ(capture.Count(Engine::Log::Level::Warning, "refused 10 events (HTTP 400)"), 1u);
}

// A client in a child process is killed (SIGKILL) while its first upload is held open by the server;
// the next run sends everything, and the events the dead run had sent come again with the same ids.
TEST_F(TelemetryClientTest, AKillDuringAnUploadLosesNothingAndRepeatsKeepTheirIds) {
    constexpr int Count = 25;
    std::mutex mutex;
    std::condition_variable changed;
    // Both flags are guarded by `mutex` and signalled through `changed`.
    bool firstArrived = false, release = false;
    Collector collector;
    collector.answer = [&](int request, const Collector::Batch& batch) {
        if (request == 0) {
            std::unique_lock lock(mutex);
            firstArrived = true;
            changed.notify_all();
            // The predicate covers a release that came before the wait as well as spurious
            // wake-ups, and the limit keeps the handler from blocking for good if the test never
            // releases it.
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        }
        return Collector::Accept(batch.ids);
    };
    // Forked before the server's thread exists: a fork while another thread holds an allocator lock
    // leaves the child stuck in its first malloc (the sanitizer's allocator has no fork handlers). The
    // child learns the server's address through a pipe.
    int addressPipe[2];
    ASSERT_EQ(pipe(addressPipe), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child holds its own copy of the write end; while that is open, the read loop below
        // would never see the end of the pipe.
        close(addressPipe[1]);
        std::string url;
        char c;
        while (read(addressPipe[0], &c, 1) == 1) url += c;
        TelemetryClient client(dir, FastOptions());
        for (int i = 0; i < Count; ++i) client.LogEvent("tick", Numbered(i));
        client.SetServerUrl(url);
        client.Initialize(Key);
        // Up to 30 seconds, longer than the parent's 10-second wait, so the child is still alive
        // when the kill comes.
        for (int i = 0; i < 3000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Leaves without running destructors or returning into the test runner, which would
        // otherwise go on with the remaining tests in the child as well.
        _exit(3);  // not killed in time
    }
    close(addressPipe[0]);
    Server server([&](const Server::Request& r) { return collector.Handle(r); });
    const std::string url = server.Url("/events");
    ASSERT_EQ(write(addressPipe[1], url.data(), url.size()), ssize_t(url.size()));
    // Closes the last write end, which ends the child's read loop and lets it start its client.
    close(addressPipe[1]);
    {
        std::unique_lock lock(mutex);
        // The result is kept and asserted only after the clean-up: an early return here would
        // leave the child running and the server's handler blocked.
        const bool arrived = changed.wait_for(lock, std::chrono::seconds(10), [&] { return firstArrived; });
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child before `release` is set ensures that the held answer cannot reach a
        // living client and acknowledge the batch.
        waitpid(child, &status, 0);
        release = true;
        changed.notify_all();
        ASSERT_TRUE(arrived) << "the child's first batch never came";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    const std::vector<std::string> sentBeforeKill = collector.AllIds();
    // One batch exactly, since the client sends no second one while the first is unanswered.
    ASSERT_EQ(sentBeforeKill.size(), 10u);
    {
        TelemetryClient client(dir, FastOptions());
        EXPECT_EQ(client.queue().Count(), size_t(Count));  // nothing was acknowledged to the dead run
        client.SetServerUrl(url);
        client.Initialize(Key);
        ASSERT_TRUE(WaitFor([&] { return client.queue().Count() == 0; }));
    }
    const std::vector<std::string> all = collector.AllIds();
    std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), size_t(Count));
    // 25 events from the second run plus the 10 that the dead run had sent make 35.
    ASSERT_EQ(all.size(), size_t(Count) + sentBeforeKill.size());
    // The repeats are the dead run's batch, recognisable by its ids.
    EXPECT_EQ(std::vector<std::string>(all.begin() + 10, all.begin() + 20), sentBeforeKill);
}

}  // namespace
