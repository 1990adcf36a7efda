/*
 * Plays a saved profile through six separate runs of the built game and judges each run only by
 * what it leaves on disk and prints. The steps table holds each run's arguments and a check. The
 * loop reads the store, runs the binary, reads the store again, loads the screenshot and passes
 * both readings to the check. All runs share one temporary directory, so the order of the table
 * matters: a later step spends the gold, pieces and materials an earlier one won.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "RunGame.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

/// A written screenshot, its pixels counted from the bottom-left like the input's positions.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Asks the decoder for four channels whatever the image holds, so a pixel is always 4 bytes in
    // `rgba`; `n` only receives the image's own channel count. Returns false when the image can't
    // be read or decoded.
    bool Load(const fs::path& file) {
        int n = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &n, 4);
        if (!data) return false;
        rgba.assign(data, data + size_t(width) * size_t(height) * 4);
        stbi_image_free(data);
        return true;
    }
    /// Pixels in the square of half-width 6 around (x, y) from the bottom-left, as fractions of the
    /// screen, that pass `test`.
    int Count(float x, float y, const std::function<bool(int r, int g, int b)>& test) const {
        // Image rows run from the top, so y is flipped. In a 540 x 960 image (0.24, 0.23) becomes
        // column int(129.6) = 129 and row 959 - 220 = 739.
        int cx = int(x * float(width)), cy = height - 1 - int(y * float(height)), hits = 0;
        for (int py = cy - 6; py <= cy + 6; ++py)
            for (int px = cx - 6; px <= cx + 6; ++px) {
                // Near an edge part of the square lies outside the image; those pixels are skipped
                // and count as misses.
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const unsigned char* p = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
                hits += test(p[0], p[1], p[2]);
            }
        return hits;
    }
};

// The bounds are exclusive, and this overlaps with Red: (210, 120, 50) passes both, so a probe
// tells the two apart only outside green 111 to 129.
bool Orange(int r, int g, int b) {
    return r > 200 && g > 110 && g < 200 && b < 90;
}
bool Red(int r, int g, int b) {
    return r > 190 && g < 130 && b < 130;
}
bool Purple(int r, int g, int b) {
    return r > 110 && r < 220 && g < 120 && b > 190;
}
// Pixels in one probe, from the half-width 6 in Shot::Count: 2 * 6 + 1 = 13 a side, 169 in all. A
// check for more than Square / 2 = 84 needs at least 85 matches, so change both together.
constexpr int Square = 13 * 13;

/// The saved values a step looks at.
struct Saved {
    std::map<std::string, int> ints;
    float energy = 0;
    int pieces = 0, pieceLevels = 0, materials = 0;
};

// The checks look values up with at(), which throws for a name not listed here. A key added here
// is also compared by the restart step, which matches the whole map.
const char* const Keys[] = {"Node",
                            "TutorialCleared",
                            "Gold",
                            "NodeAttempts0",
                            "NodeAttempts1",
                            "NodeAttempts2",
                            "GloryTalentLevel",
                            "NumberOfTalentUpgrades",
                            "NumberOfEquipmentUpgrades"};

// Opens the store anew on each call, so a reading taken after a run sees what that process saved.
Saved Read(const fs::path& file) {
    Engine::PreferencesStore store(file);
    Saved s;
    for (const char* key : Keys) s.ints[key] = store.GetInt(key);
    s.energy = store.GetFloat("Energy");
    // Summed over the kinds, so a check can expect one material fewer without knowing which kind
    // the upgrade used.
    for (const char* kind : {"Helm", "Armor", "Boots", "Cape", "Locket", "Ring"})
        s.materials += store.GetInt(std::string(kind) + "Materials");
    std::string text = store.GetString("Equipment");
    // An empty string isn't valid JSON, so it is swapped for an empty object and the piece counts
    // stay 0.
    const Engine::Json equipment = text.empty() ? Engine::Json::object() : Engine::Json::parse(text);
    if (equipment.contains("_inventoryPieceInstances"))
        for (const auto& piece : equipment["_inventoryPieceInstances"]) {
            ++s.pieces;
            // The sum of levels rises by one whichever piece is upgraded.
            s.pieceLevels += piece["Level"].get<int>();
        }
    return s;
}

// Resumes one character after each match, so overlapping matches count too: "aa" is found twice in
// "aaa".
int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

/// One step of the loop: its scenario (tests/e2e/loop/NAME.json, the player's taps and keys), the scene
/// the run starts in, its length, the frame of its screenshot, and what it must leave behind.
struct Step {
    const char* name;
    // `shotAt` has to stay below `frames`, or the run ends before its screenshot is due.
    int scene, frames, shotAt;
    const char* options;
    std::function<void(const Saved& before, const Saved& after, const Shot& shot, const std::string& output,
                       const fs::path& dir)>
        check;
};

/// The loop a player goes round, through the real binary, one run per step on one saved profile: each
/// step is checked by its screenshot (pixel probes), its log and the saved store.
TEST(PlayerLoop, FirstStartTutorialMenuUpgradesBattleExitAndRestartKeepEverything) {
    const Step steps[] = {
        {"1-first-start", 0, 460, 450, "--time-scale 5 --dev-keys",
         [](const Saved&, const Saved& after, const Shot& shot, const std::string& output, const fs::path&) {
             // The closing bracket is part of the needle, so "(node 1)" doesn't also match "(node
             // 10)".
             EXPECT_EQ(Count(output, "(node 0)"), 1) << "the tutorial comes first";
             EXPECT_EQ(Count(output, "(node 1)"), 1) << "its end loads the first level";
             EXPECT_EQ(after.ints.at("TutorialCleared"), 1);
             EXPECT_EQ(after.ints.at("Node"), 1);
             EXPECT_GT(shot.Count(0.315f, 0.864f, Red), 10) << "the arena's leave button";
         }},
        {"2-first-match-to-menu", 2, 440, 420, "--time-scale 5 --dev-keys",
         [](const Saved& before, const Saved& after, const Shot& shot, const std::string& output,
            const fs::path&) {
             EXPECT_EQ(Count(output, "the player completed the quest"), 1);
             EXPECT_EQ(after.ints.at("Node"), before.ints.at("Node") + 1);
             EXPECT_GT(after.ints.at("Gold"), 0);
             EXPECT_EQ(after.pieces, 2) << "first place wins two pieces";
             EXPECT_GT(after.materials, 0);
             EXPECT_GT(shot.Count(0.24f, 0.23f, Orange), Square / 2) << "the menu's battle button";
         }},
        {"3-equipment-upgrade", 1, 210, 200, "",
         [](const Saved& before, const Saved& after, const Shot& shot, const std::string&, const fs::path&) {
             EXPECT_EQ(after.pieceLevels, before.pieceLevels + 1);
             EXPECT_LT(after.ints.at("Gold"), before.ints.at("Gold"));
             EXPECT_EQ(after.materials, before.materials - 1);
             // An absolute 1 works because the profile starts empty and no earlier step upgrades
             // equipment.
             EXPECT_EQ(after.ints.at("NumberOfEquipmentUpgrades"), 1);
             EXPECT_GT(shot.Count(0.87f, 0.818f, Red), Square / 2) << "the detail popup (its close button)";
         }},
        {"4-talent-upgrade", 1, 210, 200, "",
         [](const Saved& before, const Saved& after, const Shot& shot, const std::string&, const fs::path&) {
             EXPECT_EQ(after.ints.at("NumberOfTalentUpgrades"), 1);
             EXPECT_EQ(after.ints.at("GloryTalentLevel"), 1) << "the first upgrade ever lands on Glory";
             EXPECT_EQ(after.ints.at("Gold"), before.ints.at("Gold") - 100);
             EXPECT_GT(shot.Count(0.5f, 0.536f, Purple), Square / 2) << "the result panel's talent";
         }},
        {"5-battle-and-exit", 1, 430, 420, "--time-scale 5",
         [](const Saved& before, const Saved& after, const Shot& shot, const std::string& output,
            const fs::path& dir) {
             EXPECT_EQ(Count(output, "(node 2)"), 1);
             EXPECT_EQ(Count(output, "match over"), 0) << "a match left pays nothing";
             // (the energy refills by the wall clock while the steps run)
             EXPECT_NEAR(after.energy, before.energy - 5, 0.5f) << "the battle button pays one match";
             EXPECT_EQ(after.ints.at("NodeAttempts2"), 2) << "the match's start and its leave";
             EXPECT_EQ(after.ints.at("Gold"), before.ints.at("Gold"));
             EXPECT_EQ(after.ints.at("Node"), before.ints.at("Node"));
             // Keeps only the last "game_end" line, since the directory is shared with the earlier
             // matches. With no such line `lastEnd` stays empty and the expectation fails.
             std::ifstream journal(dir / "analytics.jsonl");
             std::string line, lastEnd;
             while (std::getline(journal, line))
                 if (line.find("\"game_end\"") != std::string::npos) lastEnd = line;
             EXPECT_NE(lastEnd.find("\"outcome\":\"Exit\""), std::string::npos) << lastEnd;
             EXPECT_GT(shot.Count(0.24f, 0.23f, Orange), Square / 2) << "back on the menu";
         }},
        {"6-restart", 0, 130, 120, "--time-scale 3",
         [](const Saved& before, const Saved& after, const Shot& shot, const std::string&, const fs::path&) {
             // Energy is left out of the comparison because it changes with the wall clock between
             // runs.
             EXPECT_EQ(after.ints, before.ints) << "a restart keeps everything";
             EXPECT_EQ(after.pieces, before.pieces);
             EXPECT_EQ(after.pieceLevels, before.pieceLevels);
             EXPECT_EQ(after.materials, before.materials);
             EXPECT_GT(shot.Count(0.24f, 0.23f, Orange), Square / 2) << "the menu after the splash screen";
         }},
    };
    const fs::path dir = AqTest::MakeTempDir("e2e-loop");
    const fs::path scenarios = fs::path(AQ_FIXTURES_DIR).parent_path() / "e2e" / "loop";
    // The same directory goes to the game as --save-dir, which is how the test and the game meet
    // at one store.
    const fs::path store = dir / Engine::PreferencesStore::FileName;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Must be read before the run, which changes the store in place.
        const Saved before = Read(store);
        const fs::path png = dir / (std::string(step.name) + ".png");
        auto run = AqTest::RunGameCapturing(
            "--headless --log-level info --seed 2 --scene " + std::to_string(step.scene) + " --frames " +
            std::to_string(step.frames) + " --screenshot " + AqTest::Quoted(png) + " --at-frame " +
            std::to_string(step.shotAt) + " --save-dir " + AqTest::Quoted(dir) + " --input " +
            AqTest::Quoted(scenarios / (std::string(step.name) + ".json")) + " " + step.options);
        // A crash gives exit code -1 and stops the test here, before a missing screenshot could
        // hide the cause; the output is printed with the failure.
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "[error]"), 0) << run.output;
        Shot shot;
        ASSERT_TRUE(shot.Load(png)) << png;
        step.check(before, Read(store), shot, run.output, dir);
        // The checks use EXPECT, which records a failure and carries on, so the loop has to ask
        // for failures itself.
        if (::testing::Test::HasFailure()) {
            std::cout << "the step's screenshot: " << png << "\n";
            return;  // the later steps build on this one; its folder stays for a look
        }
    }
    // Reached only when every step passed.
    fs::remove_all(dir);
}

}  // namespace
