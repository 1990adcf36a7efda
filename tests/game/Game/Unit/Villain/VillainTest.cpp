/*
 * Drives the villain's summoning, experience and level-ups in the fixture's arena. A test
 * typically tunes the AI's spawn check or the experience table, calls StartPlay, then gives stock
 * to a slot or experience to the counter and reads back the slots and the spawned enemies. Stock
 * is spent by the AI's timed checks, while experience leads to level-ups that add or upgrade
 * kinds. Tests with several cases or seeds rebuild the arena inside their loop by calling TearDown
 * and SetUp themselves.
 */
#include <gtest/gtest.h>

#include "Application/Data/Unit/Hero/XpLevelData.h"
#include "Game/Map/VillainFloor.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "game/Game/Unit/VillainFixture.h"

namespace {

using namespace Game::Unit;
using Type = Application::Data::Skill::VillainSkillType;
using Status = Enemy::EnemySlotStatus;

class VillainTest : public AqTest::VillainTest {
protected:
    void SetUp() override {
        AqTest::VillainTest::SetUp();
        InitializeManager();
    }
    /// One level per point of experience, over `levels` levels.
    void OneLevelPerXp(int levels = 40) {
        // Both lists get one entry per level, so the table's arrays stay equally long; three
        // levels give "1, 1, 1". Factors of 1 leave speed, damage and camera distance unscaled at
        // every level.
        std::string thresholds, factors;
        for (int i = 0; i < levels; ++i) {
            thresholds += std::string(i ? ", " : "") + "1";
            factors += std::string(i ? ", " : "") + "1";
        }
        counter->SetXpLevelData(
            Engine::AssetDatabase::Current().FromJson<Application::Data::Unit::Hero::XpLevelData>(
                Engine::Json::parse(R"({"$type": "XpLevelData", "XpThresholdPerLevel": [)" + thresholds +
                                    R"(], "SpeedFactorPerLevel": [)" + factors +
                                    R"(], "DamageFactorPerLevel": [)" + factors +
                                    R"(], "CameraDistancePerLevel": [)" + factors + "]}")));
    }
    /// Every slot's kind and shown level, "-" for an empty slot.
    std::string Slots() const {
        // Tests compare this string before and after an event to show that no slot changed, so it
        // has to cover both kind and level. A single kind at level 2 in slot 1 reads as its name
        // followed by 2, then three dashes.
        std::string out;
        for (int slot = 1; slot <= 4; ++slot) {
            const auto& d = manager->SlotData(slot);
            out += d ? Engine::ToString(d->Type()) + std::to_string(manager->GetSlotLevel(slot)) : "-";
            out += slot < 4 ? " " : "";
        }
        return out;
    }
    // Works from the first free slot, so it is right only while slots fill from 1 upward without
    // gaps. First free slot 3 gives 4 - (5 - 3) = 2 kinds held; 0 means no slot is free and gives
    // 4.
    int HeldKinds() const { return 4 - (manager->GetFirstFreeSlot() ? 5 - manager->GetFirstFreeSlot() : 0); }
    int TotalLevels() const {
        int total = 0;
        for (int slot = 1; slot <= 4; ++slot)
            if (manager->SlotData(slot)) total += manager->GetSlotLevel(slot);
        return total;
    }
    // Needs the manager initialized, which SetUp has done. Slots are filled before the villain and
    // the AI start, and tests set the spawn check and experience table before calling this so that
    // they hold from the first frame.
    void StartPlay() {
        manager->StartFillingSlots();
        villain->Initialize();
        ai->EnableAI();
    }
};

TEST_F(VillainTest, EnableAIMakesTheSummoningRectangleFromTheFloorsOwnBoundsAndUsesThePlayersHero) {
    Sandbox::StandInHero* other = SpawnHero({5, 0, 5});  // hero 1: a computer hero's agent type
    other->gameObject()->AddComponent<Engine::NavMeshAgent>(Engine::NavMeshAgentDef{.agentTypeID = 3});
    // Moved off the origin so that a rectangle wrongly centred on the world would fail: the left
    // bottom corner must come out at (-2.5, -5.5).
    side->transform()->Find("VillainFloor")->SetPosition({2, 0, -1});
    Engine::Log::Capture log;
    StartPlay();
    EXPECT_TRUE(ai->IsEnabled());
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
    EXPECT_NEAR(ai->ArenaSize().x, 9, 1e-4) << "10 x 10 plane, 0.9 of it";
    EXPECT_NEAR(ai->ArenaSize().z, 9, 1e-4);
    EXPECT_NEAR(ai->ArenaLeftBottomPosition().x, 2 - 4.5f, 1e-4);
    EXPECT_NEAR(ai->ArenaLeftBottomPosition().z, -1 - 4.5f, 1e-4);
    EXPECT_EQ(ai->HeroAgent(), hero->GetComponent<Engine::NavMeshAgent>())
        << "hero 0's agent, not the first found";
}

TEST_F(VillainTest, WithoutAFloorOrItsMeshTheAIStaysOffAndAnswersNoLevelUp) {
    struct Case {
        const char* name;
        bool removeMesh;
        const char* message;
    };
    for (Case c : {Case{"no floor", false, "No VillainFloor object found in the scene!"},
                   Case{"no mesh", true, "the villain floor has no mesh component"}}) {
        SCOPED_TRACE(c.name);
        // The first pass throws away the arena gtest has just set up; gtest's own TearDown later
        // clears the one left by the last case.
        TearDown();
        SetUp();
        Engine::GameObject* floor = side->transform()->Find("VillainFloor")->gameObject();
        if (c.removeMesh)
            Engine::Object::DestroyImmediate(floor->GetComponent<Engine::MeshFilter>());
        else
            floor->SetActive(false);
        // With one level per point, the three points gained below are worth three level-ups, so
        // unchanged slots mean that they were ignored and not that too little experience came in.
        OneLevelPerXp();
        Engine::Log::Capture log;
        StartPlay();
        EXPECT_EQ(log.Count(Engine::Log::Level::Error, c.message), 1u)
            << ::testing::PrintToString(log.Texts(Engine::Log::Level::Error));
        EXPECT_FALSE(ai->IsEnabled());
        const std::string before = Slots();
        counter->GainXp(3, false);
        EXPECT_EQ(Slots(), before) << "level-ups go unanswered";
        // Stock is supplied so that an empty list of spawned enemies cannot be put down to an
        // empty slot.
        manager->SetEnemyAmount(1, 3);
        Seconds(5);
        EXPECT_TRUE(manager->SpawnedEnemies(1).empty()) << "nothing is summoned";
    }
}

TEST_F(VillainTest, AFloorDrawnScaledIsReportedAndSummonsStillUseItsOwnBounds) {
    side->transform()->Find("VillainFloor")->SetLocalScale({2, 1, 2});
    Engine::Log::Capture log;
    StartPlay();
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "mesh: must be unscaled, unrotated and centred"), 1u)
        << ::testing::PrintToString(log.Texts(Engine::Log::Level::Error));
    EXPECT_TRUE(ai->IsEnabled());
    // Still 0.9 of the mesh's own 10 units; counting the scale of 2 would give 18.
    EXPECT_NEAR(ai->ArenaSize().x, 9, 1e-4);
}

// Checks come when the timer has passed the cooldown, and what is left over is dropped.
TEST_F(VillainTest, SummoningChecksComeWhenTheTimerPassesTheCooldownWithTheRemainderDropped) {
    // The cooldown is 2 s and the frames are 0.25 s, both exact in floating point, so the
    // comparison at 2.0 does not depend on rounding. Frame 8 brings the timer to exactly 2.0,
    // which is not enough; frame 9 passes it and resets it to 0. Carrying the 0.25 s over would
    // put the second check at frame 17 instead of 18.
    ai->SetSpawnCheck(1, false, 2);
    StartPlay();
    std::vector<int> checks;
    for (int frame = 1; frame <= 30; ++frame) {
        rt().Step(0.25);
        if (ai->SpawnCheckCooldownTime() == 0) checks.push_back(frame);
    }
    EXPECT_EQ(checks, (std::vector<int>{9, 18, 27})) << "2.25 s apart: 2.0 is not past 2";
}

TEST_F(VillainTest, SlotEligibilityTable) {
    struct Case {
        const char* name;
        int minimum;
        bool together;
        int slot2Amount;
        int slot1Summoned;
    };
    const Case cases[] = {
        {"3 in stock, 2 needed: all 3 in one check", 2, false, 0, 3},
        {"4 needed: none", 4, false, 0, 0},
        {"4 needed, together, another slot eligible: all 3", 4, true, 4, 3},
        {"4 needed, together, no slot eligible: none", 4, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ai->SetSpawnCheck(c.minimum, c.together, 0.5f);
        StartPlay();
        // Slot 2 may still be empty after StartPlay. The kind gained is chosen to differ from the
        // one in slot 1, so that slot 2 gets a kind of its own.
        if (!manager->SlotData(2))
            tracker->GainSkill(ShippedSkill(manager->SlotData(1)->Type() == Type::Bat ? "Slime" : "Bat"));
        manager->SetEnemyAmount(1, 3);
        manager->SetEnemyAmount(2, c.slot2Amount);
        // Three steps reach 0.75 s, the first time the timer is past the 0.5 s cooldown; at the
        // second step it is only equal to it.
        for (int i = 0; i < 3; ++i) rt().Step(0.25);  // the first check, before any recharge
        // What was summoned is read as the stock missing from the 3 given, so a recharge before
        // this point would spoil the count.
        EXPECT_EQ(3 - manager->GetSlotAmount(1), c.slot1Summoned);
    }
}

TEST_F(VillainTest, APointOfNoFloorIsNoSummonPointEvenForKindsThatAcceptAPartialPath) {
    side->transform()->Find("VillainFloor")->SetPosition({200, 0, 200});  // nothing below to hit
    ai->SetSpawnCheck(1, false, 0.5f);
    StartPlay();
    // The first kind is drawn at random, so manager and villain are set up again until slot 1
    // holds a bat, the kind this case is about.
    while (manager->SlotData(1)->Type() != Type::Bat) {
        InitializeManager();
        villain->Initialize();
    }
    manager->SetEnemyAmount(1, 3);
    Seconds(2);
    // The untouched stock shows that a failed point costs nothing.
    EXPECT_EQ(manager->GetSlotAmount(1), 3);
    EXPECT_TRUE(manager->SpawnedEnemies(1).empty()) << "no bat at the world's origin";
}

TEST_F(VillainTest, TheAISpendsTheStockAtReachablePointsOfTheRectangle) {
    ai->SetSpawnCheck(1, false, 0.5f);
    StartPlay();
    manager->SetEnemyAmount(1, 3);
    Seconds(1);
    ASSERT_EQ(manager->SpawnedEnemies(1).size(), 3u);
    for (const auto& e : manager->SpawnedEnemies(1)) {
        const Engine::Vector3 p = e->transform()->position();
        // The rectangle is 9 units wide around the origin, so its edge lies at 4.5; the extra 0.5
        // is tolerance.
        EXPECT_LE(std::abs(p.x), 4.5f + 0.5f);
        EXPECT_LE(std::abs(p.z), 4.5f + 0.5f);
    }
}

// A hero's magnet sphere (a trigger) over the rectangle stops the downward probe in the air: the
// enemies still come in on the floor below, on their mesh.
TEST_F(VillainTest, APointOnATriggerAboveTheFloorSummonsOnTheFloorBelow) {
    // The trigger spans y 2.5 to 2.7 and is 12 units wide, more than the 9-unit rectangle, so
    // every point the AI can pick lies beneath it.
    AqTest::Spawn(R"({"name": "MagnetLike", "transform": {"position": [0, 2.6, 0]},
                      "components": [{"$type": "BoxCollider", "_isTrigger": true, "_size": [12, 0.2, 12]}]})");
    ai->SetSpawnCheck(1, false, 0.5f);
    StartPlay();
    manager->SetEnemyAmount(1, 3);
    Seconds(2);
    ASSERT_EQ(manager->SpawnedEnemies(1).size(), 3u);
    for (const auto& e : manager->SpawnedEnemies(1)) {
        EXPECT_LT(e->transform()->position().y, 0.5f);
        EXPECT_TRUE(e->GetComponent<Engine::NavMeshAgent>()->isOnNavMesh()) << e->gameObject()->DebugName();
    }
}

// With new kinds first: three level-ups fill the slots, then upgrades until every kind is maxed, then
// nothing; over many seeds.
TEST_F(VillainTest, LevelUpsFillNewSlotsFirstThenUpgradeUntilAllIsMaxed) {
    for (uint64_t seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        // Seeded after SetUp and before StartPlay, so that the first kind and the later choices
        // come from this seed.
        Engine::Random::InitState(seed);
        OneLevelPerXp();
        ai->SetFillNewSlotsFirst(true);
        StartPlay();
        ASSERT_EQ(HeldKinds(), 1);
        for (int up = 1; up <= 3; ++up) {
            counter->GainXp(1, false);
            EXPECT_EQ(HeldKinds(), 1 + up);
            EXPECT_EQ(TotalLevels(), 1 + up) << "new kinds, no upgrade yet";
        }
        // The total starts at 4, one level in each of four slots, and each level-up adds exactly
        // one: 5 on the first pass, 16 on the last. With the 5 points below, 20 are gained in all,
        // well inside the 40-level table.
        for (int up = 0; up < 12; ++up) {
            counter->GainXp(1, false);
            EXPECT_EQ(TotalLevels(), 5 + up);
        }
        EXPECT_EQ(manager->PendingSkillChoicesToFinish(), 0);
        const std::string full = Slots();
        counter->GainXp(5, false);
        EXPECT_EQ(Slots(), full) << "nothing left to choose";
        EXPECT_TRUE(villain->IsSkillSelectionFinished());
    }
}

// Without new kinds first a level-up may upgrade the kind held; once that kind is maxed no later
// level-up adds one, even with slots free (the level-up counts only the upgrades of held kinds).
TEST_F(VillainTest, WithoutNewKindsFirstAMaxedFirstKindEndsTheChoices) {
    // Set before the loop because Level() hands this string to each rebuilt arena. Two kinds of at
    // most two levels keep the possible endings few.
    level = InlineLevel(InlineSkill("Slime", 2) + ", " + InlineSkill("Bat", 2));
    int stuck = 0, both = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        TearDown();
        SetUp();
        Engine::Random::InitState(seed);
        OneLevelPerXp();
        ai->SetFillNewSlotsFirst(false);
        StartPlay();
        // Six level-ups are more than either ending needs: from one kind at level 1, three are
        // enough to reach two kinds at level 2.
        for (int up = 0; up < 6; ++up) counter->GainXp(1, false);
        if (HeldKinds() == 1) {
            ++stuck;
            EXPECT_EQ(TotalLevels(), 2) << "its one kind maxed, three slots empty";
        } else {
            ++both;
            EXPECT_EQ(TotalLevels(), 4);
        }
        EXPECT_TRUE(villain->IsSkillSelectionFinished());
    }
    // Both endings have to turn up among the 20 seeds, otherwise one of the branches above would
    // never have been checked.
    EXPECT_GT(stuck, 0);
    EXPECT_GT(both, 0);
}

TEST_F(VillainTest, ADisabledVillainAnswersNoLevelUpAndItsExperienceStopsAtTheTopLevel) {
    StartPlay();
    const std::string start = Slots();
    villain->DisableActions();
    counter->GainXp(1000, false);
    EXPECT_EQ(Slots(), start);
    villain->EnableActions();
    counter->GainXp(100000000, false);
    // Levels count from 0, so the last one is the table's size less one.
    const int top = int(counter->XpLevelData()->XpThresholdPerLevel().size()) - 1;
    EXPECT_EQ(counter->CurrentXpLevel(), top) << "the table's last level caps it";
    counter->GainXp(100000000, false);
    EXPECT_EQ(counter->CurrentXpLevel(), top);
}

TEST_F(VillainTest, EverySummonAndHitRaisesTheVillainTowardItsNextKind) {
    ai->SetSpawnCheck(1, false, 0.5f);
    StartPlay();
    // Read before any summon, because the threshold follows the current level and would change
    // after the first level-up.
    const int threshold = int(counter->CurrentLevelXpThreshold());
    manager->SetEnemyAmount(1, 10);
    Seconds(1);
    EXPECT_GE(counter->TotalXp(), threshold);
    EXPECT_GE(counter->CurrentXpLevel(), 1);
    EXPECT_GE(HeldKinds(), 2) << "its level-ups brought more kinds";
}

}  // namespace
