/*
 * Exercises the quest manager's counting without any panel: amounts go in by hero index, and
 * events, score, experience and the current step come out. The quest list built here replaces the
 * shipped levels, and its order matters, since tests pick a quest by its position in it. A test
 * starts a match, selects a quest where the first one will not do, and assigns it to a hero before
 * counting, because a hero without a quest takes no progress. EventLog turns the manager's
 * announcements into one string, so their order can be compared as a whole.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Exceptions.h"
#include "game/Game/QuestFixture.h"

namespace {

using Game::Quest::QuestManager;
using Game::Quest::StepType;

// Both notices are built from `name`, so a logged message tells which step's data it was taken
// from. The total replaces {0} in the description: a total of 5 reads "Get 5".
std::string StepJson(const char* type, int total, int milestone, const std::string& name, int xp) {
    return R"J({"$type": "StepData", "Type": ")J" + std::string(type) +
           R"J(", "Icon": "icon_coin", "Description": "Get {0}", "TotalAmount": )J" + std::to_string(total) +
           R"J(, "MilestoneAmount": )J" + std::to_string(milestone) +
           R"J(, "MilestoneNotificationMessage": ")J" + name +
           R"J(-milestone", "StepCompletedNotificationMessage": ")J" + name +
           R"J(-done", "SpawnOnStepStart": false, "XpAmount": )J" + std::to_string(xp) + "}";
}

/// A quest of one step of that kind (total 9, milestone 9, no experience).
std::string OneStep(const char* kind) {
    // The quest's own Type is CollectCoins for each kind; what counts is decided by the step's
    // type. A total of 9 keeps the increases of 1 or 2 in the tests below from completing the
    // step.
    return R"({"$type": "QuestData", "Type": "CollectCoins", "Description": "", "Steps": [)" +
           StepJson(kind, 9, 9, "x", 0) + R"(], "QuestCompletedNotificationMessage": ""})";
}

/// Writes down every announcement of the quest manager, in order, while it lives.
struct EventLog {
    // The marks are +amount for an increase, [..] for a milestone, <..> for a step and {..} for
    // the quest. The amount is read back from the manager during the event, so an overshoot shows
    // as it is stored, such as +10 for a total of 5.
    explicit EventLog(QuestManager& q) : quests(q) {
        tokens[0] = quests.OnStepAmountIncreased.Add(
            [this](int hero) { text += "+" + std::to_string(quests.StepCurrentAmount(hero)) + " "; });
        tokens[1] = quests.OnStepMilestoneCompleted.Add([this](const QuestManager::OnQuestMessageArgs& a) {
            text += "[" + a.notificationMessage + "] ";
        });
        tokens[2] = quests.OnStepCompleted.Add([this](const QuestManager::OnQuestMessageArgs& a) {
            text += "<" + a.notificationMessage + "> ";
        });
        tokens[3] = quests.OnQuestCompleted.Add([this](const QuestManager::OnQuestMessageArgs& a) {
            text += "{" + a.notificationMessage + "} ";
        });
    }
    // The handlers hold `this`, and the manager outlives the log: without the removal, the next
    // case in a loop would call into a destroyed log.
    ~EventLog() {
        quests.OnStepAmountIncreased.Remove(tokens[0]);
        quests.OnStepMilestoneCompleted.Remove(tokens[1]);
        quests.OnStepCompleted.Remove(tokens[2]);
        quests.OnQuestCompleted.Remove(tokens[3]);
    }
    QuestManager& quests;
    Engine::EventToken tokens[4];
    std::string text;
};

// The position here sets the quest's level (index + 1) and the row in the operations table, whose
// expected diagonal also needs the operations listed in this same order.
constexpr const char* Kinds[] = {"Key", "Chest", "Coin", "Enemy", "Soul"};

/// Levels: a coin step (total 5, milestone 3) then a soul step (total 4, milestone 2); a quest of one
/// step of each kind (1 the key's ... 5 the soul's); the tutorial (6).
class QuestManagerTest : public AqTest::QuestTestBase {
protected:
    std::vector<std::string> Quests() const override {
        std::vector<std::string> quests = {
            R"J({"$type": "QuestData", "Type": "CollectCoins", "Description": "Race to {0}!", "Steps": [)J" +
            StepJson("Coin", 5, 3, "coin", 10) + "," + StepJson("Soul", 4, 2, "soul", 20) +
            R"(], "QuestCompletedNotificationMessage": "quest-done"})"};
        for (const char* kind : Kinds) quests.push_back(OneStep(kind));
        quests.push_back(R"({"$asset": "data/Quests/Tutorial.json"})");
        return quests;
    }
    // Follows from the list above: the two-step quest is 0 and the five single kinds are 1 to 5.
    // Adding a quest before the tutorial shifts this.
    static constexpr int TutorialQuest = 6;
};

TEST_F(QuestManagerTest, IncreasesRaiseTheAmountMilestoneStepAndQuestEventsInOrder) {
    struct Case {
        const char* name;
        std::vector<int> increases;
        std::string events;
    };
    // In the third case 10 coins against a total of 5 complete the step once and the surplus is
    // dropped, so the next increase reads +1. In the last case the soul step has no successor, so
    // its amount goes on from 4 to 5 and the quest is announced again.
    const Case cases[] = {
        {"one at a time: the milestone at 3, the step at 5, then the soul step's milestone stays silent",
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         "+1 +2 +3 [coin-milestone] +4 +5 <soul-done> +1 +2 +3 +4 {quest-done} "},
        {"reaching the total from below the milestone gives no milestone notice",
         {2, 3},
         "+2 +5 <soul-done> "},
        {"an increase of 10 completes the step once; the next starts at 0", {10, 1}, "+10 <soul-done> +1 "},
        {"the last step completes again on every later increase",
         {5, 4, 1},
         "+5 <soul-done> +4 {quest-done} +5 {quest-done} "},
    };
    // With false the heroes start without quests; the loop assigns hero 1 its quest itself.
    StartMatch(1, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quests->AssignQuest(1);  // a fresh start of the quest, milestone flag included
        EventLog log(*quests);
        for (int amount : c.increases) quests->IncreaseCurrentAmount(1, amount);
        EXPECT_EQ(log.text, c.events);
    }
}

TEST_F(QuestManagerTest, ACompletedStepGrantsItsExperienceAndTheNewStepIsCurrentForTheListeners) {
    StartMatch(1);
    Game::Unit::Hero::Hero* npc = heroes->GetHero(1);
    int stepSeen = -1;
    // Reads the index inside the callback: 1 shows that the manager moved on to the soul step
    // before it told its listeners.
    quests->OnStepCompleted.Add(
        [&](const QuestManager::OnQuestMessageArgs&) { stepSeen = quests->CurrentStepIndex(1); });
    Engine::Log::Capture quiet;
    quests->IncreaseCurrentCoinAmount(1, 5);
    EXPECT_EQ(stepSeen, 1);
    EXPECT_TRUE(quests->IsCollectSoulsQuestStepEnabled(1));
    // The coin step gives 10, the soul step 20 more for 30, and its repeated completion another 20
    // for 50.
    EXPECT_EQ(npc->TotalXp(), 10);
    quests->IncreaseCurrentSoulAmount(1, 4);
    EXPECT_EQ(npc->TotalXp(), 30);
    EXPECT_EQ(quests->CurrentStepIndex(1), 1) << "the completed quest stays on its last step";
    EXPECT_EQ(quests->StepCurrentAmount(1), 4);
    quests->IncreaseCurrentSoulAmount(1, 1);
    EXPECT_EQ(npc->TotalXp(), 50) << "completing again grants the step's experience again";
}

TEST_F(QuestManagerTest, EachOperationCountsOnlyOnItsOwnStepKindAndSetsOrAddsTheScore) {
    using Op = void (QuestManager::*)(int, int);
    const Op ops[] = {&QuestManager::IncreaseCurrentKeyAmount, &QuestManager::IncreaseCurrentChestAmount,
                      &QuestManager::IncreaseCurrentCoinAmount,
                      &QuestManager::IncreaseCurrentEnemiesKilledAmount,
                      &QuestManager::IncreaseCurrentSoulAmount};
    StartMatch(1, false);
    std::string table;
    for (int kind = 0; kind < 5; ++kind) {
        table += std::string(Kinds[kind]) + ":";
        UseQuest(1 + kind);
        for (Op op : ops) {
            // Assigning again puts the amount back to 0, so each cell of the table stands for one
            // operation alone.
            quests->AssignQuest(1);
            auto* score = heroes->GetHero(1)->HeroScore();
            // A starting score of 7 tells setting from adding: the key and chest operations
            // replace it with 500 and 1000, the others add their 2 to make 9, and an operation on
            // a foreign step leaves 7.
            score->UpdateScore(7);
            // Through std::invoke: GCC 12's sanitizer checks `(quests->*op)` against a value it sets
            // only for virtual members, and stops the test on a non-virtual one.
            std::invoke(op, quests, 1, 2);
            table +=
                " " + std::to_string(quests->StepCurrentAmount(1)) + "/" + std::to_string(score->Score());
        }
        table += "\n";
    }
    // Columns: key, chest, coin, enemy, soul operations; amount counted / score (7 before).
    EXPECT_EQ(table,
              "Key: 2/500 0/7 0/7 0/7 0/7\n"
              "Chest: 0/7 2/1000 0/7 0/7 0/7\n"
              "Coin: 0/7 0/7 2/9 0/7 0/7\n"
              "Enemy: 0/7 0/7 0/7 2/9 0/7\n"
              "Soul: 0/7 0/7 0/7 0/7 2/9\n");
}

TEST_F(QuestManagerTest, RelayedKillsCountOnlyForComputerHeroesWithAQuest) {
    StartMatch(3, false);
    UseQuest(4);                                         // the kill step
    for (int i = 0; i < 3; ++i) quests->AssignQuest(i);  // hero 3 has none
    auto* enemies = Game::Unit::Enemy::EnemyManager::Instance();
    // Killer 0 is the player, 1 and 2 are computer heroes with the kill quest, 3 has no quest, and
    // -1, 4 and 17 are outside the roster. That leaves one kill each for 1 and 2.
    for (int killer : {0, -1, 1, 2, 3, 4, 17}) enemies->OnEnemyDead.Invoke({nullptr, killer});
    std::string counted;
    for (int i = 0; i < 4; ++i) counted += std::to_string(quests->StepCurrentAmount(i));
    EXPECT_EQ(counted, "0110")
        << "the player's kills come as icons; -1, hero 3 and unknown heroes count for nobody";
}

TEST_F(QuestManagerTest, HeroesOutsideTheRosterOrWithoutAQuestAreNeverCounted) {
    StartMatch(1, false);  // two heroes: the arrays hold two slots
    Engine::Log::Capture log;
    for (int hero : {2, 3, -1}) quests->AssignQuest(hero);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "no quest assigned"), 3u);
    // Heroes 0 and 1 have a slot but no quest, the others not even a slot; both kinds must give
    // the same neutral answers. The step index is -1 because 0 would mean the first step.
    for (int hero : {0, 1, 2, 3, -1}) {
        SCOPED_TRACE(hero);
        quests->IncreaseCurrentAmount(hero, 3);  // the developer keys, before any quest
        quests->IncreaseCurrentCoinAmount(hero, 3);
        EXPECT_FALSE(quests->IsCollectCoinsQuestStepEnabled(hero));
        EXPECT_EQ(quests->StepCurrentAmount(hero), 0);
        EXPECT_EQ(quests->StepTotalAmount(hero), 0);
        EXPECT_EQ(quests->CurrentStepIndex(hero), -1);
    }
    EXPECT_EQ(quests->Description(), "");
}

TEST_F(QuestManagerTest, ThePlayersIconsCountOnArrivalAndAnUnknownKindThrows) {
    StartMatch(0);
    // Raising the event directly stands for an icon landing, so no flight has to be waited for.
    icons->OnQuestParticleDestinationReached.Invoke(StepType::Coin);
    icons->OnQuestParticleDestinationReached.Invoke(StepType::Soul);  // not this step's kind
    EXPECT_EQ(quests->StepCurrentAmount(0), 1);
    EXPECT_EQ(player->HeroScore()->Score(), 1);
    // The exception has to pass through the event's Invoke to reach the caller.
    EXPECT_THROW(icons->OnQuestParticleDestinationReached.Invoke(StepType(9)),
                 Engine::UnexpectedEnumValueException);
    // The amount starts again at 0, so one landing must give exactly 1; a handler added a second
    // time would make it 2.
    quests->AssignQuest(0);  // a second assignment does not count each icon twice
    icons->OnQuestParticleDestinationReached.Invoke(StepType::Coin);
    EXPECT_EQ(quests->StepCurrentAmount(0), 1);
}

TEST_F(QuestManagerTest, ThePlayersTextsReplaceTheTotalAndOnlyEnemyStepsThatSpawnHoldEnemiesBack) {
    StartMatch(0);
    EXPECT_EQ(quests->Description(), "Race to 5!");
    EXPECT_EQ(quests->StepDescription(), "Get 5");
    EXPECT_EQ(quests->StepIcon().name, "icon_coin");
    EXPECT_FALSE(quests->SpawnEnemiesOnStepStart());
    // Changing the level is not enough by itself: the player follows the new quest once it is
    // assigned.
    UseQuest(TutorialQuest);
    quests->AssignQuest(0);
    EXPECT_TRUE(quests->SpawnEnemiesOnStepStart()) << "the tutorial's enemy step spawns on its start";
}

}  // namespace
