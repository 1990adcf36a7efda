/*
 * Tests drive the arena controller, GameManager, through real scene loads, frames and seconds
 * rather than by isolated calls. A test loads the arena on a saved node, runs frames until play
 * starts, forces an end to the match, then reads the outcome from the singleton managers, the
 * preferences store, the captured log and the recorded analytics. The managers and the store
 * outlive an arena load, so what one match saves is still there for the next one in the same test;
 * tests that compare absolute amounts start from a wiped profile. Log captures are opened before
 * the load whose lines they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Game/Collectible/KeyItem.h"
#include "Game/GameManager.h"
#include "Game/Map/CoinHotSpotManager.h"
#include "Game/Map/OldMap/Arena/FogOfWar.h"
#include "Game/Map/PlaceHolders/PlaceHolder.h"
#include "Game/Map/PlaceHolders/PlaceHolderManager.h"
#include "Game/Map/Stats/EnvironmentContactDamage.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Game/Unit/Hero/Input/Joystick.h"
#include "Game/Unit/Villain/Villain.h"
#include "Game/Unit/Villain/VillainAI.h"
#include "UI/UIManager.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/serialize/Codec.h"
#include "game/Application/Telemetry/RecordingClients.h"
#include "support/EngineFixture.h"
#include "support/StoreDamage.h"

namespace {

using Application::Data::Currency::CurrencyDataManager;
using Application::Data::Equipment::EquipmentDataManager;
using Application::Data::Equipment::EquipmentPieceType;
using Application::Data::Progression::NodeManager;
using Application::Data::Progression::ProgressionDataManager;
using Game::GameManager;
using Game::Quest::QuestManager;
using Game::Unit::Hero::Hero;
using Game::Unit::Hero::HeroManager;

// These numbers serve both as the saved progression node and as the index into NodeManager's
// levels. A win saves the number plus one, so winning MeadowDash leaves 2 in the store.
constexpr int Tutorial = 0;
constexpr int MeadowDash = 1;  // coins: no distance scoring, so tests set the ranking
constexpr int LostChest = 3;   // key and chest
constexpr int MeadowKing = 5;  // a chapter's final node

/// The arena as a player reaches it: the splash screen's persistent managers first, then the arena
/// for the saved node.
/// A property's value as text ("null" when absent or null).
std::string Text(const Engine::AnalyticsProperties& properties, std::string_view key) {
    const Engine::AnalyticsValue* value = properties.Find(key);
    if (!value) return "null";
    // The choice between types is made at compile time because std::to_string accepts neither
    // monostate nor a string. The decay is needed too: v is a const reference, which would match
    // neither plain type. An integer 1 comes out as "1", so expected values below can all be
    // written as text.
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return std::to_string(v);
        },
        *value);
}

class GameManagerTest : public AqTest::EngineTest {
protected:
    // Declared before analytics, which takes it in its initializer; members are constructed in
    // declaration order, so swapping the two would hand over an object that does not exist yet.
    AqTest::ServiceCalls calls;
    AqTest::RecordingAnalytics analytics{calls};

    // Returns pointers into analytics.events, in recorded order, not copies. Clearing that list
    // leaves them dangling, so a test reads them before the next clear.
    std::vector<const AqTest::RecordingAnalytics::Event*> Events(const std::string& name) const {
        std::vector<const AqTest::RecordingAnalytics::Event*> found;
        for (const auto& event : analytics.events)
            if (event.name == name) found.push_back(&event);
        return found;
    }

    void SetUp() override {
        EngineTest::SetUp();
        // The capture holds the log only until the function returns, so a test's own capture does
        // not contain the lines of this first load.
        Engine::Log::Capture quiet;
        rt().scenes().LoadSceneNow(0);
    }

    /// A first run on an empty profile, up to the splash screen.
    void FreshProfile() {
        // The wipe comes before the restart, so that the managers brought up with scene 0 read an
        // empty store instead of carrying over gold, node or attempts from an earlier match.
        Engine::PreferencesStore::Current().DeleteAll();
        Restart();
        Engine::Log::Capture quiet;
        rt().scenes().LoadSceneNow(0);
    }
    /// Loads the arena on `node` with the controller's editor fields overridden; its Start is still due.
    GameManager* LoadArena(int node, const std::string& fields = R"({"_skipIntro": true})") {
        // The node has to be saved before the load, because the arena picks its level from the
        // saved value.
        ProgressionDataManager::Instance()->SetNode(node);
        rt().scenes().LoadSceneNow("scenes/Arena.json", Engine::LoadSceneMode::Single);
        auto* manager = Engine::FindObjectOfType<GameManager>();
        EXPECT_NE(manager, nullptr);
        // The overrides are read into the controller that the scene load has just made, before any
        // frame runs, so its Start already sees them. The JSON names just the fields to change.
        Engine::Serial::ReadContext context("test");
        Engine::Serial::ReadFields(Engine::Json::parse(fields), *manager, context);
        return manager;
    }
    template <class Predicate>
    bool Until(Predicate done, int frames = 300) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is evaluated once more for the result, which also counts a success in the last allowed
        // frame; the predicate must therefore be harmless to call repeatedly.
        for (int frame = 0; frame < frames && !done(); ++frame) Frames(1);
        return done();
    }
    GameManager* PlayArena(int node, const std::string& fields = R"({"_skipIntro": true})") {
        GameManager* manager = LoadArena(node, fields);
        // Returns with the match in play. Callers that need to look at the set-up phase use
        // LoadArena and run the frames themselves.
        EXPECT_TRUE(Until([&] { return manager->IsPlaying(); }));
        return manager;
    }
    static Hero* HeroAt(int index) { return HeroManager::Instance()->GetHero(index); }
    /// Scores that put the player's hero at `rank`: that many computer heroes above it, the others below.
    static void RankPlayer(int rank) {
        // Ranks count from 0. For rank 1 the player has 5, hero 1 gets 10 and the later heroes 0,
        // so exactly one hero is above. No two scores around the player are equal, which keeps the
        // result independent of how ties are broken. The closing assertion leaves only this helper
        // when it fails; the calling test goes on.
        HeroAt(0)->HeroScore()->UpdateScore(5);
        for (int h = 1; h < HeroManager::Instance()->NumberOfHeroes(); ++h)
            HeroAt(h)->HeroScore()->UpdateScore(h <= rank ? 10 : 0);
        ASSERT_EQ(Game::Score::ScoreManager::Instance()->RankByHero(0), rank);
    }
    static void CompleteQuest(int heroIndex) {
        QuestManager* quests = QuestManager::Instance();
        // A quest can have several steps, so the amount is fed in repeatedly until the quest
        // reports completion. The limit of 8 turns a quest that cannot be completed into a failed
        // expectation in the caller instead of an endless loop.
        for (int i = 0; i < 8 && !quests->IsQuestCompleted(heroIndex); ++i)
            quests->IncreaseCurrentAmount(heroIndex, 9999);
    }
    void PressKey(Engine::KeyCode key) {
        // Key down and key up are queued in separate frames, so the game gets a frame with the key
        // held, and a second call for the same key counts as a new press.
        Engine::Input::Current()->Queue({.kind = Engine::PlatformEvent::Kind::KeyDown, .key = key});
        Frames(1);
        Engine::Input::Current()->Queue({.kind = Engine::PlatformEvent::Kind::KeyUp, .key = key});
        Frames(1);
    }
    static int Attempts(int node) {
        // Reads the stored value directly, under the key prefix followed by the node number, so
        // the check covers what was written and not a manager's own copy.
        return Engine::PreferencesStore::Current().GetInt(ProgressionDataManager::NodeAttempts +
                                                          std::to_string(node));
    }
    static int Materials() {
        int units = 0;
        for (int kind = 0; kind < 6; ++kind)
            units += CurrencyDataManager::Instance()->CurrentMaterials(EquipmentPieceType(kind));
        return units;
    }
    /// The texts of the controller's debug trace of one phase ("set-up" or "start"), in order.
    static std::vector<std::string> Trace(const Engine::Log::Capture& log, const std::string& phase) {
        // Keeps the text after the marker and skips lines without it. A line ending in ": set-up:
        // fog of war" gives "fog of war" for the phase "set-up" and nothing for "start".
        std::vector<std::string> steps;
        const std::string marker = ": " + phase + ": ";
        for (const std::string& text : log.Texts(Engine::Log::Level::Debug))
            if (auto at = text.find(marker); at != std::string::npos)
                steps.push_back(text.substr(at + marker.size()));
        return steps;
    }
};

// Runs tutorial and level, each with and without the intro, and compares whole step lists, so a
// missing, extra or swapped step fails. A new set-up or start step in the controller must be added
// here at its place.
TEST_F(GameManagerTest, SetsTheMatchUpInItsOrderWhenTheMapArrivesAndStartsPlayAfterTheIntroOrAFastStart) {
    struct Case {
        int node;
        bool skipIntro;
    };
    for (Case c :
         {Case{Tutorial, true}, Case{Tutorial, false}, Case{MeadowDash, true}, Case{MeadowDash, false}}) {
        const bool tutorial = c.node == Tutorial;
        SCOPED_TRACE(std::string(tutorial ? "tutorial" : "level") +
                     (c.skipIntro ? ", fast start" : ", intro"));
        // Made anew for each case and before the load, so the trace holds all the steps of this
        // arena and none of the previous one.
        Engine::Log::Capture log;
        GameManager* manager =
            LoadArena(c.node, std::string(R"({"_skipIntro": )") + (c.skipIntro ? "true}" : "false}"));
        Frames(1);
        // The clock exists before the map arrives, with the whole match time, and does not count yet.
        ASSERT_NE(manager->MatchCountDown(), nullptr);
        EXPECT_FALSE(manager->IsSetUp());
        EXPECT_FALSE(manager->MatchCountDown()->IsCounting());
        EXPECT_FLOAT_EQ(manager->GetRemainingTime(), 120.0f);
        ASSERT_TRUE(Until([&] { return manager->IsSetUp(); }));

        std::vector<std::string> setUp = {"map",    "item pools",           "placeholders", "coin hot spots",
                                          "quests", "hero projectile pool", "player's hero"};
        if (tutorial) setUp.push_back("unbeatable hero");
        for (const char* step : {"camera follow", "fog of war", "enemy slots", "pre-placed enemy pools",
                                 "enemy projectile pools", "score", "match display", "player's quest",
                                 "pre-placed enemies", "display events", "joystick hidden", "fade-in"})
            setUp.push_back(step);
        setUp.push_back(c.skipIntro ? "fast start" : "start sequence");
        setUp.push_back("camera distance");
        EXPECT_EQ(Trace(log, "set-up"), setUp);
        EXPECT_EQ(HeroAt(0)->health()->DamageReduction(), tutorial ? 100.0f : 0.0f);
        EXPECT_FALSE(Game::Unit::Hero::Input::Joystick::Instance()->gameObject()->activeSelf());

        if (c.skipIntro) {
            // A fast start needs no event: after a tenth of a second play must begin by itself,
            // with two more frames allowed for rounding of the frame times.
            Seconds(0.1);
            EXPECT_TRUE(Until([&] { return manager->IsPlaying(); }, 2));
        } else {
            // The start sequence's end starts play; nothing else does.
            Seconds(3);
            EXPECT_FALSE(manager->IsPlaying());
            // The test raises the event itself and checks on the next line without running a
            // frame, so the handler has to start play directly and not merely schedule it.
            UI::UIManager::Instance()->OnMatchStartAnimationEnded.Invoke();
            EXPECT_TRUE(manager->IsPlaying());
        }
        std::vector<std::string> start;
        if (!tutorial) start.push_back("computer heroes' quests");
        for (const char* step : {"item indicators", "heroes", "enemy slots", "villain", "pre-placed enemies",
                                 "tutorial text", "joystick", "music"})
            start.push_back(step);
        if (!tutorial) start.push_back("clock, score and notifications");
        EXPECT_EQ(Trace(log, "start"), start);
        EXPECT_EQ(manager->MatchCountDown()->IsCounting(), !tutorial) << "the tutorial has no time limit";
        // A step index of 0 or more means that the hero has a quest. In the tutorial hero 1 has
        // none, which matches the missing "computer heroes' quests" step in the trace.
        EXPECT_EQ(QuestManager::Instance()->CurrentStepIndex(1) >= 0, !tutorial) << "computer heroes' quests";
        EXPECT_EQ(Game::Unit::Villain::VillainAI::Instance()->enabled(), !tutorial)
            << "the tutorial summons nothing";
        EXPECT_TRUE(Game::Unit::Hero::Input::Joystick::Instance()->gameObject()->activeSelf());
    }
}

TEST_F(GameManagerTest, EveryLevelsMapArrivesAndIsPlayedWithItsPlaceholdersHotSpotsHazardsAndFog) {
    const int levels = int(NodeManager::Instance()->levels().size());
    // Pins the number of levels, so that adding or removing one is noticed here; the loop itself
    // would adapt silently to any count.
    ASSERT_EQ(levels, 11);
    for (int node = 0; node < levels; ++node) {
        auto level = NodeManager::Instance()->levels()[size_t(node)];
        SCOPED_TRACE(level->SceneTitle());
        Engine::Log::Capture log;
        PlayArena(node);
        Frames(30);
        // The message shows the first captured error. The emptiness test is needed because the
        // message is built from a list that may have no first element.
        EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u)
            << (log.Texts(Engine::Log::Level::Error).empty() ? "" : log.Texts(Engine::Log::Level::Error)[0]);
        // The map came in: every placeholder was used, the heroes stand where the map put them.
        EXPECT_NE(rt().scenes().GetSceneByBuildIndex(level->SceneNumber()), nullptr);
        EXPECT_TRUE(Engine::FindObjectsOfType<Game::Map::PlaceHolders::PlaceHolder>().empty());
        ASSERT_EQ(HeroManager::Instance()->NumberOfHeroes(), 4);
        Hero* player = HeroAt(0);
        EXPECT_TRUE(player->IsAlive());
        auto* placeholders = Game::Map::PlaceHolders::PlaceHolderManager::Instance();
        // The coin list still has its entries although the placeholder objects are gone. Five is
        // also the smallest number of coins that can form a hot spot, which is expected two lines
        // below.
        EXPECT_GE(placeholders->GetCoinList().size(), 5u);
        EXPECT_FALSE(placeholders->GetEnemyList().empty());
        EXPECT_FALSE(Game::Map::CoinHotSpotManager::Instance()->GetHotSpots().empty());
        EXPECT_FALSE(Engine::FindObjectsOfType<Game::Map::Stats::EnvironmentContactDamage>().empty());
        // The fog is on and already clear around the player's hero.
        auto* fog = Game::Map::OldMap::Arena::FogOfWar::Instance();
        ASSERT_TRUE(fog->IsEnabled());
        EXPECT_FALSE(fog->IsPointCoveredByFog(player->transform()->position(), 0.5f));
        EXPECT_GE(QuestManager::Instance()->CurrentStepIndex(0), 0);
    }
}

TEST_F(GameManagerTest, EachEndReportsCountsTheAttemptPaysByRankAndDrawsEquipment) {
    enum class End { TimeUp, Death, PlayerQuest, OtherQuest };
    struct Case {
        const char* name;
        int node;
        End end;
        int rank;
        int goldBeyondGathered;  ///< rank, completion and final-node gold
        const char* outcome;
        bool advances;
        int pieces, units;
    };
    // Ranks 0 to 3 bring 150, 90, 50 and 20 gold. The player's completed quest adds 60 on
    // MeadowDash; on MeadowKing it adds 120, and the final node 300 more, so first place there
    // gives 150 + 120 + 300 = 570. The outcome is a word for time up and death, and the player's
    // rank as text when a quest ended the match. Only the player's own quest advances the node.
    const Case cases[] = {
        {"time up, first", MeadowDash, End::TimeUp, 0, 150, "TimeUp", false, 2, 6},
        {"time up, second", MeadowDash, End::TimeUp, 1, 90, "TimeUp", false, 1, 3},
        {"time up, third", MeadowDash, End::TimeUp, 2, 50, "TimeUp", false, 0, 1},
        {"time up, fourth", MeadowDash, End::TimeUp, 3, 20, "TimeUp", false, 0, 0},
        {"death, fourth", MeadowDash, End::Death, 3, 20, "Death", false, 0, 0},
        {"win, first", MeadowDash, End::PlayerQuest, 0, 150 + 60, "0", true, 2, 6},
        {"win, second", MeadowDash, End::PlayerQuest, 1, 90 + 60, "1", true, 1, 3},
        {"loss, second", MeadowDash, End::OtherQuest, 1, 90, "1", false, 1, 3},
        {"loss, fourth", MeadowDash, End::OtherQuest, 3, 20, "3", false, 0, 0},
        {"final-node win", MeadowKing, End::PlayerQuest, 0, 150 + 120 + 300, "0", true, 2, 6},
        {"tutorial win", Tutorial, End::PlayerQuest, 0, 0, "0", true, 0, 0},
        {"tutorial death", Tutorial, End::Death, 3, 20, "Death", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool tutorial = c.node == Tutorial;
        // Each case needs its own empty profile: the expected retry number 1 and the attempt count
        // 2 hold only for a node's first match.
        FreshProfile();
        Engine::Log::Capture quiet;
        analytics.events.clear();
        GameManager* manager = PlayArena(c.node);
        const int goldBefore = CurrencyDataManager::Instance()->CurrentGold();
        const size_t inventoryBefore = EquipmentDataManager::Instance()->GetInventoryPieces().size();
        const int materialsBefore = Materials();
        // Experience gained in play is paid as gold at the end. The check below asks for at least
        // 7, not exactly 7, because the hero may gather more while frames run.
        HeroAt(0)->GainXp(7);
        // After a death the scores are left alone, so the expected rank 3 has to come from the
        // match itself.
        if (c.end != End::Death) RankPlayer(c.rank);
        switch (c.end) {
            case End::TimeUp:
                // Cuts the clock to a hundredth of a second, so the time runs out in the ordinary
                // way during the frames that follow, without calling the handler directly.
                manager->MatchCountDown()->SetTotalTime(0.01f);
                break;
            case End::Death:
                // This has to kill the tutorial's hero as well, although that hero carries a
                // damage reduction of 100; the tutorial death case depends on it.
                HeroAt(0)->health()->Damage(1e6f, {}, false, true, 1, 0, false);
                break;
            case End::PlayerQuest:
                CompleteQuest(0);
                break;
            case End::OtherQuest:
                CompleteQuest(1);
                break;
        }
        ASSERT_TRUE(Until([&] { return manager->IsMatchEnded(); }));
        const int gathered = manager->AccumulatedGoldAmount();
        EXPECT_GE(gathered, 7);
        // Play stops at once; experience from here on is not paid.
        EXPECT_FALSE(manager->MatchCountDown()->IsCounting());
        EXPECT_FALSE(Game::Unit::Hero::Input::Joystick::Instance()->gameObject()->activeSelf());
        // Given after the end but before the report. The total compared once the report is out
        // must still equal the amount read at the end, so these 40 must not enter the pay.
        HeroAt(0)->GainXp(40);
        EXPECT_FALSE(manager->IsReported());
        // The frame that reports and pays saves it all in one transaction: a game stopped in it keeps
        // all of the attempt, node, gold and draws, or none.
        auto& store = Engine::PreferencesStore::Current();
        // Overwritten on each pass. The loop stops as soon as the match is reported, so the value
        // left is the number of commits in the reporting frame alone, and saves in earlier frames
        // do not disturb it.
        uint64_t commitsInThePayingFrame = 0;
        for (int frame = 0; frame < 70 && !manager->IsReported(); ++frame) {
            const uint64_t commits = store.commits();
            Frames(1);
            commitsInThePayingFrame = store.commits() - commits;
        }
        ASSERT_TRUE(manager->IsReported());
        EXPECT_EQ(commitsInThePayingFrame, 1u);
        EXPECT_EQ(manager->AccumulatedGoldAmount(), gathered);
        EXPECT_EQ(Game::Score::ScoreManager::Instance()->RankByHero(0), c.rank);

        auto ends = Events("game_end");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(Text(ends[0]->properties, "outcome"), c.outcome);
        EXPECT_EQ(Text(ends[0]->properties, "game_level"), std::to_string(c.node));
        EXPECT_EQ(Text(ends[0]->properties, "retry_number"), "1");
        EXPECT_EQ(Text(ends[0]->properties, "game_type"),
                  Engine::EnumInfo<Game::Quest::QuestType>::ToString(
                      NodeManager::Instance()->levels()[size_t(c.node)]->QuestData()->Type()));
        EXPECT_EQ(Attempts(c.node), 2) << "counted after the report";
        EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), c.node + (c.advances ? 1 : 0));
        // (A saved node past the tutorial marks it cleared anyway, at the store's start.)
        if (tutorial) {
            EXPECT_EQ(ProgressionDataManager::Instance()->HasClearedTutorial(), c.advances);
        }
        // A tutorial win pays nothing, not even what was gathered, while a tutorial death pays
        // like any fourth place. With 7 gathered, a second-place win on MeadowDash pays 7 + 90 +
        // 60 = 157.
        const int paid = tutorial && c.end == End::PlayerQuest ? 0 : gathered + c.goldBeyondGathered;
        EXPECT_EQ(CurrencyDataManager::Instance()->CurrentGold() - goldBefore, paid);
        EXPECT_EQ(int(manager->EquipmentPieceInstanceRewards().size()), c.pieces);
        EXPECT_EQ(EquipmentDataManager::Instance()->GetInventoryPieces().size() - inventoryBefore,
                  size_t(c.pieces));
        int units = 0;
        for (const auto& [kind, count] : manager->EquipmentMaterialsRewards()) {
            // Counts the entries of this kind in the whole list; two entries of one kind would
            // also break the one-report-per-entry match further down. The capture copies the kind
            // under its own name, as not every compiler can capture a structured binding directly.
            EXPECT_EQ(std::count_if(manager->EquipmentMaterialsRewards().begin(),
                                    manager->EquipmentMaterialsRewards().end(),
                                    [kind = kind](const auto& entry) { return entry.first == kind; }),
                      1)
                << "one entry per kind";
            units += count;
        }
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(Materials() - materialsBefore, c.units);
        // Reported: the gold paid (when anything is), then one balance change per material kind drawn.
        auto changes = Events("game_transaction_item");
        const size_t goldReports = tutorial && c.end == End::PlayerQuest ? 0 : 1;
        // Asserted, not just expected, because the lines below index into the list. With gold
        // paid, entry 0 is the gold and entry 1 belongs to the first material; for a tutorial win
        // both counts are zero.
        ASSERT_EQ(changes.size(), goldReports + manager->EquipmentMaterialsRewards().size());
        if (goldReports) {
            EXPECT_EQ(Text(changes[0]->properties, "item_id"), "Gold");
            EXPECT_EQ(Text(changes[0]->properties, "item_quantity"), std::to_string(paid));
            EXPECT_EQ(Text(changes[0]->properties, "item_balance"),
                      std::to_string(CurrencyDataManager::Instance()->CurrentGold()));
            EXPECT_EQ(Text(changes[0]->properties, "reference_type"), "game_end");
        }
        for (size_t i = goldReports; i < changes.size(); ++i)
            EXPECT_EQ(Text(changes[i]->properties, "item_quantity"),
                      std::to_string(manager->EquipmentMaterialsRewards()[i - goldReports].second));
    }
}

// An end whose writes cannot all be saved (a full disk) saves none of them, and the pieces it drew
// leave the record in memory too: nothing can later store them without the gold, node and attempt.
TEST_F(GameManagerTest, AnEndThatCannotBeSavedKeepsNothingOfItsPay) {
    FreshProfile();
    Engine::Log::Capture log;
    GameManager* manager = PlayArena(MeadowDash);
    const int gold = CurrencyDataManager::Instance()->CurrentGold();
    const size_t inventory = EquipmentDataManager::Instance()->GetInventoryPieces().size();
    const int attempts = Attempts(MeadowDash);
    // Placed after the arena is in play and the starting values are read, so that set-up can still
    // save. Only the "Gold" write is refused, yet the node, attempts, materials and pieces checked
    // below must stay unchanged too, which shows that they share one batch.
    AqTest::RefuseWritesOf(Engine::PreferencesStore::Current().file(), "Gold");
    RankPlayer(0);
    CompleteQuest(0);
    ASSERT_TRUE(Until([&] { return manager->IsReported(); }));
    EXPECT_EQ(manager->EquipmentPieceInstanceRewards().size(), 2u) << "drawn and shown";
    EXPECT_EQ(EquipmentDataManager::Instance()->GetInventoryPieces().size(), inventory);
    EXPECT_EQ(CurrencyDataManager::Instance()->CurrentGold(), gold);
    // Can be compared with 0 because the profile was wiped at the start of the test.
    EXPECT_EQ(Materials(), 0);
    EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), MeadowDash);
    EXPECT_EQ(Attempts(MeadowDash), attempts);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "dropped a batch"), 1u);
}

TEST_F(GameManagerTest, OnlyTheFirstEndOfAMatchRunsAndALeaveTakesTheEndToo) {
    {
        SCOPED_TRACE("two ends in one frame, then a leave");
        Engine::Log::Capture log;
        GameManager* manager = PlayArena(MeadowDash);
        auto* enemies = Game::Unit::Enemy::EnemyManager::Instance();
        // Allows 1200 frames, as the villain needs time to summon. Without an enemy the peak would
        // be 0 and the log check below would prove little.
        ASSERT_TRUE(Until([&] { return enemies->PeakAliveEnemies() > 0; }, 1200)) << "the villain summons";
        analytics.events.clear();
        // All ends come with no frame between them, and the computer hero's quest is first. The
        // match therefore counts as a loss, and the node stays put even though the player's quest
        // is completed right after it.
        CompleteQuest(1);
        CompleteQuest(0);
        manager->CountDown_OnCountDownEnded();
        manager->Hero_OnHeroDead();
        EXPECT_FALSE(manager->EndMatchByLeaving()) << "the leave button must do nothing after an end";
        Seconds(2);
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "match over"), 1u);
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "another hero completed the quest"), 1u);
        const std::string peak = ", peak " + std::to_string(enemies->PeakAliveEnemies()) + " enemies alive";
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, peak), 1u) << "the line ends with the match's peak";
        EXPECT_EQ(Events("game_end").size(), 1u);
        EXPECT_EQ(Attempts(MeadowDash), 2);
        EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), MeadowDash);
    }
    {
        SCOPED_TRACE("a leave, then an end");
        Engine::Log::Capture log;
        GameManager* manager = PlayArena(LostChest);
        analytics.events.clear();
        EXPECT_TRUE(manager->EndMatchByLeaving());
        // Read after the leave, so the comparison shows that the later quest completion and
        // time-up pay nothing.
        const int gold = CurrencyDataManager::Instance()->CurrentGold();
        CompleteQuest(0);
        manager->CountDown_OnCountDownEnded();
        Seconds(2);
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "match over"), 0u);
        EXPECT_TRUE(Events("game_end").empty()) << "the leave button reports its own end";
        EXPECT_EQ(CurrencyDataManager::Instance()->CurrentGold(), gold);
        EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), LostChest);
    }
}

TEST_F(GameManagerTest, DeveloperKeysWinOnceAndStayDeadAfterTheEnd) {
    {
        SCOPED_TRACE("the win key, pressed again and followed by the lose key");
        Engine::Log::Capture log;
        GameManager* manager = PlayArena(MeadowDash, R"({"_skipIntro": true, "_enableHacks": true})");
        PressKey(Engine::KeyCode::W);
        EXPECT_TRUE(manager->IsMatchEnded());
        // The match is already over here, so neither key may do anything: a second win would move
        // the saved node on by two.
        PressKey(Engine::KeyCode::W);
        PressKey(Engine::KeyCode::L);
        Seconds(2);
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "WIN HACK!"), 1u);
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "LOSE HACK!"), 0u);
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "the player completed the quest"), 1u);
        EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), MeadowDash + 1);
    }
    {
        SCOPED_TRACE("the tutorial won by its quest, then the win key");
        Engine::Log::Capture log;
        // Loading the arena sets the saved node back to the tutorial, so the win in the block
        // above does not affect the node expected here.
        PlayArena(Tutorial, R"({"_skipIntro": true, "_enableHacks": true})");
        CompleteQuest(0);
        PressKey(Engine::KeyCode::W);
        Seconds(2);
        EXPECT_EQ(log.Count(Engine::Log::Level::Info, "WIN HACK!"), 0u);
        EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), Tutorial + 1) << "advanced once";
    }
}

TEST_F(GameManagerTest, AHerosKeyAndChestAreMadeOnceWhateverStepLeadsToThem) {
    auto keys = [](int heroIndex) {
        int count = 0;
        // Filters by hero, since keys of other heroes may lie on the same map.
        for (auto* key : Engine::FindObjectsOfType<Game::Collectible::KeyItem>())
            if (key->HeroIndex() == heroIndex) ++count;
        return count;
    };
    {
        SCOPED_TRACE("a key-and-chest quest: made at its assignment");
        PlayArena(LostChest);
        ASSERT_TRUE(QuestManager::Instance()->IsCollectKeyQuestStepEnabled(0));
        EXPECT_EQ(keys(0), 1);
        // The step-completed notice of a hero now on its key step finds its key on the map already.
        QuestManager::Instance()->OnStepCompleted.Invoke({0, ""});
        EXPECT_EQ(keys(0), 1);
    }
    {
        SCOPED_TRACE("the tutorial: made when its key step comes");
        PlayArena(Tutorial);
        QuestManager* quests = QuestManager::Instance();
        EXPECT_EQ(keys(0), 0);
        // Stops at the first key step. The completion test ends the loop if no such step ever
        // comes, and the key count then fails the test. The count is taken without running a
        // frame, so the key has to be made within the step change itself.
        while (!quests->IsCollectKeyQuestStepEnabled(0) && !quests->IsQuestCompleted(0))
            quests->IncreaseCurrentAmount(0, 9999);
        EXPECT_EQ(keys(0), 1);
    }
}

TEST_F(GameManagerTest, TheTutorialsEndLoadsTheArenaForTheSavedNodeAndAWonMatchIsSaved) {
    PlayArena(Tutorial);
    CompleteQuest(0);
    ASSERT_TRUE(Until([] { return GameManager::Instance()->IsReported(); }, 70));
    // Refers to the tutorial's controller so that its destruction can be seen: the reference then
    // gives null. Checking the current instance alone could mistake the old controller for the new
    // one, and between the two scenes there may be no instance at all.
    const Engine::Ref<GameManager> tutorial(GameManager::Instance());
    // The end banner plays out, then the fade, the loading screen and the load: the first level is set
    // up on its map.
    ASSERT_TRUE(Until(
        [&] {
            GameManager* next = GameManager::Instance();
            return !tutorial.Get() && next && next->IsSetUp() && !next->IsTutorial();
        },
        900));
    EXPECT_NE(rt().scenes().GetSceneByBuildIndex(NodeManager::Instance()->levels()[1]->SceneNumber()),
              nullptr);

    CompleteQuest(0);
    ASSERT_TRUE(Until([] { return GameManager::Instance()->IsReported(); }, 70));
    const int gold = CurrencyDataManager::Instance()->CurrentGold();
    const size_t pieces = EquipmentDataManager::Instance()->GetInventoryPieces().size();
    // Makes sure that there is something to save; otherwise the comparisons after the restart
    // could pass with zero on both sides.
    EXPECT_GT(gold, 0);
    EXPECT_GT(pieces, 0u);
    // Brings the game up again from the store, so the values checked below are the saved ones. Two
    // wins from node 0 give node 2.
    Restart();
    {
        Engine::Log::Capture quiet;
        rt().scenes().LoadSceneNow(0);
    }
    EXPECT_EQ(CurrencyDataManager::Instance()->CurrentGold(), gold);
    EXPECT_EQ(EquipmentDataManager::Instance()->GetInventoryPieces().size(), pieces);
    EXPECT_EQ(ProgressionDataManager::Instance()->GetNode(), 2);
    EXPECT_TRUE(ProgressionDataManager::Instance()->HasClearedTutorial());
}

}  // namespace
