/*
 * Exercises the startup of the app-services component in two settings: against a recording client
 * whose dependency check the test answers by hand, and against the real client with its worker,
 * configuration source and crash files. A test wakes the component first, then steps frames until
 * the check's continuation has come through the main-thread queue; before that the component is
 * not ready and gives the default colour. The last test goes on to crash reports, from the throw
 * through the written files to the notice at the next start.
 */
#include <gtest/gtest.h>

#include "Application/Telemetry/AppServicesManager.h"
#include "Application/Telemetry/CrashReportingTester.h"
#include "RecordingClients.h"
#include "TelemetryTestSupport.h"
#include "engine/core/Time.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/TelemetryServices.h"
#include "game/Application/Data/FoundationFixture.h"
#include "support/LoopbackServer.h"

namespace {

using Application::Telemetry::AppServicesManager;
using Engine::DependencyStatus;
// Expected wherever no remote value can be used. The recorded SetDefaultsAsync line further down
// spells out the same digits, so the two have to change together.
constexpr const char* DefaultColor = "5F6BB9";

class AppServicesManagerTest : public AqTest::FoundationTest {
protected:
    AppServicesManager& Wake() { return *SpawnComponent<AppServicesManager>("AppServicesManager"); }
};

class FakeAppServicesTest : public AppServicesManagerTest {
protected:
    AqTest::ServiceCalls log;
    // Declared after log because it keeps a reference to it, and in place before a test body calls
    // Wake, so the component's check lands in this recorder.
    AqTest::RecordingAppServices services{log};

    /// The check's answer, delivered as the real client does: through the main-thread queue.
    void Answer(DependencyStatus status) {
        // A fatal assertion returns from this helper only, which is enough to keep the index below
        // off an empty vector.
        ASSERT_EQ(services.continuations.size(), 1u);
        // The continuation is copied into the task, so clearing the vector later does not touch a
        // task already posted.
        rt().mainThreadQueue()->Post([next = services.continuations[0], status] { next(status); });
        // One frame is enough to run the posted task; callers check its effects as soon as this
        // returns.
        Frames(1);
    }
};

TEST_F(FakeAppServicesTest, AFailedCheckIsLoggedWithItsStatusAndTheColourStaysTheDefault) {
    for (DependencyStatus status :
         {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableInvalid}) {
        SCOPED_TRACE(Engine::ToString(status));
        Restart();
        // The recorder belongs to the fixture and outlives the restart, so its records are emptied
        // by hand. Otherwise the second status would find two continuations and Answer would stop
        // at its size check.
        log.calls.clear();
        services.continuations.clear();
        AppServicesManager& manager = Wake();
        EXPECT_EQ(manager.GetMainBattleBackgroundColor(), DefaultColor);
        Engine::Log::Capture capture;
        Answer(status);
        EXPECT_EQ(capture.Count(Engine::Log::Level::Error, Engine::ToString(status)), 1u);
        EXPECT_EQ(log.calls,
                  std::vector<std::string>{"CheckAndFixDependenciesAsync"});  // nothing else is set up
        EXPECT_FALSE(manager.IsAppServicesReady());
        EXPECT_EQ(manager.GetMainBattleBackgroundColor(), DefaultColor);
    }
}

TEST_F(FakeAppServicesTest, OnceAvailableItStartsTheConfigurationThenCrashReportingAndReadsTheRemoteValue) {
    AppServicesManager& manager = Wake();
    // Set before the component is ready, so the default read next proves that readiness is
    // checked, not that the value is absent.
    services.remote[AppServicesManager::MainMenuBattleBackgroundColorKey] = "3A4F9C";
    EXPECT_EQ(manager.GetMainBattleBackgroundColor(),
              DefaultColor);  // not ready: the remote value is not read
    // Frames alone do not finish the check: the continuation stays in the recorder until Answer
    // posts it.
    Frames(3);
    EXPECT_FALSE(manager.IsAppServicesReady());
    Answer(DependencyStatus::Available);
    // Both the order and the arguments are compared exactly. The configuration calls come before
    // the crash reporting ones, and the fetch is requested with an age of 0 seconds.
    EXPECT_EQ(log.calls, (std::vector<std::string>{
                             "CheckAndFixDependenciesAsync", "FetchAsync 0",
                             "SetDefaultsAsync config_main_battle_screen_background_color=5F6BB9",
                             "ActivateAsync", "SetReportUncaughtExceptionsAsFatal 1",
                             "SetLogLevel " + std::to_string(int(Engine::AppServicesLogLevel::Debug))}));
    EXPECT_TRUE(manager.IsAppServicesReady());
    EXPECT_EQ(manager.GetMainBattleBackgroundColor(), "3A4F9C");
}

// The real client: a worker checks, the continuation comes through the main-thread queue, and the
// remote configuration comes from the source the settings name.
TEST_F(AppServicesManagerTest, TheColourIsTheFetchedValueAfterActivationAndTheDefaultAfterAFailedFetch) {
    // Paths other than /config get status 500, which the "/broken" case relies on for its failed
    // fetch.
    AqTest::LoopbackServer server([](const AqTest::LoopbackServer::Request& request) {
        if (request.path == "/config")
            return AqTest::LoopbackServer::Response{
                200, R"({"config_main_battle_screen_background_color": "2B7A3C"})"};
        return AqTest::LoopbackServer::Response{500, "{}"};
    });
    const auto folder = saveDir_ / "remote";
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // client opens the file. The numeric member shows that a value that is no string does not
    // spoil its neighbour.
    std::ofstream(folder / "good.json")
        << R"({"config_main_battle_screen_background_color": "3A4F9C", "other": 4})";
    // Well-formed JSON, but a list has no keys to look up, so the default is expected.
    std::ofstream(folder / "list.json") << R"(["3A4F9C"])";
    struct Case {
        std::string source;
        std::string color;
    };
    // The two good sources give different colours and come first, so a value left over from an
    // earlier case would show up in a later one.
    const Case cases[] = {
        {(folder / "good.json").string(), "3A4F9C"},
        {server.Url("/config"), "2B7A3C"},
        {(folder / "missing.json").string(), DefaultColor},
        {(folder / "list.json").string(), DefaultColor},
        {server.Url("/broken"), DefaultColor},
        {"", DefaultColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Restart();
        Engine::ServiceSettings settings = Engine::ServiceSettings::Current();
        settings.remoteConfigSource = c.source;
        auto& services = *rt().Get<Engine::TelemetryServices>();
        // Has to come before Wake, because waking the component sets off the check and then the
        // fetch from this source.
        services.Configure(settings, services.options());
        Engine::Log::Capture quiet;
        AppServicesManager& manager = Wake();
        ASSERT_TRUE(AqTest::FramesUntil([&] { return manager.IsAppServicesReady(); }, [&] { Frames(1); }));
        // Readiness only says that the check has succeeded; the fetch may still be running, so the
        // colour is read after it has settled.
        ASSERT_TRUE(services.appServices().remoteConfig().WaitUntilIdle(std::chrono::seconds(10)));
        EXPECT_EQ(manager.GetMainBattleBackgroundColor(), c.color);
        EXPECT_TRUE(services.appServices().crashReporter().enabled());
    }
}

TEST_F(AppServicesManagerTest, TheCrashTesterLeavesAFatalReportPerThrowAndTheGameGoesOn) {
    AppServicesManager& manager = Wake();
    ASSERT_TRUE(AqTest::FramesUntil([&] { return manager.IsAppServicesReady(); }, [&] { Frames(1); }));
    Engine::CrashReporter& reporter = rt().Get<Engine::TelemetryServices>()->appServices().crashReporter();
    Engine::Log::Capture capture;
    SpawnComponent<Application::Telemetry::CrashReportingTester>("CrashReportingTester");
    const uint64_t start = Engine::Time::frameCount();
    // The throws are 61 frames apart, so the interval is tested from both sides: 122 frames hold
    // two, and one more brings the third.
    Frames(122);  // throws on its frames 1 and 62
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "test exception please ignore"), 2u);
    Frames(1);  // and 123
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "test exception please ignore"), 3u);
    // A frame with a throw in it still counts: 122 + 1 steps move the counter by exactly 123.
    EXPECT_EQ(Engine::Time::frameCount(), start + 123);
    // Wait for the writer before listing the folder, or a report still being written could be
    // missed.
    ASSERT_TRUE(reporter.WaitUntilWritten(std::chrono::seconds(20)));

    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(saveDir_ / "crashes"))
        reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 3u);
    for (const auto& report : reports) {
        const std::string text = AqTest::ReadText(report);
        EXPECT_NE(text.find("cause: exception in CrashReportingTester"), std::string::npos) << text;
        EXPECT_NE(text.find("(std::runtime_error): test exception please ignore"), std::string::npos) << text;
        EXPECT_NE(text.find("fatal: yes"), std::string::npos);
        EXPECT_NE(text.find("Engine::Runtime::Step"), std::string::npos) << text;  // the frame that caught it
        EXPECT_NE(text.find("last log lines:\n"), std::string::npos);
    }

    // Opened before the restart because the warning is logged while the new runtime starts; the
    // three files just written are then the earlier ones.
    Engine::Log::Capture next;
    Restart();
    EXPECT_EQ(next.Count(Engine::Log::Level::Warning, "3 crash reports from earlier runs are waiting"), 1u);
}

}  // namespace
