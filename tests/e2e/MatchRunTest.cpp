#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "RunGame.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/serialize/Json.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int LevelCount = 11;  // the tutorial and ten levels, in node order

/// What a run printed about its match's end (the controller's "match over" line).
struct MatchEnd {
    bool found = false;
    std::string how;
    int rank = -1, gold = 0, pieces = 0, units = 0;
};

MatchEnd LastEnd(const std::string& output) {
    static const std::regex line(
        R"(match over, ([^:]+): rank (-?\d+), (\d+) gold, (\d+) pieces, (\d+) material units)");
    MatchEnd end;
    for (std::sregex_iterator it(output.begin(), output.end(), line), last; it != last; ++it) {
        const std::smatch& m = *it;
        end = {true, m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    return end;
}

int Count(const std::string& output, const std::string& needle) {
    int count = 0;
    for (size_t at = output.find(needle); at != std::string::npos; at = output.find(needle, at + 1)) ++count;
    return count;
}

/// A saved profile in its own folder; the game's runs play on it one after another.
class Profile {
public:
    explicit Profile(int node) : dir_(AqTest::MakeTempDir("e2e-match")) {
        Engine::PreferencesStore store(File());
        store.SetInt("Node", node);
    }
    ~Profile() { fs::remove_all(dir_); }
    fs::path File() const { return dir_ / Engine::PreferencesStore::FileName; }
    int Int(const std::string& key) const { return Engine::PreferencesStore(File()).GetInt(key); }
    float Float(const std::string& key) const { return Engine::PreferencesStore(File()).GetFloat(key); }
    size_t InventoryPieces() const {
        std::string text = Engine::PreferencesStore(File()).GetString("Equipment");
        return text.empty() ? 0 : Engine::Json::parse(text)["_inventoryPieceInstances"].size();
    }
    int Materials() const {
        int units = 0;
        for (const char* kind : {"Helm", "Armor", "Boots", "Cape", "Locket", "Ring"})
            units += Int(std::string(kind) + "Materials");
        return units;
    }
    /// The arena for the saved node (or another scene), headless, `frames` frames, with the given extra
    /// options.
    AqTest::GameRun Play(unsigned seed, int frames, const std::string& extra = "", int scene = 2) const {
        return AqTest::RunGameCapturing("--headless --scene " + std::to_string(scene) +
                                        " --log-level info --seed " + std::to_string(seed) + " --frames " +
                                        std::to_string(frames) + " --save-dir " + AqTest::Quoted(dir_) + " " +
                                        extra);
    }
    /// An input script of these events (screen positions as fractions).
    fs::path Script(const std::string& events) const {
        fs::path file = dir_ / ("input" + std::to_string(scripts_++) + ".json");
        std::ofstream(file) << R"({"units": "viewport", "events": )" << events << "}";
        return file;
    }
    /// A script that presses `key` every 10 frames from `from` to `to`: the first press after the start
    /// sequence takes the match, before a computer hero can (a key-and-chest quest is theirs in seconds).
    fs::path KeyScript(const std::string& key, int from, int to) const {
        std::string events;
        for (int frame = from; frame <= to; frame += 10)
            events += std::string(events.empty() ? "" : ", ") + R"({"frame": )" + std::to_string(frame) +
                      R"(, "key": ")" + key + R"("})";
        return Script("[" + events + "]");
    }

private:
    fs::path dir_;
    mutable int scripts_ = 0;
};

/// Every shipped level played through the real binary, headless, on its own saved profile: a match
/// left alone ends by the clock, the player's death or a computer hero's quest and pays and saves its
/// rewards; a match won (the developers' win key) pays, saves and moves the node on, so the next run
/// plays the next level, where the lose key hands the blue hero the quest.
class MatchRun : public ::testing::TestWithParam<int> {};

TEST_P(MatchRun, EndsPaysSavesAndTheNextMatchPlaysTheSavedNode) {
    const int node = GetParam();
    // Seed 2 is one in which the first level's player outlives the clock.
    const unsigned seed = node == 1 ? 2u : unsigned(node);
    Profile profile(node);
    if (node == 0) {
        // A first start: a tap on the splash screen leads to the tutorial, which has no clock and whose
        // hero takes no hits; the win key clears it and the first level's arena loads, where the match
        // left alone ends by itself.
        const fs::path script =
            profile.Script(R"([{"frame": 40, "tap": [0.5, 0.5]}, {"frame": 400, "key": "W"}])");
        auto run = profile.Play(seed, 3400, "--time-scale 3 --dev-keys --input " + AqTest::Quoted(script), 0);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "(node 0)"), 1) << "the tutorial comes first";
        EXPECT_EQ(Count(run.output, "WIN HACK!"), 1);
        EXPECT_EQ(Count(run.output, "(node 1)"), 1) << "the first level follows the tutorial";
        EXPECT_EQ(profile.Int("TutorialCleared"), 1);
        MatchEnd end = LastEnd(run.output);
        ASSERT_TRUE(end.found) << run.output;
        EXPECT_EQ(profile.Int("Gold"), end.gold);
        EXPECT_EQ(profile.Int("NodeAttempts1"), 2);
        EXPECT_EQ(profile.Int("NodeAttempts0"), 0) << "the win key reports nothing and counts no attempt";
        return;
    }

    SCOPED_TRACE("left alone");
    auto idle = profile.Play(seed, 3000, "--time-scale 3");
    ASSERT_EQ(idle.exitCode, 0) << idle.output;
    MatchEnd end = LastEnd(idle.output);
    ASSERT_TRUE(end.found) << idle.output;
    EXPECT_TRUE(end.how == "time is up" || end.how == "the player's hero died" ||
                end.how == "another hero completed the quest")
        << end.how;
    // Seeds known to reach two of the ends, so both stay covered (a change of the combat's balance or
    // of the computer heroes' trees may need new seeds here); the standing player's hero rarely lasts
    // until the clock's end, which GameManagerTest covers.
    const char* expected = node == 2   ? "the player's hero died"
                           : node == 3 ? "another hero completed the quest"
                                       : nullptr;
    if (expected) {
        EXPECT_EQ(end.how, expected);
    }
    EXPECT_EQ(Count(idle.output, "match over"), 1);
    EXPECT_EQ(Count(idle.output, "[error]"), 0) << idle.output;
    EXPECT_EQ(profile.Int("Gold"), end.gold);
    EXPECT_EQ(profile.InventoryPieces(), size_t(end.pieces));
    EXPECT_EQ(profile.Materials(), end.units);
    EXPECT_EQ(profile.Int("Node"), node);
    EXPECT_EQ(profile.Int("NodeAttempts" + std::to_string(node)), 2);

    SCOPED_TRACE("won");
    const int gold = profile.Int("Gold");
    auto won =
        profile.Play(seed + 100, 520,
                     "--time-scale 3 --dev-keys --input " + AqTest::Quoted(profile.KeyScript("W", 250, 450)));
    ASSERT_EQ(won.exitCode, 0) << won.output;
    end = LastEnd(won.output);
    ASSERT_TRUE(end.found) << won.output;
    EXPECT_EQ(end.how, "the player completed the quest");
    EXPECT_EQ(profile.Int("Gold") - gold, end.gold);
    EXPECT_EQ(profile.Int("Node"), node + 1);
    EXPECT_EQ(profile.Int("NodeAttempts" + std::to_string(node)), 3);

    SCOPED_TRACE("the next match, lost");
    auto lost =
        profile.Play(seed + 200, 520,
                     "--time-scale 3 --dev-keys --input " + AqTest::Quoted(profile.KeyScript("L", 250, 450)));
    ASSERT_EQ(lost.exitCode, 0) << lost.output;
    // Past the last node the last level plays again.
    EXPECT_EQ(Count(lost.output, "(node " + std::to_string(node + 1) + ")"), 1) << lost.output;
    end = LastEnd(lost.output);
    ASSERT_TRUE(end.found) << lost.output;
    EXPECT_EQ(end.how, "another hero completed the quest");
    EXPECT_EQ(profile.Int("Node"), node + 1) << "a loss keeps the node";
    EXPECT_EQ(profile.Int("NodeAttempts" + std::to_string(node + 1)), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, MatchRun, ::testing::Range(0, LevelCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Node" + std::to_string(info.param);
                         });

}  // namespace

namespace {

/// The loop a player goes round, in one run of the real binary driven by taps (and the developers'
/// keys for the wins and the loss): a first start's tap on the splash screen, the tutorial won, the
/// first level won, the rewards panel's Menu, the main menu's battle button, the second level lost to
/// the blue hero, the rewards panel's Retry, and the second level again.
TEST(MatchLoop, SplashTutorialLevelRewardsMenuBattleAndRetry) {
    Profile profile(0);
    const fs::path script = profile.Script(R"([
        {"frame": 40, "tap": [0.5, 0.5]},
        {"frame": 400, "key": "W"},
        {"frame": 1000, "key": "W"},
        {"frame": 1200, "tap": [0.71, 0.1]},
        {"frame": 1400, "tap": [0.5, 0.28]},
        {"frame": 2000, "key": "L"},
        {"frame": 2200, "tap": [0.29, 0.1]}])");
    auto run = profile.Play(5, 2400, "--time-scale 3 --dev-keys --input " + AqTest::Quoted(script), 0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "[error]"), 0) << run.output;
    EXPECT_EQ(Count(run.output, "(node 0)"), 1) << run.output;
    EXPECT_EQ(Count(run.output, "(node 1)"), 1);
    EXPECT_EQ(Count(run.output, "(node 2)"), 2) << "the battle button's match and its retry";
    EXPECT_EQ(Count(run.output, "the player completed the quest"), 1);
    EXPECT_EQ(Count(run.output, "another hero completed the quest"), 1);
    EXPECT_EQ(profile.Int("Node"), 2);
    EXPECT_EQ(profile.Int("NodeAttempts1"), 2);
    EXPECT_EQ(profile.Int("NodeAttempts2"), 2);
    EXPECT_GT(profile.Int("Gold"), 0);
    // (A refill of a few hundredths of a unit may come in while the run lasts.)
    EXPECT_NEAR(profile.Float("Energy"), 15.0f, 0.5f)
        << "the battle button pays one match; a retry pays nothing";
}

}  // namespace
