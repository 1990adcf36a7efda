#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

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
    // Root writes anywhere: the game then runs as "nobody", for whom the folder is read-only.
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

}  // namespace
