/*
 * Checks how heroes gain, lose and are ranked by points, on the arena that QuestTestBase builds.
 * StartMatch has to run first, since it seats the heroes and hands them to the ScoreManager.
 * Scores then change by direct calls on a HeroScore, by quest progress, or frame by frame once
 * StartScoreTracking is on, and the tests read them back as a ranking string or from the rows of
 * the score board. Hero 0 is the player; computer heroes follow from index 1.
 */
#include <gtest/gtest.h>

#include "Game/Score/ScorePanel.h"
#include "game/Game/QuestFixture.h"

namespace {

using Game::Score::HeroScore;

/// Levels: a coin race, a key and chest.
class ScoreTest : public AqTest::QuestTestBase {
protected:
    // The order matters: level 0 is current at the start, and UseQuest(1) switches to the key and
    // chest.
    std::vector<std::string> Quests() const override {
        return {R"({"$asset": "data/Quests/CollectCoins.json"})",
                R"({"$asset": "data/Quests/FindKeyAndChest.json"})"};
    }
    HeroScore* ScoreOf(int hero) { return heroes->GetHero(hero)->HeroScore(); }
    // One digit per hero, best first, so a digit's position is that hero's rank: "2013" means hero
    // 2 leads.
    std::string Ranking() {
        std::string order;
        for (const auto& s : scores->HeroScores()) order += std::to_string(s->HeroIndex());
        return order;
    }
};

TEST_F(ScoreTest, TheRankingIsAStableSortByScoreAndADeadHerosMinusOneStays) {
    StartMatch(3);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* ranking;
    };
    // The steps build on each other. After the second tie step the scores are 0, 0, 5, 5 for
    // heroes 0 to 3, and the player's -1 then drops it behind hero 1's 0.
    const Step steps[] = {
        {"the start is hero index order", [] {}, "0123"},
        {"hero 2 takes 5", [&] { ScoreOf(2)->AddScore(5); }, "2013"},
        {"hero 3 ties it and stays behind", [&] { ScoreOf(3)->AddScore(5); }, "2301"},
        {"the player dies: -1, below every 0", [&] { ScoreOf(0)->Disqualify(); }, "2310"},
        {"its last icons land after its death",
         [&] {
             // AddScore(100) alone would lift hero 0 past the leaders' 5 points, so the unchanged
             // order shows that -1 is final.
             ScoreOf(0)->AddScore(100);
             ScoreOf(0)->SetKeyScore();
             ScoreOf(0)->SetChestScore();
             ScoreOf(0)->UpdateScore(9999);
         },
         "2310"},
        {"hero 1 counts its key", [&] { ScoreOf(1)->SetKeyScore(); }, "1230"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Ranking(), s.ranking);
    }
    EXPECT_EQ(scores->ScoreByHero(0), -1);
    EXPECT_TRUE(scores->AreMultipleHeroesAlive());
    // Stopping freezes the order but not the points. Hero 3 keeps its zero-based place 2 in "1230"
    // while its 5 points grow to 1005.
    scores->StopCounting();
    ScoreOf(3)->AddScore(1000);
    EXPECT_EQ(scores->RankByHero(3), 2) << "the frozen order";
    EXPECT_EQ(scores->ScoreByHero(3), 1005) << "the live score";
    // An index without a hero gives -1 for both, the same number as a dead hero's score.
    EXPECT_EQ(scores->RankByHero(7), -1);
    EXPECT_EQ(scores->ScoreByHero(7), -1);
}

TEST_F(ScoreTest, DistanceScoresFallFromTheFullScoreAtTheItemToZeroAtOneHundredMetres) {
    StartMatch(0);
    HeroScore* score = ScoreOf(0);
    struct Case {
        float distance;
        int key, chest;
    };
    // The key score is 500 less 5 per metre, rounded down, and the chest score lies 500 higher:
    // 0.5 m gives 497.5, so 497, and 997. Nothing is clamped past 100 m, hence -250 at 150 m.
    const Case cases[] = {{0, 500, 1000}, {0.5f, 497, 997}, {50, 250, 750}, {100, 0, 500}, {150, -250, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        score->UpdateKeyScoreByDistance(c.distance);
        EXPECT_EQ(score->Score(), c.key);
        score->UpdateChestScoreByDistance(c.distance);
        EXPECT_EQ(score->Score(), c.chest);
    }
}

TEST_F(ScoreTest, EachFrameEveryLivingHeroIsScoredByItsDistanceToItsOwnKeyThenChest) {
    // The level must be picked before StartMatch, which assigns the quests, and the key spots set
    // before the keys are made from them.
    UseQuest(1);
    // The floor is taken on the float product, so a hero a hair off its start may lose a point.
    places->keySpots[0] = {0, 0, 50};   // 50 from the player
    // StartMatch puts hero 1 at (-3, 0, -6) and hero 2 at (0, 0, -6), so the distances are 14 + 6
    // = 20 and 44 + 6 = 50.
    places->keySpots[1] = {-3, 0, 14};  // 20 from hero 1
    places->keySpots[2] = {0, 0, 44};   // 50 from hero 2
    StartMatch(2);
    scores->StartScoreTracking();
    Frames(1);
    // 500 - 5 × 50 = 250, and for hero 1 500 - 5 × 20 = 400.
    EXPECT_NEAR(ScoreOf(0)->Score(), 250, 1);
    EXPECT_NEAR(ScoreOf(1)->Score(), 400, 1);
    EXPECT_NEAR(ScoreOf(2)->Score(), 250, 1);
    EXPECT_EQ(Ranking()[0], '1');
    quests->IncreaseCurrentKeyAmount(1, 1);  // hero 1 takes its key: on to the chest, 8 from its start
    // The chest already exists, so it is moved itself; chestSpots is read only when a chest is
    // made. 8 m away gives 1000 - 40 = 960.
    places->chests[1]->transform()->SetPosition({-3, 0, 2});
    ScoreOf(2)->Disqualify();
    Frames(1);
    EXPECT_NEAR(ScoreOf(1)->Score(), 500 + 460, 1);
    EXPECT_EQ(ScoreOf(2)->Score(), -1) << "a dead hero is left out of the distance scoring";
    EXPECT_EQ(Ranking(), "102");

    UseQuest(0);
    quests->AssignQuest(0);  // a coin race: no distances
    const int before = ScoreOf(0)->Score();
    quests->IncreaseCurrentCoinAmount(0, 3);
    // Tracking is still on, so a distance score would overwrite the coins during these frames.
    Frames(2);
    EXPECT_EQ(ScoreOf(0)->Score(), before + 3) << "coins add to what the score was";
}

TEST_F(ScoreTest, TheBoardListsTheHeroesByRankAndKeepsADeadHerosLook) {
    AqTest::Spawn(
        R"({"name": "Board", "transform": {"$type": "RectTransform"}, "components": [{"$type": "Canvas"}],
                      "children": [{"$template": "templates/UI/ScorePanel.json"}]})");
    auto* board = Game::Score::ScorePanel::Instance();
    StartMatch(3);
    // The rows show the heroes' names, so the match is started before the board is set up.
    board->Initialize();
    auto row = [&](int hero) { return board->Row(hero); };
    EXPECT_EQ(row(0)->nameText()->text(), player->Name());
    EXPECT_EQ(row(2)->scoreText()->text(), "0");
    ScoreOf(2)->AddScore(12);
    ScoreOf(1)->Disqualify();
    ScoreOf(3)->AddScore(4);
    // The last character of a row object's name is its hero index, and the child order is the
    // order on the board. No frame runs after the score changes, so the board must follow them at
    // once.
    std::string board_order;
    for (Engine::Transform* t : board->transform()->children()) board_order += t->gameObject()->name().back();
    EXPECT_EQ(board_order, "2301");
    EXPECT_EQ(row(2)->scoreText()->text(), "12");
    // A dead hero's row shows no number rather than -1.
    EXPECT_EQ(row(1)->scoreText()->text(), "");
    EXPECT_TRUE(row(1)->deathOverlay()->activeSelf());
    EXPECT_FALSE(row(0)->deathOverlay()->activeSelf());
}

}  // namespace
