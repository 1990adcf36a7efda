/*
 * Plays the four quest kinds of the combat sandbox to the end with the player's hero alone and
 * checks winner, score and rank. A test calls Load first, which fills the shared pointers to the
 * test bed, the quest manager and the hero. It then moves the hero by StepOnto, lets PlayUntilWon
 * run the frames until a winner shows, and closes with ExpectWonByThePlayer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Collectible/ItemManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Quest/QuestPanel.h"
#include "Game/Score/ScoreManager.h"
#include "Game/Unit/Hero/HeroManager.h"
#include "Sandbox/CombatSandbox.h"
#include "Sandbox/HeroSandbox.h"
#include "Sandbox/QuestSandbox.h"
#include "Sandbox/VillainSandbox.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

using Game::Collectible::XpItem;
using Game::Quest::QuestManager;
using Game::Unit::Hero::Hero;

/// The combat sandbox on one of its quest levels (0 hunt, 1 key and chest, 2 coins, 3 souls), with
/// the villain and the computer heroes off, so that the player's hero plays alone.
class QuestSandboxTest : public AqTest::EngineTest {
protected:
    void Load(int node) {
        // The node is stored before the scene loads, so the sandbox starts up with this quest
        // level selected.
        Engine::PlayerPrefs::SetInt("Node", node);
        rt().scenes().LoadSceneNow("scenes/CombatSandbox.json", Engine::LoadSceneMode::Single);
        Frames(2);
        Engine::FindObjectOfType<Sandbox::VillainSandbox>()->SetEnabled(false);
        Engine::FindObjectOfType<Sandbox::HeroSandbox>()->SetEnabled(false);
        auto* heroes = Game::Unit::Hero::HeroManager::Instance();
        // Starts at 1 because hero 0 is the player's and must stay able to act.
        for (int i = 1; i < heroes->NumberOfHeroes(); ++i) heroes->GetHero(i)->DisableActions();
        bed = Engine::FindObjectOfType<Sandbox::QuestSandbox>();
        quests = QuestManager::Instance();
        player = Game::Unit::Hero::HeroManager::Instance()->PlayerHero();
        ASSERT_TRUE(bed && quests && player);
    }
    /// The player's hero steps onto a point (its body moves there, as a run would end there).
    void StepOnto(const Engine::Vector3& point) {
        player->transform()->SetPosition(point);
        // Moving the transform alone collects nothing; the frames give the game time to notice
        // what the hero now touches.
        Frames(3);
    }
    /// Waits until the quest is won or `seconds` have passed, stepping onto every soul or coin on the
    /// ground that the player's step counts.
    void PlayUntilWon(double seconds, bool gather) {
        // Time is counted as 60 frames a second, so 2 seconds are 120 turns. The frames StepOnto
        // runs come on top of that count. QuestWinner stays below 0 while nobody has won.
        for (int frame = 0; frame < int(seconds * 60) && bed->QuestWinner() < 0; ++frame) {
            Frames(1);
            // Looks for an item on turns 0, 20, 40 and so on, which leaves the hero time to stand
            // and fight in between.
            if (!gather || frame % 20) continue;
            for (XpItem* item : Engine::FindObjectsOfType<XpItem>())
                if (item->IsQuestItem() && !item->IsDropping()) {
                    StepOnto(item->transform()->position());
                    // One item per look: StepOnto has run frames in which listed items may have
                    // gone, so the rest of this list is not used again.
                    break;
                }
        }
    }
    // Joins the two texts the panel shows, such as "8/8", so a test checks what the player sees
    // and not the manager's own count.
    std::string PanelAmount() {
        auto* panel = Engine::FindObjectOfType<Game::Quest::QuestPanel>();
        auto text = [panel](const char* path) {
            return panel->transform()->Find(path)->gameObject()->GetComponent<Engine::Text>()->text();
        };
        return text("Body/Current") + "/" + text("Body/Total");
    }
    void ExpectWonByThePlayer(int score) {
        Frames(5);  // the score holds after the end
        EXPECT_EQ(bed->QuestWinner(), 0);
        EXPECT_EQ(player->HeroScore()->Score(), score);
        EXPECT_EQ(Game::Score::ScoreManager::Instance()->RankByHero(0), 0);
    }
    // Set by Load and not owned here; they belong to the loaded scene and its managers.
    Sandbox::QuestSandbox* bed = nullptr;
    QuestManager* quests = nullptr;
    Hero* player = nullptr;
};

TEST_F(QuestSandboxTest, ThePlayerFindsItsKeyThenOpensItsChest) {
    Load(1);
    ASSERT_TRUE(quests->IsKeyAndChestQuest(0));
    auto* items = Game::Collectible::ItemManager::Instance();
    ASSERT_EQ(items->KeyItem(), bed->KeyItem(0));
    Seconds(0.5);
    EXPECT_GT(player->HeroScore()->Score(), 0) << "the distance to the key scores";
    StepOnto(bed->KeyItem(0)->transform()->position());
    EXPECT_FALSE(bed->KeyItem(0)->gameObject()->activeSelf());
    EXPECT_TRUE(quests->IsCollectKeyQuestStepEnabled(0)) << "until its icon lands";
    Seconds(1);
    ASSERT_TRUE(quests->IsCollectChestQuestStepEnabled(0));
    // Whole-number division keeps the check loose: any score from 500 to 999 gives 1, whatever the
    // distance has added by now.
    EXPECT_EQ(player->HeroScore()->Score() / 500, 1) << "500 and then the distance to the chest";
    StepOnto(bed->ChestItem(0)->transform()->position());
    PlayUntilWon(2, false);
    ExpectWonByThePlayer(1000);
    EXPECT_EQ(PanelAmount(), "1/1");
}

TEST_F(QuestSandboxTest, ThePlayerCollectsTheMapsCoins) {
    Load(2);
    ASSERT_TRUE(quests->IsCollectCoinsQuestStepEnabled(0));
    // The amount is read again before each coin, so after the eighth the others are passed over. A
    // coin can be gone or inactive by its turn, since each step runs frames.
    for (const auto& coin : bed->Coins())
        if (coin.Get() && coin->gameObject()->activeSelf() && quests->StepCurrentAmount(0) < 8)
            StepOnto(coin->transform()->position());
    PlayUntilWon(2, false);
    ExpectWonByThePlayer(8);
    EXPECT_EQ(PanelAmount(), "8/8");
}

TEST_F(QuestSandboxTest, ThePlayerHuntsTheTestBedsEnemies) {
    Load(0);
    ASSERT_TRUE(quests->IsKillingEnemiesQuestStepEnabled(0));
    StepOnto({0, 0, -1});  // among the enemies; standing still, it shoots
    // Nothing is gathered here: kills alone advance this quest, and up to 3600 turns are allowed
    // for five of them.
    PlayUntilWon(60, false);
    ExpectWonByThePlayer(5);
}

TEST_F(QuestSandboxTest, ThePlayerGathersTheSoulsItsKillsLeave) {
    Load(3);
    ASSERT_TRUE(quests->IsCollectSoulsQuestStepEnabled(0));
    StepOnto({0, 0, -1});
    // Kills only leave souls on the ground, so the hero must also be moved onto them for the step
    // to count.
    PlayUntilWon(60, true);
    ExpectWonByThePlayer(4);
}

}  // namespace
