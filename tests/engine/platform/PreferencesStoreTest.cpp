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
#include "support/StoreDamage.h"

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

// A value of another kind is damage from outside: it reads as missing, so the caller's default holds,
// with a warning naming the key (once, until the key is written again).
TEST_F(PreferencesTest, AValueOfAnotherKindReadsAsMissingWithAWarningNamingTheKey) {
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
        Engine::Log::Capture log;
        EXPECT_TRUE(PlayerPrefs::HasKey("K"));
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(PlayerPrefs::GetInt("K", -1), c.asInt ? 42 : -1);
            EXPECT_EQ(PlayerPrefs::GetFloat("K", -1.0f), c.asFloat ? 42.0f : -1.0f);
            EXPECT_EQ(PlayerPrefs::GetString("K", "-"), c.asString ? "42" : "-");
        }
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "'K'"), 1u);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "it reads as the default"), 1u);
    }
}

// Values no setter writes: out of the int or float range, or a row whose value does not match its kind.
TEST_F(PreferencesTest, ValuesOutsideTheirKindAreClampedOrReadAsMissingWithAWarning) {
    fs::path file = saveDir_ / PreferencesStore::FileName;
    PlayerPrefs::SetInt("Seed", 1);  // the file exists
    struct Case {
        const char* key;
        int kind;
        long long integer;
        const char* text;
        int asInt;
        const char* warning;
    };
    const Case cases[] = {
        {"Huge", 1, LLONG_MAX, nullptr, INT_MAX, "outside the int range"},
        {"JustAbove", 1, 1LL + INT_MAX, nullptr, INT_MAX, "outside the int range"},
        {"Tiny", 1, LLONG_MIN, nullptr, INT_MIN, "outside the int range"},
        {"TextAsInt", 1, 0, "12", -1, "a damaged value"},
        {"NoKind", 9, 12, nullptr, -1, "a damaged value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.text)
            AqTest::WriteRawPreference(file, c.key, c.kind, std::string(c.text));
        else
            AqTest::WriteRawPreference(file, c.key, c.kind, c.integer);
        Engine::Log::Capture log;
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, std::string("'") + c.key + "'"), 1u);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, c.warning), 1u);
    }
    AqTest::WriteRawPreference(file, "Far", 2, 1LL << 62);
    AqTest::WriteRawPreference(file, "Farther", 2, std::string("1e300"));
    Engine::Log::Capture log;
    EXPECT_EQ(PlayerPrefs::GetFloat("Far"), float(1LL << 62));  // an integer in a float row is a float
    EXPECT_EQ(PlayerPrefs::GetFloat("Farther", -1), -1.0f);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "'Farther' holds a damaged value"), 1u);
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

// A read into a kept buffer still reads the store each time: another connection's write is seen at once.
TEST_F(PreferencesTest, AStringReadIntoAKeptBufferSeesEveryWriteOfAnotherConnection) {
    PlayerPrefs::SetString("SoundsOn", "1");
    PlayerPrefs::SetString("Long", std::string(40, 'x'));
    PlayerPrefs::SetInt("Number", 3);
    std::string value = "left over";
    EXPECT_TRUE(PlayerPrefs::ReadString("SoundsOn", value));
    EXPECT_EQ(value, "1");
    PreferencesStore other(saveDir_ / PreferencesStore::FileName);
    other.SetString("SoundsOn", "0");
    EXPECT_TRUE(PlayerPrefs::ReadString("SoundsOn", value));
    EXPECT_EQ(value, "0") << "written by the other connection";
    EXPECT_TRUE(PlayerPrefs::ReadString("Long", value));
    EXPECT_EQ(value, std::string(40, 'x'));
    EXPECT_FALSE(PlayerPrefs::ReadString("Missing", value));
    EXPECT_EQ(value, "");
    Engine::Log::Capture log;
    value = "x";
    EXPECT_FALSE(PlayerPrefs::ReadString("Number", value)) << "another kind reads as missing";
    EXPECT_EQ(value, "");
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "'Number'"), 1u);
}

// Displays re-store what they read every frame: a value already stored commits nothing.
TEST_F(PreferencesTest, StoringTheValueAlreadyStoredWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> set;
        bool writes;
    };
    PlayerPrefs::SetInt("I", 7);
    PlayerPrefs::SetFloat("F", 2.5f);
    PlayerPrefs::SetFloat("W", 3.0f);
    PlayerPrefs::SetString("S", "abc");
    const Case cases[] = {
        {"same int", [] { PlayerPrefs::SetInt("I", 7); }, false},
        {"other int", [] { PlayerPrefs::SetInt("I", 8); }, true},
        {"same float", [] { PlayerPrefs::SetFloat("F", 2.5f); }, false},
        {"same whole float", [] { PlayerPrefs::SetFloat("W", 3.0f); }, false},
        {"other float", [] { PlayerPrefs::SetFloat("F", 2.25f); }, true},
        {"same string", [] { PlayerPrefs::SetString("S", "abc"); }, false},
        {"other string", [] { PlayerPrefs::SetString("S", "abd"); }, true},
        {"same number as another kind", [] { PlayerPrefs::SetFloat("I", 8.0f); }, true},
        {"new key", [] { PlayerPrefs::SetInt("N", 0); }, true},
    };
    PreferencesStore& store = PreferencesStore::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t before = store.writes();
        c.set();
        EXPECT_EQ(store.writes() - before, c.writes ? 1u : 0u);
    }
    Restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("I"), 8.0f);
    EXPECT_EQ(PlayerPrefs::GetString("S"), "abd");
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

/// A store file that holds the player's profile.
void WriteProfile(const fs::path& file) {
    PreferencesStore store(file);
    store.SetInt("Gold", 500);
    store.SetString("PlayerName", "Robin");
}

// A file is moved aside only when SQLite finds it is not a database or it fails its integrity check:
// then it is renamed with a timestamp, logged as an error, and a fresh store starts.
TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = AqTest::MakeTempDir("prefs-spoilt");
        fs::path file = dir / PreferencesStore::FileName;
        c.spoil(file);
        std::string spoilt = Bytes(file);
        Engine::Log::Capture log;
        {
            PreferencesStore store(file);
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("Gold", 5);
            EXPECT_EQ(store.GetInt("Gold"), 5);
            EXPECT_TRUE(store.isPersistent());
        }
        EXPECT_EQ(log.Count(Engine::Log::Level::Error, "moved to"), 1u);
        ASSERT_EQ(MovedAside(dir).size(), 1u);
        EXPECT_EQ(Bytes(MovedAside(dir)[0]), spoilt);
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.GetInt("Gold"), 5);
        fs::remove_all(dir);
    }
}

// Anything else that keeps the store from opening leaves the file as it is: the run starts on an empty
// profile in memory, says so as an error, and the profile is there again once the cause is gone.
TEST_F(PreferencesTest, AStoreThatCannotBeOpenedIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        bool withoutRoot;  // file permissions must apply
        std::function<void(const fs::path&)> mend;
    };
    std::unique_ptr<AqTest::ForeignLock> lock;
    const Case cases[] = {
        {"locked by another program",
         [&](const fs::path& f) {
             WriteProfile(f);
             lock = std::make_unique<AqTest::ForeignLock>(f);
         },
         false, [&](const fs::path&) { lock.reset(); }},
        {"unreadable",
         [](const fs::path& f) {
             WriteProfile(f);
             fs::permissions(f, fs::perms::none);
         },
         true, [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write); }},
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false,
         nullptr},
        {"another program's table",
         [](const fs::path& f) {
             // A valid database whose "prefs" table has other columns.
             WriteProfile(f);
             std::string bytes = Bytes(f);
             size_t at = bytes.find("kind INTEGER");
             ASSERT_NE(at, std::string::npos);
             bytes.replace(at, 4, "sort");  // same length keeps the file valid
             std::ofstream(f, std::ios::binary) << bytes;
         },
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = AqTest::MakeTempDir("prefs-closed");
        fs::path file = dir / PreferencesStore::FileName;
        c.spoil(file);
        std::string before = fs::is_regular_file(file) ? Bytes(file) : "";
        auto tryTheStore = [&] {
            Engine::Log::Capture log;
            PreferencesStore store(file, std::chrono::milliseconds(50));
            EXPECT_EQ(store.GetInt("Gold", -1), -1);
            store.SetInt("Gold", 7);  // this run's progress lives in memory
            EXPECT_EQ(store.GetInt("Gold"), 7);
            EXPECT_FALSE(store.isPersistent());
            EXPECT_EQ(log.Count(Engine::Log::Level::Error, "the file is left as it is"), 1u);
            EXPECT_EQ(log.Count(Engine::Log::Level::Error, "will not be saved"), 1u);
        };
        if (c.withoutRoot)
            AqTest::WithoutRootRights(dir, tryTheStore);
        else
            tryTheStore();
        EXPECT_TRUE(MovedAside(dir).empty());
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(Bytes(file), before);
        } else {
            EXPECT_TRUE(fs::is_directory(file / "inside"));
        }
        if (c.mend) {
            c.mend(file);
            Engine::Log::Capture log;
            PreferencesStore store(file);
            EXPECT_EQ(store.GetInt("Gold"), 500);
            EXPECT_EQ(store.GetString("PlayerName"), "Robin");
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
        }
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
}

// A store that can only be read is copied into memory: the run plays on the saved profile and warns
// that its progress will not be saved; the file is not touched.
TEST_F(PreferencesTest, AStoreThatCanOnlyBeReadPlaysOnTheSavedProfile) {
    struct Case {
        const char* name;
        fs::perms folder, file;
    };
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms enterable =
        readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const Case cases[] = {
        {"a read-only save folder", enterable, readable | fs::perms::owner_write},
        {"a read-only file", enterable | fs::perms::owner_write, readable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = AqTest::MakeTempDir("prefs-readonly");
        fs::path file = dir / PreferencesStore::FileName;
        WriteProfile(file);
        std::string before = Bytes(file);
        fs::permissions(file, c.file);
        fs::permissions(dir, c.folder);
        AqTest::WithoutRootRights(dir, [&] {
            Engine::Log::Capture log;
            PreferencesStore store(file);
            EXPECT_EQ(store.GetInt("Gold"), 500);
            EXPECT_EQ(store.GetString("PlayerName"), "Robin");
            store.SetInt("Gold", 650);
            EXPECT_EQ(store.GetInt("Gold"), 650);
            EXPECT_FALSE(store.isPersistent());
            EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "its progress will not be saved"), 1u);
            EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
        });
        fs::permissions(dir, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Bytes(file), before);
        EXPECT_TRUE(MovedAside(dir).empty());
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.GetInt("Gold"), 500);
        fs::remove_all(dir);
    }
}

// Damage found while the game runs moves the file aside too, and the write that found it lands in the
// fresh store.
TEST_F(PreferencesTest, AWriteThatFindsTheStoreDamagedLandsInTheFreshStore) {
    fs::path dir = AqTest::MakeTempDir("prefs-midrun");
    fs::path file = dir / PreferencesStore::FileName;
    PreferencesStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
    store.SetInt("Gold", 5);
    store.Save();
    {
        // Another writer's change makes the store read the file again, which is garbage by then.
        PreferencesStore other(file);
        ASSERT_TRUE(other.HasKey("Gold"));
        std::string garbage(fs::file_size(file), '\xee');
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
            .write(garbage.data(), garbage.size());
        other.SetString("key0", "y");
    }
    Engine::Log::Capture log;
    store.SetInt("Gems", 7);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "moved to"), 1u);
    EXPECT_EQ(MovedAside(dir).size(), 1u);
    EXPECT_EQ(store.GetInt("Gems", -1), 7);
    EXPECT_TRUE(store.isPersistent());
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Gems", -1), 7);
    EXPECT_FALSE(reopened.HasKey("Gold"));
    fs::remove_all(dir);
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

// A batch lands whole or not at all: a second connection sees none of its writes until it ends, and a
// writer killed inside one leaves none of them behind.
TEST_F(PreferencesTest, ABatchOfWritesLandsTogether) {
    PlayerPrefs::SetInt("Gold", 100);
    const fs::path file = PreferencesStore::Current().file();
    const uint64_t commits = PreferencesStore::Current().commits();
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("Gold", 40);
        {
            PlayerPrefs::Batch nested;
            PlayerPrefs::SetInt("Level", 5);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 40) << "the batch reads its own writes";
        PreferencesStore other(file);
        EXPECT_EQ(other.GetInt("Gold"), 100);
        EXPECT_FALSE(other.HasKey("Level")) << "a nested batch commits with the outermost";
    }
    EXPECT_EQ(PreferencesStore::Current().commits() - commits, 1u) << "one transaction";
    PreferencesStore other(file);
    EXPECT_EQ(other.GetInt("Gold"), 40);
    EXPECT_EQ(other.GetInt("Level"), 5);
}

// One write of a batch fails (a full or failing disk): the batch is dropped whole, so the spend is not
// kept without what it paid for, and the writes after the failure are not made one by one either.
TEST_F(PreferencesTest, ABatchWithAFailedWriteLandsNoneOfIt) {
    PreferencesStore& store = PreferencesStore::Current();
    PlayerPrefs::SetInt("Gold", 100);
    AqTest::RefuseWritesOf(store.file(), "Level");
    Engine::Log::Capture log;
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("Gold", 40);
    PlayerPrefs::SetInt("Level", 5);
    PlayerPrefs::SetInt("Count", 1);
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Count"));
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "dropped a batch"), 1u);
    PreferencesStore other(store.file());
    EXPECT_EQ(other.GetInt("Gold"), 100);
    // The store goes on: the next batch and the next write land.
    {
        PlayerPrefs::Batch next;
        PlayerPrefs::SetInt("Gold", 30);
        EXPECT_TRUE(next.Commit());
    }
    PlayerPrefs::SetInt("Count", 2);
    EXPECT_EQ(other.GetInt("Gold"), 30);
    EXPECT_EQ(other.GetInt("Count"), 2);
}

TEST(PreferencesCrash, AWriterKilledInsideABatchLeavesNoneOfIt) {
    fs::path dir = AqTest::MakeTempDir("prefs-batch-kill");
    fs::path file = dir / PreferencesStore::FileName;
    {
        PreferencesStore store(file);
        store.SetInt("Gold", 100);
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        PreferencesStore store(file);
        store.BeginBatch();
        store.SetInt("Gold", 40);
        store.SetInt("Level", 5);
        char done = 1;
        if (::write(fds[1], &done, 1) != 1) ::_exit(1);
        ::pause();  // killed here, before the batch ends
        ::_exit(0);
    }
    ::close(fds[1]);
    char done = 0;
    ASSERT_EQ(::read(fds[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("Gold"), 100);
    EXPECT_FALSE(store.HasKey("Level"));
    fs::remove_all(dir);
}

}  // namespace
