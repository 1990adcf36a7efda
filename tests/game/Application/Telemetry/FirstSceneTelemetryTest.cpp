/*
 * Checks what the telemetry of a first scene leaves behind once the run is over: lines in a
 * journal file, or batches delivered to a loopback server set in the service settings. Both tests
 * load the scene, end the run so that pending events are dealt with, and only then look at the
 * journal, the queue count or the received events.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "Application/Telemetry/AnalyticsManager.h"
#include "TelemetryTestSupport.h"
#include "engine/platform/EventUploader.h"
#include "engine/platform/TelemetryServices.h"
#include "engine/platform/UtcClock.h"
#include "game/Application/Data/FoundationFixture.h"
#include "support/LoopbackServer.h"

namespace {

using Application::Telemetry::AnalyticsManager;

class FirstSceneTelemetryTest : public AqTest::FoundationTest {
protected:
    std::filesystem::path Journal() const { return saveDir_ / Engine::JournalTransport::FileName; }
    /// Ends the run: the uploader gets its close grace, then the queue is read back.
    size_t EndRunAndCountQueued() {
        // The runtime has to be gone before the queue file is opened here, so the count is what
        // the run left on disk. Afterwards runtime_ is empty, so callers look only at files and
        // their own data.
        runtime_.reset();
        Engine::TelemetryQueue queue(saveDir_ / Engine::TelemetryQueue::FileName);
        return queue.Count();
    }
};

TEST_F(FirstSceneTelemetryTest, TwoEventsInOneTickShareTimestampAndTransactionIdButNotTheirIds) {
    LoadFirstScene();
    {
        // Pins the clock for both calls, so equal timestamps do not depend on how fast the test
        // runs.
        Engine::UtcClock::Override sameSecond(1700000000);
        AnalyticsManager::Instance()->TalentUpgrade("Strength", 1, 0);
        AnalyticsManager::Instance()->TalentUpgrade("Strength", 2, 1);
    }
    EndRunAndCountQueued();
    auto lines = AqTest::ReadJsonLines(Journal());
    // Loading the scene writes the first two lines, so the two upgrades are at index 2 and 3.
    ASSERT_EQ(lines.size(), 4u);
    const Engine::Json& a = lines[2]["properties"];
    const Engine::Json& b = lines[3]["properties"];
    EXPECT_EQ(a["timestamp"], b["timestamp"]);
    EXPECT_EQ(a["transaction_id"], b["transaction_id"]);
    // 1700000000 s times 10000000 ticks, plus the 621355968000000000 ticks from year 1 to 1970.
    EXPECT_EQ(a["transaction_id"], "638355968000000000");
    EXPECT_TRUE(a["reference_subtype"].is_null());
    EXPECT_NE(lines[2]["id"], lines[3]["id"]);
}

TEST_F(FirstSceneTelemetryTest, WithAServerTheFirstScenesEventsArriveThereAndNothingStaysQueued) {
    std::mutex mutex;
    std::vector<Engine::Json> received;
    std::string apiKeyHeader;
    AqTest::LoopbackServer server([&](const AqTest::LoopbackServer::Request& request) {
        Engine::Json batch = Engine::Json::parse(request.body);
        Engine::Json accepted = Engine::Json::array();
        // The handler may run on another thread than the test, which takes the same lock before
        // reading.
        std::lock_guard lock(mutex);
        apiKeyHeader = request.header("X-Api-Key");
        for (auto& event : batch["batch"]) {
            received.push_back(event);
            // Echoing each id accepts the whole batch, which the queue count of 0 at the end
            // relies on.
            accepted.push_back(event["id"]);
        }
        return AqTest::LoopbackServer::Response{200, Engine::Json{{"accepted", accepted}}.dump()};
    });
    auto& services = *rt().Get<Engine::TelemetryServices>();
    Engine::ServiceSettings settings = services.settings();
    settings.serverUrl = server.Url("/events");
    // Done before the scene loads, so its events already go to the server and no journal file
    // appears.
    services.Configure(settings, services.options());
    LoadFirstScene();
    Frames(5);
    EXPECT_EQ(EndRunAndCountQueued(), 0u);
    EXPECT_FALSE(std::filesystem::exists(Journal()));
    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0]["token"], "gs7k2q");
    EXPECT_EQ(received[1]["name"], "app_open");
    EXPECT_EQ(received[1]["properties"]["app_id"], "VZ");
    EXPECT_EQ(apiKeyHeader, settings.apiKey);
}

}  // namespace
