/*
 * Checks what the player sees once a match is over: the frozen ranking, the banner, then the
 * rewards panel with its items popping in one after another. A test first fixes the ranking with
 * EndWithScores, then asks the display for a time's-up or quest-completed ending, because the rows
 * show the scores as they stood when counting stopped. CheckRewards then steps frame by frame and
 * compares texts, reveal times and the particle queue that the menu empties later. The last test
 * presses the panel's buttons and looks at which scene ends up active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application/Data/Equipment/EquipmentPieceType.h"
#include "Application/Utils/SceneLoader.h"
#include "Game/Match/MatchEndPanel.h"
#include "Game/Match/RewardsPanel.h"
#include "UI/MainMenu/RewardUIParticleManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Game/Match/MatchDisplayFixture.h"

namespace {

using Application::Data::Equipment::EquipmentPieceType;
using Game::Equipment::EquipmentPieceInstance;
using Game::Match::RewardsPanel;

class RewardsTest : public AqTest::MatchDisplayTest {
protected:
    void SetUp() override {
        MatchDisplayTest::SetUp();
        std::ifstream file(std::filesystem::path(AQ_CONTENT_DIR) / "scenes/Splash.json");
        Engine::Json splash = Engine::Json::parse(file);
        // The reward particle object ships in the splash scene, not in the arena, so it is spawned
        // here by hand; CheckRewards reads its queues through the manager's instance.
        for (const auto& object : splash["objects"])
            if (object.value("id", "") == "rewardParticles") AqTest::Spawn(object.dump(), "RewardParticles");
        Initialize();
        panel = Find<RewardsPanel>();
    }
    /// The match ends with these scores (by hero index): the ranking freezes, then hero 3 scores on.
    void EndWithScores(std::vector<int> byHero) {
        for (int h = 0; h < 4; ++h) {
            // A negative entry disqualifies the hero instead of setting a score; such a row shows
            // an empty score text and the death overlay.
            if (byHero[size_t(h)] < 0)
                heroes->GetHero(h)->HeroScore()->Disqualify();
            else
                heroes->GetHero(h)->HeroScore()->UpdateScore(byHero[size_t(h)]);
        }
        scores->StopCounting();
        // This comes after StopCounting on purpose: a ranking read from live scores would put hero
        // 3 first with 999, while the frozen one keeps the value from byHero.
        heroes->GetHero(3)->HeroScore()->UpdateScore(999);
    }
    /// The row of each rank as (name, score text, death look).
    struct Line {
        std::string name, score;
        bool dead;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> Rows() const {
        std::vector<Line> lines;
        for (int rank = 0; rank < 4; ++rank) {
            Game::Score::HeroFinalPanelScoreRow* row = panel->Row(rank);
            if (!row->gameObject()->activeSelf()) continue;
            lines.push_back(
                {row->nameText()->text(), row->scoreText()->text(), row->deathOverlay()->activeSelf()});
        }
        return lines;
    }
    std::string Name(int heroIndex) const { return heroes->GetHero(heroIndex)->Name(); }
    /// Which of the reward items have popped in, in reveal order.
    std::vector<bool> Revealed() const {
        std::vector<bool> shown;
        // True just while the animator's current state is Appear, so a caller that wants the
        // moment of the reveal has to note the first frame it holds.
        for (const auto& animator : panel->RewardAnimators())
            shown.push_back(animator->GetCurrentAnimatorStateInfo().IsName(RewardsPanel::Appear));
        return shown;
    }

    /// A quest end with these rewards: the banner, then the rewards panel with the result, the gold, an
    /// item per coin label shown, piece and material kind, each revealed 0.15 s after the one before, and
    /// the pictures queued for the menu.
    void CheckRewards(bool win, int rewardedGold, const Game::Equipment::EquipmentPieceRewards& pieces,
                      const Game::Equipment::EquipmentMaterialRewards& materials) {
        display->ShowQuestCompletedPanel(win, 35, rewardedGold, pieces, materials);
        // The limit of 5 s of engine time ends the wait if the panel does not open, and the
        // assertion below then reports it.
        const double shown = Engine::Time::time();
        while (!panel->gameObject()->activeInHierarchy() && Engine::Time::time() - shown < 5) Frames(1);
        ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "after the banner";
        EXPECT_FALSE(Shown("MatchEndPanel"));
        const double opened = Engine::Time::time();
        EXPECT_EQ(Child("RewardsPanel/Title/Result")->GetComponent<Engine::Text>()->text(),
                  win ? "Victory" : "Defeat");
        EXPECT_EQ(Child("RewardsPanel/PlayAgain/Label")->GetComponent<Engine::Text>()->text(),
                  win ? "Play Next" : "Retry");
        EXPECT_EQ(Shown("RewardsPanel/Rewards/RewardedCoins"), rewardedGold > 0);
        EXPECT_EQ(Shown("RewardsPanel/WinStars"), win);
        // The leading 1 is the gathered gold, which has an item even at zero. The win below gives
        // 1 + 1 + 2 + 2 = 6 items, the fourth place just 1.
        const size_t items = 1 + (rewardedGold > 0 ? 1 : 0) + pieces.size() + materials.size();
        ASSERT_EQ(panel->RewardAnimators().size(), items);
        EXPECT_EQ(panel->TotalGold(), 35 + rewardedGold);
        // -1 means not revealed yet; an item that stays at -1 fails the time check below.
        std::vector<double> revealedAt(items, -1);
        // Runs 0.2 s past the last expected reveal: for 6 items that is 0.9 + 0.2 = 1.1 s.
        while (Engine::Time::time() - opened < 0.15 * double(items) + 0.2) {
            Frames(1);
            auto now = Revealed();
            for (size_t i = 0; i < items; ++i)
                if (now[i] && revealedAt[i] < 0) revealedAt[i] = Engine::Time::time() - opened;
        }
        // Item 0 is due at 0.15 s and item 5 at 0.9 s. The tolerance of 2.5 frames, about 0.04 s,
        // is well under the 0.15 s step, so a swapped order fails too.
        for (size_t i = 0; i < items; ++i) EXPECT_NEAR(revealedAt[i], 0.15 * double(i + 1), 2.5 / 60) << i;
        auto* queue = UI::MainMenu::RewardUIParticleManager::Instance().Get();
        EXPECT_EQ(queue->equipmentParticlesToCreate().size(), pieces.size());
        EXPECT_EQ(queue->materialParticlesToCreate().size(), materials.size());
        // One gold particle per started hundred, rounded up by integer division: 35 + 240 = 275
        // gives 374 / 100 = 3, and 35 alone gives 134 / 100 = 1.
        EXPECT_EQ(queue->goldParticlesToCreate(), (35 + rewardedGold + 99) / 100);
    }

    RewardsPanel* panel = nullptr;
};

TEST_F(RewardsTest, TheRankingShowsTheScoresItWasFrozenWithAndTheDeadLookForNegativeOnes) {
    EndWithScores({30, 50, -1, 10});
    display->ShowTimeIsUpPanel(false, 25, 20, {}, {});
    // No frame is stepped before this, so the rows must be filled in by the call that shows the
    // panel.
    EXPECT_EQ(
        Rows(),
        (std::vector<Line>{
            {Name(1), "50", false}, {Name(0), "30", false}, {Name(3), "10", false}, {Name(2), "", true}}));
    EXPECT_EQ(Find<Game::Match::MatchEndPanel>()->matchEndText()->text(), "Time's up!");
}

TEST_F(RewardsTest, AWinRevealsTheCoinsPiecesAndMaterialsOneByOneAndQueuesThemForTheMenu) {
    EndWithScores({9, 1, 1, 1});
    CheckRewards(true, 240,
                 {std::make_shared<EquipmentPieceInstance>(12), std::make_shared<EquipmentPieceInstance>(61)},
                 {{EquipmentPieceType::Helm, 4}, {EquipmentPieceType::Ring, 2}});
}

TEST_F(RewardsTest, AFourthPlaceShowsOnlyTheGatheredGoldEvenNone) {
    EndWithScores({0, 5, 5, 5});
    CheckRewards(false, 0, {}, {});
}

TEST_F(RewardsTest, PlayAgainThenLeaveLoadsOnlyTheArena) {
    SpawnFader();
    EndWithScores({9, 1, 1, 1});
    display->ShowTimeIsUpPanel(false, 0, 20, {}, {});
    Seconds(3);
    Child("RewardsPanel/PlayAgain")->GetComponent<Engine::Button>()->Press();
    // Both presses happen with no frame between them, so the second arrives while the first load
    // is still pending and must not replace it. The fader's 0.35 + 1 + 0.35 s fit in the 3 s that
    // follow.
    Child("RewardsPanel/Leave")->GetComponent<Engine::Button>()->Press();
    Seconds(3);
    EXPECT_EQ(rt().scenes().GetActiveScene()->buildIndex(),
              Application::Utils::SceneLoader::ActionPhaseSceneIndex);
}

}  // namespace
