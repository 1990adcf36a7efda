/*
 * Checks how a hero's numbers are put together from its base data, its talent levels and the
 * equipped pieces, for the player and for a computer hero. The fixture spawns one of each without
 * running the manager, so the computer hero starts without a profile. Small helpers save a talent
 * level, equip a piece or read an amount from the shipped talent table, and the getters are then
 * compared with sums built from those amounts. Saved levels and equipment are global to a test, so
 * every later call sees what earlier steps left behind.
 */
#include <gtest/gtest.h>

#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Game/Unit/Hero/NpcHeroStats.h"
#include "Game/Unit/Hero/TalentManager.h"
#include "HeroFixture.h"
#include "support/Spawn.h"

namespace {

using Application::Data::Equipment::EquipmentDataManager;
using Application::Data::Unit::Hero::Profiles::NpcProfile;
using Application::Data::Unit::Hero::Talent::TalentType;
using AqTest::Spawn;
using Engine::PlayerPrefs;
using Game::Equipment::EquipmentPieceInstance;
using Game::Unit::Hero::HeroStats;
using Game::Unit::Hero::NpcHeroStats;
using Game::Unit::Hero::TalentManager;

// The shipped data these expectations are built from:
//   Ranger: hp 120, speed 5, attack 12, projectile speed 16, critical 5 % / +50 %.
//   Talents per level: Strength +20, Power +2, Armor +1, Agile +5 %, Recover +10, Glory +1, Magnet +15 %,
//   Light +10 %, Boots +3 % (see data/Talents).
//   Iron Helm (12): hit points 10 + 5 × level, armor boost 10 + 2 × level.
//   Ring of Might (61): attack, with an attack boost.
class HeroStatsTest : public AqTest::HeroTestBase {
protected:
    // Neither hero goes through Initialize here; the tests read the stats components alone. The
    // cast doubles as a check that the computer template carries the computer kind of stats.
    void SetUp() override {
        HeroTestBase::SetUp();
        hero = SpawnHero(PlayerTemplate);
        stats = hero->heroStats();
        npc = SpawnHero(BlueTemplate);
        npcStats = dynamic_cast<NpcHeroStats*>(npc->heroStats());
        ASSERT_NE(npcStats, nullptr);
    }
    void Talent(const char* key, int level) { PlayerPrefs::SetInt(key, level); }
    // The level is set before the piece is stored, and the piece enters the inventory before it is
    // equipped.
    void Equip(int id, int level) {
        auto& store = *EquipmentDataManager::Instance();
        auto piece = std::make_shared<EquipmentPieceInstance>(id);
        piece->Level = level;
        store.AddPieceToInventory(piece);
        store.EquipPiece(piece);
    }
    // Level n is entry n - 1, so `level` must be at least 1 and no higher than the table's length.
    // It reads the data file directly, which keeps the expected values independent of the manager
    // under test.
    float Amount(TalentType type, int level) {
        auto data = Engine::AssetDatabase::Current().Load<Application::Data::Unit::Hero::Talent::TalentsData>(
            "data/Talents/Talents.json");
        return data->Find(type)->UpgradeAmountPerLevel()[size_t(level - 1)];
    }
    Game::Unit::Hero::Hero* hero = nullptr;
    Game::Unit::Hero::Hero* npc = nullptr;
    HeroStats* stats = nullptr;
    NpcHeroStats* npcStats = nullptr;
};

TEST_F(HeroStatsTest, GettersCombineDataTalentLevelsAndEquipment) {
    Engine::Log::Capture quiet;
    const float strength2 = Amount(TalentType::Strength, 2), armor3 = Amount(TalentType::Armor, 3);
    // Recover is the talent whose saved level goes under the key "InspireTalentLevel", as the
    // healing case below shows.
    const float boots1 = Amount(TalentType::Boots, 1), recover1 = Amount(TalentType::Recover, 1);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<float()> getter;
        float expected;
    };
    // The cases run in order and build on each other. Strength goes back to 0 before the helm is
    // equipped, so the helm case expects 120 + 30 = 150 with no talent in it. The helm then stays
    // on, and its 18 % boost still applies when Armor is raised two cases later. The speed case
    // with Boots at level 1 gives 5 + 5 × 3 / 100 = 5.15. Moving or removing a case can change
    // what the later ones should expect.
    const Case cases[] = {
        {"data only", [] {}, [&] { return stats->GetHp(); }, 120},
        {"level n reads entry n - 1", [&] { Talent("StrengthTalentLevel", 2); },
         [&] { return stats->GetHp(); }, 120 + strength2},
        {"level 0 gives 0", [&] { Talent("StrengthTalentLevel", 0); }, [&] { return stats->GetHp(); }, 120},
        // Iron Helm at level 4: +30 hit points; its armor boost (18 %) scales the Armor talent only.
        {"equipment base stat", [&] { Equip(12, 4); }, [&] { return stats->GetHp(); }, 150},
        {"armor boost without the talent", [] {}, [&] { return stats->GetDamageReduction(); }, 0},
        {"armor boost scales the talent", [&] { Talent("ArmorTalentLevel", 3); },
         [&] { return stats->GetDamageReduction(); }, armor3 + armor3 * 18 / 100},
        {"percent talent", [&] { Talent("BootsTalentLevel", 1); }, [&] { return stats->GetMovementSpeed(); },
         5 + 5 * boots1 / 100},
        {"no dodge equipment", [] {}, [&] { return stats->GetDodgeChance(); }, 0},
        {"critical chance is a fraction", [] {}, [&] { return stats->GetCriticalChance(); }, 0.05f},
        {"critical damage is a fraction", [] {}, [&] { return stats->GetCriticalDamage(); }, 0.5f},
        {"level-up healing needs Recover", [&] { Talent("InspireTalentLevel", 1); },
         [&] { return stats->GetLevelUpHealing(); }, recover1},
        {"raw Glory value", [&] { Talent("GloryTalentLevel", 1); },
         [&] { return stats->GetExtraInitialSkill(); }, 1},
    };
    for (const Case& c : cases) {
        // The getter is called after the arrangement, as both are stored functions; only the
        // expected value was computed when the table was built.
        c.arrange();
        EXPECT_FLOAT_EQ(c.getter(), c.expected) << c.name;
    }
}

TEST_F(HeroStatsTest, EveryGetterLogsItsTermsOnEveryCall) {
    Talent("StrengthTalentLevel", 1);
    // At level 0 the helm still gives its fixed 10 hit points, so the logged base value is 120 +
    // 20 + 10 = 150, with Strength at level 1 adding the 20.
    Equip(12, 0);
    Engine::Log::Capture log;
    stats->GetHp();
    stats->GetHp();
    stats->GetDodgeChance();
    stats->GetExtraInitialSkill();
    // Four calls leave three lines: two from GetHp, one from GetDodgeChance and none from
    // GetExtraInitialSkill.
    auto lines = log.Texts(Engine::Log::Level::Info);
    ASSERT_EQ(lines.size(), 3u) << "no cache; the Glory value writes no line";
    EXPECT_EQ(lines[0], "GetHp | baseValue: 150 | multiplier: 0 | total: 150");
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(lines[2], "GetDodgeChance | multiplier: 0 | total: 0");
}

TEST_F(HeroStatsTest, AComputerHeroUsesItsProfileLevelsThePlayersEquipmentAndThePlayersLight) {
    Engine::Log::Capture quiet;
    // The player's Strength is set high on purpose: if it leaked into the computer hero, the first
    // check would be off by the level 5 amount.
    Talent("StrengthTalentLevel", 5);
    Talent("LightTalentLevel", 4);
    Equip(12, 4);
    // Read from the computer hero's own data, whose base hit points need not be the player's 120.
    const float scoutHp = npcStats->HeroData()->BaseHp();
    EXPECT_FLOAT_EQ(npcStats->GetHp(), scoutHp + 30) << "no profile: no talents, but the player's helm";
    auto hard = Engine::AssetDatabase::Current().Load<NpcProfile>("data/Profiles/Hard.json");
    // The same getter is read before and after this call, so the profile's Strength amount is the
    // whole difference; the 30 from the helm stays.
    npc->SetDifficultyProfile(hard);
    EXPECT_FLOAT_EQ(npcStats->GetHp(),
                    scoutHp + Amount(TalentType::Strength, hard->StrengthTalentLevel()) + 30);
    EXPECT_FLOAT_EQ(npcStats->GetGloryTalent(), Amount(TalentType::Glory, hard->GloryTalentLevel()));
    EXPECT_FLOAT_EQ(stats->GetVisionRadius(), Amount(TalentType::Light, 4) / 100);
    EXPECT_FLOAT_EQ(npcStats->GetVisionRadius(), Amount(TalentType::Light, 4) / 100)
        << "a profile has no Light level: the player's saved one counts";
    // The player's hero ignores any profile.
    hero->SetDifficultyProfile(hard);
    // The player's own level 5 counts, not the level in the profile it was just given.
    EXPECT_FLOAT_EQ(stats->GetHp(), 120 + Amount(TalentType::Strength, 5) + 30);
}

TEST_F(HeroStatsTest, LevelsAboveATalentsTableReadItsTopLevel) {
    auto* talents = TalentManager::Instance();
    // Level 5 is the last entry of the Armor table, so 5 is the highest level that reads without a
    // warning.
    const float top = Amount(TalentType::Armor, 5);
    Engine::Log::Capture log;
    // The second argument is the default and the third the level. With a default of 0, a wrong
    // fallback for levels 6 and 1000 would give 0 instead of the top amount.
    EXPECT_FLOAT_EQ(talents->GetTalentModifier(TalentType::Armor, 0, 5), top);
    EXPECT_FLOAT_EQ(talents->GetTalentModifier(TalentType::Armor, 0, 6), top);
    EXPECT_FLOAT_EQ(talents->GetTalentModifier(TalentType::Armor, 0, 1000), top);
    EXPECT_FLOAT_EQ(talents->GetTalentModifier(TalentType::Armor, 7, -3), 7) << "below 1: the default";
    // Levels 6 and 1000 warn once each; level 5 is in range, and -3 returns the default without
    // this warning. The count is taken before the damaged save is read, so nothing from that step
    // enters it.
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "above its top level"), 2u);
    // A damaged save: the store keeps it inside the table too.
    Talent("ArmorTalentLevel", 99);
    EXPECT_FLOAT_EQ(talents->GetTalentBaseDamageReduction(), top);
}

TEST_F(HeroStatsTest, WithoutTalentDataEveryTalentGivesTheDefault) {
    // The data's rules make every talent listed; a manager set up without data still answers.
    auto* bare = Spawn(R"({"name": "Bare", "components": [{"$type": "TalentManager"}]})")
                     ->GetComponent<TalentManager>();
    // A saved level must make no difference without data: the call without a level and the one
    // that passes 2 both return their default, 0 and 3.5.
    Talent("PowerTalentLevel", 2);
    EXPECT_FLOAT_EQ(bare->GetTalentModifier(TalentType::Power, 0), 0);
    EXPECT_FLOAT_EQ(bare->GetTalentModifier(TalentType::Power, 3.5f, 2), 3.5f);
}

}  // namespace
