/*
 * Runs computer heroes through a match and checks how quests, level-ups, death, pickups and low
 * health steer them. A quest step selects the behaviour tree, and a finished step selects the next
 * one, while pauses and stops only switch the chosen tree on or off. The two are kept apart: a
 * stopped hero still gets a new choice of tree, but the tree stays off. Heroes are seated first
 * and given quests afterwards, and a hero's index links it to its quest and its score.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include "Game/Map/CoinHotSpot.h"
#include "Game/Unit/Hero/NpcHero.h"

#include "game/Game/QuestFixture.h"

namespace {

using Game::Unit::Hero::Hero;
using Game::Unit::Hero::NpcHero;
using Tree = NpcHero::BehaviourTreeToUse;

// A total of 1 means a single count finishes the step, so the tests move through the quest one
// call at a time.
std::string Step(const char* type) {
    return R"({"$type": "StepData", "Type": ")" + std::string(type) +
           R"(", "Icon": "icon_coin", "Description": "{0}", "TotalAmount": 1, "MilestoneAmount": 1,
              "MilestoneNotificationMessage": "", "StepCompletedNotificationMessage": "next",
              "SpawnOnStepStart": false, "XpAmount": 0})";
}

/// The computer heroes over the quest side, on a quest with one step of each kind (one of each
/// counts): key, chest, coin, enemy, soul.
class NpcHeroTest : public AqTest::QuestTestBase {
protected:
    // One quest whose steps are joined in this order, which fixes the step indices the tests use:
    // key 0, chest 1, coin 2, enemy 3, soul 4.
    std::vector<std::string> Quests() const override {
        std::string steps;
        for (const char* kind : {"Key", "Chest", "Coin", "Enemy", "Soul"})
            steps += (steps.empty() ? "" : ",") + Step(kind);
        return {R"({"$type": "QuestData", "Type": "FindKeyAndChest", "Description": "", "Steps": [)" + steps +
                R"(], "QuestCompletedNotificationMessage": "done"})"};
    }
    /// The player's hero and `count` computer heroes seated and on, quests not yet assigned.
    void Seat(int count = 1) {
        StartMatch(count, false);
        // Index 0 is the player, so npc[0] is hero 1 and npc[1] is hero 2. The cast gives null for
        // a hero of another class, and the check below leaves only this helper, not the calling
        // test.
        for (int i = 1; i <= count; ++i) npc.push_back(dynamic_cast<NpcHero*>(heroes->GetHero(i)));
        ASSERT_NE(npc[0], nullptr) << "the computer templates make computer heroes";
    }
    bool TreeOn(NpcHero* hero) { return hero->behaviorTree()->enabled(); }
    std::vector<NpcHero*> npc;
};

TEST_F(NpcHeroTest, TheTreeFollowsTheQuestStepAndWithoutOneStaysTheTreeInUse) {
    Seat(2);
    NpcHero* hero = npc[0];
    EXPECT_EQ(hero->TreeInUse(), Tree::Xp) << "before any quest: the tree the template names";
    EXPECT_TRUE(TreeOn(hero));
    // The trees in step order; the coin step is served by the experience tree, which is also the
    // one in use before any quest.
    const Tree expected[] = {Tree::Key, Tree::Chest, Tree::Xp, Tree::Enemies, Tree::Souls};
    // Only hero 1 gets a quest, so the second hero shows that the choice is made per hero.
    quests->AssignQuest(1);
    for (Tree tree : expected) {
        SCOPED_TRACE(Engine::ToString(tree));
        EXPECT_EQ(hero->TreeInUse(), tree);
        EXPECT_EQ(hero->behaviorTree()->externalBehavior(), hero->TreeFor(tree));
        EXPECT_EQ(npc[1]->TreeInUse(), Tree::Xp) << "another hero's step changes nothing";
        // Finishes the current step, so the next pass finds the next tree. The fifth call finishes
        // the whole quest.
        quests->IncreaseCurrentAmount(1, 1);
    }
    // The five trees are five different assets.
    std::set<const Engine::BehaviorTreeAsset*> trees;
    for (Tree tree : expected) trees.insert(hero->TreeFor(tree).get());
    EXPECT_EQ(trees.size(), 5u);

    // A hero whose quest asks for none of them keeps the tree in use, also through a re-enable.
    hero->UpdateBehaviourTreeToUse();
    EXPECT_EQ(hero->TreeInUse(), Tree::Souls) << "a finished quest stays on its last step";
    // This hero has never had a quest, so enabling it again finds no step to choose by and has to
    // fall back on the tree it had.
    npc[1]->DisableActions();
    npc[1]->EnableActions();
    EXPECT_EQ(npc[1]->TreeInUse(), Tree::Xp);
    EXPECT_TRUE(TreeOn(npc[1]));
}

TEST_F(NpcHeroTest, ALevelUpStopsTheHeroAndRestsItsTreeOneSecondWithoutHealOrEvent) {
    Seat();
    NpcHero* hero = npc[0];
    int levelUpEvents = 0;
    hero->OnHeroLevelUp.Add([&] { ++levelUpEvents; });
    // The wound leaves room for healing; at full health a heal on level-up would go unnoticed. The
    // values to compare are read after it.
    hero->health()->Damage(10, {0, 0, 9}, false, true, -1, 0, false);
    const float hp = hero->health()->CurrentHp(), speed = hero->movement()->MovementSpeed();
    const float damageFactor = hero->shooter()->ExtraLevelDamageFactor();
    // Sets the hero walking, so that standing still after the level-up proves it was stopped.
    hero->npcMovement()->MoveTowards({6, 0, 6});
    const size_t notes = Notifications().size();
    {
        Engine::Log::Capture quiet;
        // A single gain of 50 crosses two levels, so two pauses begin at the same moment.
        hero->xpLevelCounter()->GainXp(20 + 30, false);  // two levels at once
    }
    EXPECT_EQ(hero->GetHeroLevel(), 2);
    EXPECT_EQ(Notifications().size(), notes + 2) << "one notice per level";
    EXPECT_EQ(levelUpEvents, 0);
    EXPECT_FLOAT_EQ(hero->health()->CurrentHp(), hp) << "no heal";
    EXPECT_FLOAT_EQ(hero->movement()->MovementSpeed(), speed) << "the level-0 speed stays";
    EXPECT_FLOAT_EQ(hero->shooter()->ExtraLevelDamageFactor(), damageFactor);
    EXPECT_FALSE(TreeOn(hero));
    EXPECT_FALSE(hero->movement()->IsMoving()) << "it stops where it stands";
    // 0.9 seconds falls short of the one-second pause, and the 0.15 added below brings the total
    // to 1.05, just past it.
    Seconds(0.9f);
    EXPECT_FALSE(TreeOn(hero));
    Seconds(0.15f);
    EXPECT_TRUE(TreeOn(hero)) << "the first pause's end brings the tree back";
    EXPECT_TRUE(hero->IsLevelingUp()) << "only a skill gain clears it: the experience bar stays where it was";
}

TEST_F(NpcHeroTest, ADeadOrStoppedHeroStaysOffWhateverWouldBringItsTreeBack) {
    struct Case {
        const char* name;
        std::function<void(NpcHero*)> stop;
    };
    // The cases are matched to heroes by position: the first computer hero dies, the second is
    // only switched off.
    const Case cases[] = {
        {"death",
         [](NpcHero* h) {
             h->health()->Damage(1e6f, {0, 0, 9}, false, true, -1, 0, false);
         }},
        {"match end", [](NpcHero* h) { h->DisableActions(); }},
    };
    Seat(2);
    quests->AssignQuest(1);
    quests->AssignQuest(2);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        NpcHero* hero = npc[i];
        const int index = hero->HeroIndex();
        {
            Engine::Log::Capture quiet;
            // The order matters: the pause is already running when the hero is stopped, and the
            // new step and the walking order come after that. These are three separate ways its
            // tree or movement could come back on.
            hero->GainXp(20);  // the 1-s pause begins
            cases[i].stop(hero);
            quests->IncreaseCurrentAmount(index, 1);  // a new step would choose the tree again
            hero->npcMovement()->MoveTowards({5, 0, 5});
        }
        EXPECT_EQ(hero->TreeInUse(), Tree::Chest) << "the choice is still made";
        EXPECT_FALSE(hero->movement()->IsMoving()) << "a stopped movement refuses to walk";
    }
    // Long enough for the one-second pauses of both heroes to run out.
    Seconds(1.5f);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(TreeOn(npc[i])) << "the pause's end leaves it off";
        EXPECT_FALSE(npc[i]->shooter()->IsEnabled()) << "no stop has switched the shooter back on";
    }
    // Only the second hero is brought back; it was switched off but never killed.
    npc[1]->EnableActions();
    EXPECT_TRUE(TreeOn(npc[1])) << "a stopped hero that lives comes back with its actions";
}

TEST_F(NpcHeroTest, PickupsCountForTheQuestAtOnceOnTheirOwnStep) {
    Seat();
    quests->AssignQuest(1);
    auto* holder = npc[0]->itemHolder();
    struct Case {
        const char* name;
        std::function<void()> pickup;
        int stepAfter;
    };
    // Coins and souls are offered on steps that do not ask for them as well as a coin on its own.
    // Such a pickup leaves the index where it was, while a matching one raises it at once, with no
    // frame between.
    const Case cases[] = {
        {"coin on the key step", [&] { holder->GainCoin(); }, 0},
        {"key", [&] { holder->GainKey(); }, 1},
        {"soul on the chest step", [&] { holder->GainSoul(); }, 1},
        {"chest", [&] { holder->GainChest(); }, 2},
        {"coin", [&] { holder->GainCoin(); }, 3},
        {"soul on the enemy step", [&] { holder->GainSoul(); }, 3},
    };
    Engine::Log::Capture quiet;
    for (const Case& c : cases) {
        c.pickup();
        EXPECT_EQ(quests->CurrentStepIndex(1), c.stepAfter) << c.name;
    }
    // Two coins were picked up, yet the total holds only one coin's point beside the chest's 1000,
    // so the coin on the key step added nothing.
    EXPECT_EQ(scores->ScoreByHero(1), 1000 + 1) << "the chest's score, then the coin's";
}

TEST_F(NpcHeroTest, LowHealthSwitchesToTheWideAgentOnceOutOfThornsAndAHotSpotWalkedIntoIsTaken) {
    Seat();
    NpcHero* hero = npc[0];
    const Engine::Vector3 at = hero->transform()->position();
    EXPECT_EQ(hero->agent()->agentTypeID(), 0);
    // The trigger is 2 by 2 units wide and centred on the hero, so it stands on the thorns without
    // having to move.
    AqTest::Spawn(R"({"name": "Thorns", "layer": "Hazard", "transform": {"position": [)" +
                  std::to_string(at.x) + ",0," + std::to_string(at.z) + R"(]}, "components": [
        {"$type": "BoxCollider", "_isTrigger": true, "_center": [0, 0.5, 0], "_size": [2, 1, 2]},
        {"$type": "EnvironmentContactDamage", "_damageCoolDown": 100, "_regularDamage": 1, "_reducedDamage": 1}]})");
    Frames(3);
    ASSERT_TRUE(hero->IsOnThorns());
    const float max = hero->health()->MaxHp();
    // Leaves the hero at least 1 point below the warning threshold. With a maximum of 100 and a
    // threshold of 0.3, for example, the damage is 71 and at most 29 remain.
    hero->health()->Damage(max * (1 - hero->WarningHealthThreshold()) + 1, {0, 0, 9}, false, true, -1, 0,
                           false);
    Frames(3);
    EXPECT_EQ(hero->agent()->agentTypeID(), 0) << "inside the thorns the type stays";
    // Five units to the side is well past the thorns' edge at 1 unit. The frames after it let the
    // contact end and the postponed change of agent happen.
    hero->transform()->SetPosition(at + Engine::Vector3(5, 0, 0));
    Frames(3);
    EXPECT_FALSE(hero->IsOnThorns());
    EXPECT_EQ(hero->agent()->agentTypeID(), 3) << "the low-health agent, for the rest of the match";
    // Full health removes the reason for the change, which shows that the switch goes one way
    // only.
    hero->health()->Heal(max);
    Frames(2);
    EXPECT_EQ(hero->agent()->agentTypeID(), 3);

    auto spot = Engine::AssetDatabase::Current().LoadTemplate("templates/Collectibles/CoinHotSpot.json");
    // The hero is now at +5 and the spot at -5, ten units away, so the spot can first be seen
    // enabled with nobody on it.
    auto* hotSpot = Engine::Instantiate(*spot, at + Engine::Vector3(-5, 0, 0), Engine::Math::Identity())
                        ->GetComponent<Game::Map::CoinHotSpot>();
    hotSpot->gameObject()->SetActive(true);
    hotSpot->Initialize(5);
    Frames(2);
    EXPECT_TRUE(hotSpot->IsEnabled());
    hero->transform()->SetPosition(at + Engine::Vector3(-5, 0, 0));
    Frames(3);
    EXPECT_FALSE(hotSpot->IsEnabled()) << "walked into: the others look elsewhere for a while";
}

}  // namespace
