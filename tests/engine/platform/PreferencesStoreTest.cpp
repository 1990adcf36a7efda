#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "support/EngineFixture.h"

namespace {

using Engine::PlayerPrefs;
using Engine::PreferencesStore;
namespace fs = std::filesystem;

class PreferencesTest : public AqTest::EngineTest {};

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("preferences.db.corrupt-")) out.push_back(e.path());
    return out;
}

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    PlayerPrefs::SetInt("Gold", 1250);
    PlayerPrefs::SetFloat("Energy", 3.75f);
    PlayerPrefs::SetString("PlayerName", "Hero");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1250);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Energy"), 3.75f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Hero");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_TRUE(fs::exists(saveDir_ / PreferencesStore::FileName));
}

TEST_F(PreferencesTest, MissingKeysReadAsZeroOrTheGivenDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("Nothing"));
    EXPECT_EQ(PlayerPrefs::GetInt("Nothing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Nothing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Nothing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("Nothing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Nothing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Nothing", "x"), "x");
}

TEST_F(PreferencesTest, AValueOfAnotherKindReadsAsMissing) {
    struct Case {
        const char* name;
        std::function<void()> write;
        bool asInt, asFloat, asString;
    };
    const Case cases[] = {
        {"int", [] { PlayerPrefs::SetInt("K", 42); }, true, false, false},
        {"float", [] { PlayerPrefs::SetFloat("K", 42.0f); }, false, true, false},
        {"string", [] { PlayerPrefs::SetString("K", "42"); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        EXPECT_TRUE(PlayerPrefs::HasKey("K"));
        EXPECT_EQ(PlayerPrefs::GetInt("K", -1), c.asInt ? 42 : -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("K", -1.0f), c.asFloat ? 42.0f : -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("K", "-"), c.asString ? "42" : "-");
    }
}

TEST_F(PreferencesTest, KeysAndValuesAreStoredVerbatim) {
    const std::string key = "a'); DROP TABLE prefs; --";
    const std::string value = std::string("quote ' \" semicolon ; nul ") + '\0' + " end";
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("tiny", 1e-30f);
    PlayerPrefs::SetString("", "empty key");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey(key));
    EXPECT_FALSE(PlayerPrefs::HasKey("max"));
}

// A damaged file is moved aside with a timestamp, logged as an error, and a fresh store starts.
TEST_F(PreferencesTest, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << "this is not a database at all, just text";
         }},
        {"truncated",
         [](const fs::path& f) {
             {
                 PreferencesStore s(f);
                 for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'x'));
             }
             fs::resize_file(f, 3 * 4096);
         }},
        {"another program's table",
         [](const fs::path& f) {
             // A valid database whose "prefs" table has other columns.
             {
                 PreferencesStore s(f.parent_path() / "other.db");
                 s.SetInt("x", 1);
             }
             std::ifstream in(f.parent_path() / "other.db", std::ios::binary);
             std::string bytes((std::istreambuf_iterator<char>(in)), {});
             // Rename the columns in the stored schema text; same length keeps the file valid.
             for (auto [from, to] : {std::pair<std::string, std::string>{"kind INTEGER", "sort INTEGER"}}) {
                 size_t at = bytes.find(from);
                 ASSERT_NE(at, std::string::npos);
                 bytes.replace(at, from.size(), to);
             }
             std::ofstream(f, std::ios::binary) << bytes;
         }},
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = AqTest::MakeTempDir("prefs-spoilt");
        fs::path file = dir / PreferencesStore::FileName;
        c.spoil(file);
        Engine::Log::Capture log;
        {
            PreferencesStore store(file);
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("Gold", 5);
            EXPECT_EQ(store.GetInt("Gold"), 5);
            EXPECT_TRUE(store.isPersistent());
        }
        EXPECT_EQ(log.Count(Engine::Log::Level::Error, "moved to"), 1u);
        EXPECT_EQ(MovedAside(dir).size(), 1u);
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.GetInt("Gold"), 5);
        fs::remove_all(dir);
    }
}

TEST_F(PreferencesTest, TheRuntimeStoreRecoversFromADamagedFileAtStart) {
    auto options = rt().options();
    runtime_.reset();
    std::ofstream(saveDir_ / PreferencesStore::FileName, std::ios::binary) << "garbage";
    Engine::Log::Capture log;
    runtime_ = std::make_unique<Engine::Runtime>(options);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold", 3), 3);
    PlayerPrefs::SetInt("Gold", 9);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 9);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "moved to"), 1u);
    EXPECT_EQ(MovedAside(saveDir_).size(), 1u);
}

TEST_F(PreferencesTest, AnUnwritableSaveFolderFallsBackToMemory) {
    // The save folder's parent is a plain file, so no folder can be made there.
    fs::path blocker = saveDir_ / "blocker";
    std::ofstream(blocker) << "x";
    Engine::Log::Capture log;
    PreferencesStore store(blocker / "saves" / PreferencesStore::FileName);
    store.SetInt("Gold", 4);
    EXPECT_EQ(store.GetInt("Gold"), 4);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_GE(log.Count(Engine::Log::Level::Error, "in memory"), 1u);
}

// A child process writes in a loop and reports each key once its write has returned; it is killed
// mid-loop. Every reported value must be in the store afterwards, and the store must open cleanly.
TEST(PreferencesCrash, AKilledWriterLeavesEveryCommittedValue) {
    fs::path dir = AqTest::MakeTempDir("prefs-kill");
    fs::path file = dir / PreferencesStore::FileName;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        PreferencesStore store(file);
        for (int32_t i = 0; i < 1000000; ++i) {
            store.SetInt("int" + std::to_string(i), i);
            store.SetFloat("float" + std::to_string(i), float(i) * 0.5f);
            store.SetString("text" + std::to_string(i), "value " + std::to_string(i));
            store.SetInt("last", i);
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    int32_t last = -1, report = 0;
    while (last < 300 && ::read(fds[0], &report, sizeof report) == sizeof report) last = report;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (::read(fds[0], &report, sizeof report) == sizeof report) last = report;
    ::close(fds[0]);
    ASSERT_GE(last, 300);

    Engine::Log::Capture log;
    PreferencesStore store(file);
    for (int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store.GetInt("int" + std::to_string(i), -1), i);
        ASSERT_EQ(store.GetFloat("float" + std::to_string(i), -1), float(i) * 0.5f);
        ASSERT_EQ(store.GetString("text" + std::to_string(i)), "value " + std::to_string(i));
    }
    EXPECT_GE(store.GetInt("last"), last);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
    EXPECT_TRUE(MovedAside(dir).empty());
    fs::remove_all(dir);
}

}  // namespace
