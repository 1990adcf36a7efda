#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/PreferencesStore.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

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
    const std::string equipment =
        R"({"_equippedPieceInstances":[{"Id":12,"Level":4,"IsNew":false},{"Id":-1,"Level":-1,"IsNew":false},)"
        R"({"Id":-1,"Level":-1,"IsNew":false},{"Id":-1,"Level":-1,"IsNew":false},{"Id":-1,"Level":-1,"IsNew":false},)"
        R"({"Id":-1,"Level":-1,"IsNew":false}],"_inventoryPieceInstances":[{"Id":61,"Level":0,"IsNew":true}]})";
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

}  // namespace
