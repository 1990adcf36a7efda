#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "RunGame.h"
#include "engine/platform/PreferencesStore.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

const std::string Marker = R"({"Id":-1,"Level":-1,"IsNew":false})";
const std::string Equipment = R"({"_equippedPieceInstances":[{"Id":12,"Level":4,"IsNew":false},)" + Marker +
                              "," + Marker + "," + Marker + "," + Marker + "," + Marker +
                              R"(],"_inventoryPieceInstances":[{"Id":61,"Level":0,"IsNew":true}]})";

int RunGame(const fs::path& saveDir) {
    std::string command = std::string("'") + AQ_BINARY_DIR +
                          "/app/arena-quest' --headless --frames 30 --log-level error --save-dir '" +
                          saveDir.string() + "'";
    return std::system(command.c_str());
}

// The real executable starts on the first scene, whose managers read and write the saved profile: what
// the player earned is kept across runs, and only the start-up writes change.
TEST(SavedProfile, AProfileSurvivesRestartsOfTheGame) {
    fs::path dir = AqTest::MakeTempDir("e2e-profile");
    const std::string& equipment = Equipment;
    {
        Engine::PreferencesStore store(dir / Engine::PreferencesStore::FileName);
        store.SetInt("Gold", 500);
        store.SetInt("Node", 3);
        store.SetString("MusicOn", "0");
        store.SetString("PlayerName", "Robin");
        store.SetString("Equipment", equipment);
    }
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(RunGame(dir), 0);
        Engine::PreferencesStore store(dir / Engine::PreferencesStore::FileName);
        EXPECT_EQ(store.GetInt("Gold"), 500);
        EXPECT_EQ(store.GetInt("Node"), 3);
        EXPECT_EQ(store.GetString("MusicOn"), "0");
        EXPECT_EQ(store.GetString("SoundsOn"), "1");
        EXPECT_EQ(store.GetString("PlayerName"), "Hero");
        EXPECT_EQ(store.GetInt("TutorialCleared"), 1);  // a node past the tutorial without the flag
        EXPECT_EQ(store.GetString("Equipment"), equipment);
        EXPECT_FALSE(store.HasKey("EquipmentBackup"));
    }
    fs::remove_all(dir);
}

// A save folder the game may not write holds a good profile: the game plays on it, says that progress
// will not be saved, and leaves the folder exactly as it was.
TEST(SavedProfile, AReadOnlySaveFolderPlaysOnTheSavedProfileAndChangesNothing) {
    fs::path dir = AqTest::MakeTempDir("e2e-readonly");
    fs::path file = dir / Engine::PreferencesStore::FileName;
    {
        Engine::PreferencesStore store(file);
        store.SetInt("Gold", 500);
        store.SetString("PlayerName", "Robin");
        store.SetString("Equipment", Equipment);
    }
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    std::string before = bytes();
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root writes anywhere: the game then runs as "nobody", for whom the folder is read-only. A build
    // tree that nobody may enter (a clone in a private temporary folder) cannot run it so.
    if (::geteuid() == 0 && std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups test -r '" +
                                         std::string(AQ_BINARY_DIR) + "/game/libaq_game.so' 2>/dev/null")
                                            .c_str()) != 0) {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        GTEST_SKIP() << "the build tree cannot be read by the unprivileged user the game would run as";
    }
    std::string command =
        std::string(::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") + "'" +
        AQ_BINARY_DIR + "/app/arena-quest' --headless --frames 30 --log-level info --save-dir '" +
        dir.string() + "' 2>&1";
    std::string output;
    FILE* game = ::popen(command.c_str(), "r");
    ASSERT_NE(game, nullptr);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, game)) > 0;) output.append(buffer, n);
    int status = ::pclose(game);
    fs::permissions(dir, fs::perms::owner_all);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("its progress will not be saved"), std::string::npos) << output;
    EXPECT_NE(output.find("LoadEquipment: " + Equipment + " | 1"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

// A file-size limit below the store's size makes its writes fail: the game plays on with a warning
// instead of being killed by the limit's signal, and the profile on the disk is unchanged.
TEST(SavedProfile, AFileSizeLimitFailsWritesInsteadOfKillingTheGame) {
    fs::path dir = AqTest::MakeTempDir("e2e-fsize");
    fs::path file = dir / Engine::PreferencesStore::FileName;
    {
        Engine::PreferencesStore store(file);
        store.SetInt("Gold", 500);
        store.SetString("Equipment", Equipment);
        store.SetString("Padding", std::string(20000, 'x'));  // past the limit below
    }
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    std::string before = bytes();
    std::string command = "prlimit --fsize=8192 '" + std::string(AQ_BINARY_DIR) +
                          "/app/arena-quest' --headless --frames 30 --log-level warning --save-dir '" +
                          dir.string() + "' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(bytes(), before);
    Engine::PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("Gold"), 500);
    EXPECT_EQ(store.GetString("Equipment"), Equipment);
    fs::remove_all(dir);
}

// The disk holding the save folder is full, from the start or once the store is open: the game plays
// on through a talent upgrade, the log says that the disk is full and what is not saved, and the
// profile on the disk is the one from before the run. The disk is a small tmpfs,
// mounted in a mount namespace of the game's own.
TEST(SavedProfile, AFullDiskSaysSoAndKeepsTheSavedProfile) {
    const fs::path dir = AqTest::MakeTempDir("e2e-full-disk");
    const std::string ns = ::geteuid() == 0 ? "unshare --mount" : "unshare --user --map-root-user --mount";
    fs::create_directories(dir / "probe");
    if (std::system((ns + " sh -c 'mount -t tmpfs -o size=64k tmpfs \"" + (dir / "probe").string() +
                     "\"' >/dev/null 2>&1")
                        .c_str()) != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no mount namespace for a small tmpfs here";
    }
    const fs::path seed = dir / "seed";
    {
        Engine::PreferencesStore store(seed / Engine::PreferencesStore::FileName);
        store.SetInt("Node", 1);
        store.SetInt("TutorialCleared", 1);
        store.SetInt("Gold", 5000);
        store.SetString("Equipment", Equipment);
        store.SetFloat("Energy", 20);
        store.SetString("EnergyLastCheck", "1");
    }
    // The PATH tab and the talents' Upgrade: a spend, then the roulette's talent.
    std::ofstream(dir / "talent.json")
        << R"({"units": "viewport", "events": [{"frame": 30, "tap": [0.745, 0.0625]},
              {"frame": 90, "tap": [0.5, 0.198]}]})";
    struct Case {
        const char* name;
        int roomKiB;  ///< left on the disk when the game starts
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"full from the start", 0, {"can only be read (the disk is full", "its progress will not be saved"}},
        {"full once the store is open",
         48,
         {"commit a batch of writes: the disk is full", "none of them is saved",
          "store 'PlayerName': the disk is full", "that change is not saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / std::to_string(c.roomKiB);
        fs::create_directories(out);
        const std::string script =
            "set -e; m=\"$0/disk\"; mkdir -p \"$m\"; mount -t tmpfs -o size=512k tmpfs \"$m\"; "
            "cp \"$1\"/preferences.db \"$m\"/; dd if=/dev/zero of=\"$m/room\" bs=1k count=$2 2>/dev/null; "
            "dd if=/dev/zero of=\"$m/filler\" bs=4k 2>/dev/null || true; rm \"$m/room\"; "
            "\"$3\" --headless --scene 1 --frames 220 --input \"$4\" --save-dir \"$m\" "
            ">\"$0/game.log\" 2>&1 && echo 0 >\"$0/rc\" || echo $? >\"$0/rc\"; "
            "rm \"$m/filler\"; cp \"$m\"/preferences.db* \"$0\"/";
        const std::string command = ns + " sh -c '" + script + "' " + AqTest::Quoted(out) + " " +
                                    AqTest::Quoted(seed) + " " + std::to_string(c.roomKiB) + " '" +
                                    AQ_BINARY_DIR + "/app/arena-quest' " +
                                    AqTest::Quoted(dir / "talent.json");
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream logFile(out / "game.log"), rcFile(out / "rc");
        const std::string log((std::istreambuf_iterator<char>(logFile)), {});
        int rc = -1;
        rcFile >> rc;
        EXPECT_EQ(rc, 0) << log;
        for (const std::string& words : c.says) EXPECT_NE(log.find(words), std::string::npos) << words << log;
        Engine::PreferencesStore store(out / Engine::PreferencesStore::FileName);
        EXPECT_EQ(store.GetInt("Gold"), 5000);
        EXPECT_FALSE(store.HasKey("NumberOfTalentUpgrades"));
        EXPECT_FALSE(store.HasKey("GloryTalentLevel"));
        EXPECT_EQ(store.GetInt("Node"), 1);
        EXPECT_EQ(store.GetString("Equipment"), Equipment);
        EXPECT_TRUE(store.isPersistent());
    }
    fs::remove_all(dir);
}

}  // namespace
