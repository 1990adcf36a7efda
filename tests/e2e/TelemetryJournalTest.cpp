/*
 * Runs the built game headless for ten frames in a fresh save folder, then reads back the journal
 * it leaves there and checks its two events, the session id they share and the properties of
 * app_open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/UtcClock.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The shipped settings name no server, so the game's first scene journals its events locally.
TEST(TelemetryJournal, AHeadlessRunOfTheGameJournalsAppOpenWithTheAppIdAndATickTimestamp) {
    const fs::path dir = AqTest::MakeTempDir("e2e-journal");
    // The clock is read on both sides of the whole child run, so the event's timestamp must fall
    // between the two readings and needs no tolerance.
    const int64_t before = Engine::UtcClock::NowTicks();
    const std::string command = std::string("'") + AQ_BINARY_DIR +
                                "/app/arena-quest' --headless --frames 10 --log-level error --save-dir '" +
                                dir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const int64_t after = Engine::UtcClock::NowTicks();
    std::ifstream journal(dir / "analytics.jsonl");
    std::vector<Engine::Json> events;
    for (std::string line; std::getline(journal, line);) events.push_back(Engine::Json::parse(line));
    // A wrong count ends the test here, because the checks below index both events.
    ASSERT_EQ(events.size(), 2u);  // the attribution manager's game start, then app_open
    EXPECT_EQ(events[0]["kind"], "attribution");
    EXPECT_EQ(events[0]["token"], "gs7k2q");
    EXPECT_EQ(events[1]["name"], "app_open");
    EXPECT_EQ(events[1]["session_id"], events[0]["session_id"]);
    const Engine::Json& properties = events[1]["properties"];
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties["app_id"], "VZ");
    ASSERT_TRUE(properties["timestamp"].is_number_integer());
    EXPECT_GE(properties["timestamp"].get<int64_t>(), before);
    EXPECT_LE(properties["timestamp"].get<int64_t>(), after);
    fs::remove_all(dir);
}

}  // namespace
