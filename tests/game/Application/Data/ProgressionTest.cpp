/*
 * Checks how the player's place in a list of level nodes is stored in the preferences and read
 * back through the progression manager and the node manager. The tests spawn the managers from
 * JSON, set a node index or attempt count through a manager or straight in PlayerPrefs, then
 * compare level titles, stored integers and captured log lines. The stored "Node" integer is the
 * state both managers work on: moving it through one changes what the other returns.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "FoundationFixture.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using Application::Data::Progression::LevelData;
using Application::Data::Progression::NodeManager;
using Application::Data::Progression::ProgressionDataManager;
using Engine::Json;
using Engine::PlayerPrefs;

class ProgressionTest : public AqTest::FoundationTest {
protected:
    // Dereferences the singleton, so a test has to spawn the manager first, directly or through
    // Nodes().
    ProgressionDataManager& progression() { return *ProgressionDataManager::Instance(); }

    /// Spawns the progression manager and a node list of inline levels named by their titles; a title
    /// ending in '!' is a chapter's final node.
    NodeManager* Nodes(const std::vector<std::string>& titles) {
        SpawnComponent<ProgressionDataManager>("ProgressionDataManager");
        Json levels = Json::array();
        // t.back() reads the last character, so a title must not be empty. The '!' stays part of
        // SceneTitle, which is why expected lists spell it out, as in "A3!".
        for (const std::string& t : titles)
            levels.push_back({{"$type", "LevelData"},
                              {"ChapterSprite", nullptr},
                              {"SceneTitle", t},
                              {"GoldAmountOnCompletion", 0},
                              {"IsFinalNode", t.back() == '!'},
                              {"GoldAmountOnFinalNodeCompletion", 0},
                              {"SceneNumber", 3},
                              {"IsTutorial", true},
                              {"QuestData", {{"$asset", "data/Quests/Tutorial.json"}}},
                              {"EnemyHealthMultiplier", 1},
                              {"EnemyDamageMultiplier", 1}});
        return SpawnComponent<NodeManager>("NodeManager", {{"_levelsData", levels}});
    }
    // Reduces levels to their titles in list order, so that a failed comparison prints readable
    // names.
    static std::vector<std::string> Titles(const std::vector<std::shared_ptr<const LevelData>>& levels) {
        std::vector<std::string> out;
        for (auto& l : levels) out.push_back(l->SceneTitle());
        return out;
    }
};

TEST_F(ProgressionTest, AFreshInstallStartsOnTheFirstNodeAtItsFirstAttempt) {
    SpawnComponent<ProgressionDataManager>("ProgressionDataManager");
    // The key is absent until GetNode() runs. That read returns 0 and also writes the key, as the
    // second HasKey() shows.
    EXPECT_FALSE(PlayerPrefs::HasKey("Node"));
    EXPECT_EQ(progression().GetNode(), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("Node"));
    EXPECT_FALSE(progression().HasClearedTutorial());
    // Attempts start at 1, not 0, and the key is "NodeAttempts" followed by the node index.
    EXPECT_EQ(progression().GetNodeAttempts(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NodeAttempts0"), 1);
    progression().ClearTutorial();
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialCleared"), 1);
}

TEST_F(ProgressionTest, AttemptsAreCountedPerNodeAndLogged) {
    SpawnComponent<ProgressionDataManager>("ProgressionDataManager");
    {
        // The block limits the capture to this one increment, so the exact list holds one line for
        // the count read, 1, and one for the count written, 2.
        Engine::Log::Capture log;
        progression().IncrementNodeAttempts();
        EXPECT_EQ(
            log.Texts(Engine::Log::Level::Info),
            (std::vector<std::string>{"GetNodeAttempts for node 0 - 1", "NewNodeAttempts for node 0 - 2"}));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("NodeAttempts0"), 2);
    // Node 12 has no stored count yet, so its increment starts from 1 and stores 2, while node 0
    // keeps its own 2.
    progression().SetNode(12);
    progression().IncrementNodeAttempts();
    EXPECT_EQ(PlayerPrefs::GetInt("NodeAttempts12"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("NodeAttempts0"), 2);
}

TEST_F(ProgressionTest, ChaptersAroundTheCurrentNode) {
    // Two chapters: indexes 0 to 2 end at "A3!", indexes 3 and 4 at "B2!". Node 5 is one past the
    // end.
    NodeManager* nodes = Nodes({"A1", "A2", "A3!", "B1", "B2!"});
    struct Case {
        int node;
        std::vector<std::string> previous, next;
        std::string current;
    };
    // The previous list runs from the start of the current chapter up to, but without, the current
    // node. The next list holds the rest of the chapter, except on a final node: node 2 gives the
    // whole following chapter, and node 4 gives nothing because none follows. Node 5 reads the
    // same as node 4.
    const Case cases[] = {
        {0, {}, {"A2", "A3!"}, "A1"}, {1, {"A1"}, {"A3!"}, "A2"}, {2, {"A1", "A2"}, {"B1", "B2!"}, "A3!"},
        {3, {}, {"B2!"}, "B1"},       {4, {"B1"}, {}, "B2!"},     {5, {"B1"}, {}, "B2!"},  // every node won
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        progression().SetNode(c.node);
        EXPECT_EQ(Titles(nodes->GetPreviousChaptersData()), c.previous);
        EXPECT_EQ(Titles(nodes->GetNextChaptersData()), c.next);
        // Started after the two chapter walks, so the warning count below covers
        // GetCurrentLevelData() alone. At node 5 that call falls back to the last level and warns
        // once.
        Engine::Log::Capture log;
        EXPECT_EQ(nodes->GetCurrentLevelData()->SceneTitle(), c.current);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "Last node reached"), c.node >= 5 ? 1u : 0u);
        EXPECT_EQ(nodes->NodeExists(), c.node < 5);
        // Expected to be true in the middle of a chapter as well: at node 0 the following node is
        // still in the same chapter.
        EXPECT_EQ(nodes->WillAdvanceChapter(), nodes->NodeExists());
    }
}

TEST_F(ProgressionTest, AdvancingStopsOnePastTheLastNode) {
    NodeManager* nodes = Nodes({"A1", "A2!"});
    nodes->AdvanceNode();
    EXPECT_EQ(PlayerPrefs::GetInt("Node"), 1);
    nodes->AdvanceNode();
    EXPECT_EQ(PlayerPrefs::GetInt("Node"), 2);
    // The node already equals the list size, 2, so this third call must leave it there.
    nodes->AdvanceNode();
    EXPECT_EQ(PlayerPrefs::GetInt("Node"), 2);
    EXPECT_FALSE(nodes->NodeExists());
}

TEST_F(ProgressionTest, ASaveBeyondTheTutorialWithoutTheFlagIsRepairedAtStart) {
    // Written before the manager exists, so that its start-up meets a save at node 3 with no
    // tutorial flag.
    PlayerPrefs::SetInt("Node", 3);
    SpawnComponent<ProgressionDataManager>("ProgressionDataManager");
    // Spawning alone does not write the flag; the repair comes with the first frame.
    EXPECT_FALSE(PlayerPrefs::HasKey("TutorialCleared"));
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialCleared"), 1);
}

TEST_F(ProgressionTest, ANodeBelowZeroIsRepairedToTheFirstNode) {
    NodeManager* nodes = Nodes({"A1", "A2!"});
    PlayerPrefs::SetInt("Node", -4);
    Engine::Log::Capture log;
    // This first read puts the stored -4 back to 0, so the chapter walk after it finds a sound
    // value. That is why two calls are expected to give one warning.
    EXPECT_EQ(nodes->GetCurrentLevelData()->SceneTitle(), "A1");
    EXPECT_EQ(Titles(nodes->GetPreviousChaptersData()), std::vector<std::string>{});
    EXPECT_EQ(PlayerPrefs::GetInt("Node"), 0);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "Node"), 1u);
}

TEST_F(ProgressionTest, AnAttemptCountBelowOneIsRepairedToTheFirstAttempt) {
    Nodes({"A1", "A2!"});
    for (int stored : {0, -7, INT_MIN}) {
        SCOPED_TRACE(stored);
        // Written anew in each round, because the round before left 2 under this key.
        PlayerPrefs::SetInt("NodeAttempts0", stored);
        Engine::Log::Capture log;
        EXPECT_EQ(progression().GetNodeAttempts(), 1);
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "NodeAttempts0"), 1u);
        // Counts on from the repaired 1 and so stores 2; counting on from a stored -7 would give
        // -6.
        progression().IncrementNodeAttempts();
        EXPECT_EQ(PlayerPrefs::GetInt("NodeAttempts0"), 2);
    }
}

// A gap in the node list is reported and left out, so the chapter walks never meet it.
TEST_F(ProgressionTest, AGapInTheNodeListIsLoggedAndLeftOut) {
    SpawnComponent<ProgressionDataManager>("ProgressionDataManager");
    // Started before the node list is spawned, because the gap is reported while the component is
    // being built.
    Engine::Log::Capture log;
    Json levels = Json::array({Json{{"$asset", "data/Levels/01_MeadowDash.json"}}, Json(nullptr),
                               Json{{"$asset", "data/Levels/02_SlimeHunt.json"}}});
    NodeManager* nodes = SpawnComponent<NodeManager>("NodeManager", {{"_levelsData", levels}});
    // The position in the message counts from 0, so the null in the middle is element 1.
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "_levelsData/1: must name an asset"), 1u);
    // Leaving the gap out moves the second level from index 2 to index 1, which makes node 2 one
    // past the end.
    EXPECT_EQ(Titles(nodes->levels()), (std::vector<std::string>{"1-1 Meadow Dash", "1-2 Slime Hunt"}));
    progression().SetNode(2);  // every node won: the walk back crosses where the gap was
    EXPECT_EQ(Titles(nodes->GetPreviousChaptersData()), std::vector<std::string>{"1-1 Meadow Dash"});
    EXPECT_TRUE(nodes->GetNextChaptersData().empty());
}

TEST_F(ProgressionTest, TheShippedPathStartsWithTheTutorialAsAChapterOfItsOwn) {
    LoadFirstScene();
    NodeManager& nodes = *NodeManager::Instance();
    // A fresh save stands on node 0. The next list being the following chapter shows that the
    // tutorial is itself a final node, like node 2 in ChaptersAroundTheCurrentNode.
    EXPECT_TRUE(nodes.GetCurrentLevelData()->IsTutorial());
    EXPECT_TRUE(nodes.GetPreviousChaptersData().empty());
    EXPECT_EQ(Titles(nodes.GetNextChaptersData()),
              (std::vector<std::string>{"1-1 Meadow Dash", "1-2 Slime Hunt", "1-3 Lost Chest",
                                        "1-4 Soul Harvest", "1-5 Meadow King"}));
}

}  // namespace
