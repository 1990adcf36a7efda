/*
 * Checks the shipped game data and the rules that guard it. One group of tests reads the real
 * assets and the first scene and expects no errors and a full set of kinds. Another takes a
 * shipped asset as JSON through Shipped, breaks one thing in it and feeds it to
 * AssetDatabase::FromJson, which must throw a ContentError, or to ContentValidator, which returns
 * messages as strings. Lists held by scene components are tested a third way: their faults are
 * logged while the game goes on, so those tests open a Log::Capture before the load or spawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Application/Data/ContentValidator.h"
#include "Application/Data/Currency/CurrencyDataManager.h"
#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Application/Data/Equipment/EquipmentPieceData.h"
#include "Application/Data/Player/PlayerDataManager.h"
#include "Application/Data/Progression/EnergyDataManager.h"
#include "Application/Data/Progression/LevelData.h"
#include "Application/Data/Progression/NodeManager.h"
#include "Application/Data/Progression/ProgressionDataManager.h"
#include "Application/Data/Settings/SettingsDataManager.h"
#include "Application/Data/Skill/HeroSkillData.h"
#include "Application/Data/Talent/TalentsDataManager.h"
#include "Application/Data/Unit/Enemy/EnemyProjectileData.h"
#include "Application/Data/Unit/Hero/HeroData.h"
#include "Application/Data/Unit/Hero/Profiles/NpcProfile.h"
#include "Application/Data/Unit/Hero/XpLevelData.h"
#include "Application/Utils/EnumUtils.h"
#include "FoundationFixture.h"
#include "engine/serialize/AssetDatabase.h"

namespace {

using namespace Application::Data;
using Engine::Json;
namespace fs = std::filesystem;

class ContentTest : public AqTest::FoundationTest {};

// Validation of the files comes first and running them second. Each validator message becomes a
// failure of its own, so one run shows the whole list, and the capture opened afterwards counts
// just what the scene load and two frames log. A single warning is enough to fail.
TEST_F(ContentTest, TheShippedContentValidates) {
    std::vector<std::string> errors = ContentValidator::ValidateAll();
    for (auto& e : errors) ADD_FAILURE() << e;
    Engine::Log::Capture log;
    LoadFirstScene();
    Frames(2);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u)
        << ::testing::PrintToString(log.Texts(Engine::Log::Level::Error));
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning), 0u)
        << ::testing::PrintToString(log.Texts(Engine::Log::Level::Warning));
}

TEST_F(ContentTest, TheFirstSceneHoldsEveryPersistentManagerOfTheFoundation) {
    LoadFirstScene();
    Engine::Scene* kept = rt().scenes().keptScene();
    // The null check comes first, so a manager that is absent from the scene shows up as a failed
    // expectation and not as a crash on gameObject().
    auto keptHere = [&](const Engine::Component* c) { return c && c->gameObject()->scene() == kept; };
    EXPECT_TRUE(keptHere(Currency::CurrencyDataManager::Instance().Get()));
    EXPECT_TRUE(keptHere(Talent::TalentsDataManager::Instance().Get()));
    EXPECT_TRUE(keptHere(Settings::SettingsDataManager::Instance().Get()));
    EXPECT_TRUE(keptHere(Player::PlayerDataManager::Instance().Get()));
    EXPECT_TRUE(keptHere(Progression::EnergyDataManager::Instance().Get()));
    EXPECT_TRUE(keptHere(Progression::NodeManager::Instance().Get()));
    EXPECT_TRUE(keptHere(Progression::ProgressionDataManager::Instance().Get()));
    EXPECT_TRUE(keptHere(Equipment::EquipmentDataManager::Instance().Get()));
    // Each manager is a root object of its own, so other scenes' objects can sit beside them.
    for (Engine::GameObject* g : kept->GetRootGameObjects())
        EXPECT_EQ(g->components().size(), 1u) << g->name();
}

// What a full game needs of the shipped set: a kind of data for every enumeration member, a tutorial
// and two chapters, and a catalogue with every kind.
TEST_F(ContentTest, TheShippedContentCoversEveryKind) {
    auto& db = Engine::AssetDatabase::Current();
    // Sets hold each kind once, so two assets of one kind do not hide a kind that has none. Heroes
    // and profiles are plain counts of assets.
    std::set<Application::Data::Skill::HeroSkillType> heroSkills;
    std::set<Application::Data::Skill::VillainSkillType> villainSkills;
    std::set<Game::Quest::QuestType> quests;
    int heroes = 0, profiles = 0;
    for (auto& path : db.List("data")) {
        auto asset = db.Load(path);
        // The cast tests the class of the loaded asset and gives null for other classes, so the
        // folder may mix kinds freely. Objects of a derived class pass as well.
        if (auto s = std::dynamic_pointer_cast<const Skill::HeroSkillData>(asset))
            heroSkills.insert(s->HeroSkillType());
        if (auto s = std::dynamic_pointer_cast<const Skill::VillainSkillData>(asset))
            villainSkills.insert(s->Type());
        if (auto q = std::dynamic_pointer_cast<const Quest::QuestData>(asset)) quests.insert(q->Type());
        if (std::dynamic_pointer_cast<const Unit::Hero::HeroData>(asset)) ++heroes;
        if (std::dynamic_pointer_cast<const Unit::Hero::Profiles::NpcProfile>(asset)) ++profiles;
    }
    // These are exact sizes, not lower bounds: adding a hero, a profile or a new kind to the
    // shipped data means changing the number here as well.
    EXPECT_EQ(heroSkills.size(), 9u);
    EXPECT_EQ(villainSkills.size(), 5u);
    EXPECT_EQ(quests.size(), 5u);
    EXPECT_EQ(heroes, 4);
    EXPECT_EQ(profiles, 3);

    LoadFirstScene();
    auto& levels = Progression::NodeManager::Instance()->levels();
    // This must stop the test when it fails, because the next line reads levels[0].
    ASSERT_FALSE(levels.empty());
    EXPECT_TRUE(levels[0]->IsTutorial());
    std::vector<int> chapterSizes;
    int run = 0;
    // Node 0 is the tutorial and belongs to no chapter, so counting starts at 1. A chapter's size
    // is the number of nodes up to and including its final one: with final nodes at 4 and 9 the
    // sizes are 4 and 5, and run is back at 0 after each.
    for (size_t i = 1; i < levels.size(); ++i) {
        ++run;
        if (levels[i]->IsFinalNode()) chapterSizes.push_back(run), run = 0;
    }
    // A run above 0 here means nodes after the last final node, which the sizes collected above
    // would leave out without a sign.
    EXPECT_EQ(run, 0) << "the last node ends its chapter";
    ASSERT_GE(chapterSizes.size(), 2u);
    for (int size : chapterSizes) EXPECT_GE(size, 4);

    std::map<Equipment::EquipmentPieceType, int> perKind;
    for (auto& piece : Equipment::EquipmentDataManager::Instance()->GetEquipmentPiecesPool())
        ++perKind[piece->EquipmentPieceType()];
    // The loop goes over the enumeration and not over the map, so a kind with no piece is tested
    // too: operator[] creates its entry as 0, which fails the bound of 2.
    for (auto type : Application::Utils::EnumUtils::GetValues<Equipment::EquipmentPieceType>())
        EXPECT_GE(perKind[type], 2);
}

/// A shipped asset's JSON with `patch` merged over it (a null removes a field; arrays are replaced).
Json Shipped(const std::string& path, const Json& patch = Json::object()) {
    // The patch changes a local document only, so the shipped file stays as it is and each case
    // starts from it afresh.
    Json doc = Engine::AssetDatabase::Current().LoadJson(path);
    doc.merge_patch(patch);
    return doc;
}

// Every rule the readers rely on, broken once in an otherwise sound asset: the error names the file, the
// field and the rule.
TEST_F(ContentTest, BrokenAssetsAreRefusedWithFileFieldAndRule) {
    // Builds a table by length alone, so ones(3) is [1,1,1]. The value 1 breaks none of the sign
    // rules tested below, which leaves the length as the thing under test.
    auto ones = [](int entries) { return Json(std::vector<int>(size_t(entries), 1)); };
    // All seven per-level tables get the same length, so a short one is short everywhere; the
    // cases that use this expect the message to name RechargeTime.
    auto slimeTables = [&](int entries) {
        Json t = ones(entries);
        return Shipped("data/Enemies/Slime.json", {{"RechargeTime", t},
                                                   {"MaxAmount", t},
                                                   {"HpModifierPerLevel", t},
                                                   {"MovementSpeedModifierPerLevel", t},
                                                   {"AttackModifierPerLevel", t},
                                                   {"VillainXpPerSpawn", t},
                                                   {"VillainXpFactorPerHit", t}});
    };
    // A shipped villain kind with other enemy data ("Data" replaced whole, not merged into its $asset).
    auto villainKind = [](const std::string& kind, int maxStack, const Json& data) {
        // MaxStackAmount sets how many entries the enemy tables need: a stack of 4 with tables of
        // 3 is refused, and so the caller picks both numbers together.
        Json doc = Shipped("data/Skills/Villain/" + kind + ".json", {{"MaxStackAmount", maxStack}});
        doc["Data"] = data;
        return doc;
    };
    // With 30 levels (0 to 29) the piece's own tables are long enough, so callers can pass 30 and
    // break something else, or pass 29 to break the tables themselves.
    auto piece = [&](int id, int levels) {
        Json t = ones(levels);
        return Shipped("data/Equipment/IronHelm.json", {{"Id", id},
                                                        {"BaseStatAmountByLevel", t},
                                                        {"GoldUpgradeCostPerLevel", t},
                                                        {"MaterialUpgradeCostPerLevel", t}});
    };
    const std::string xp = "data/Heroes/HeroXpLevels.json", hero = "data/Heroes/Ranger.json",
                      level = "data/Levels/03_LostChest.json", plainSkill = "data/Skills/Hero/Ricochet.json",
                      diagonal = "data/Skills/Hero/DiagonalArrows.json";
    Json talents = Shipped("data/Talents/Talents.json");
    Json shortCosts = talents;
    // Dropping the last price leaves 40 where 41 are needed: the top levels of the talents add up
    // to 40, and the rule asks for one more entry than that.
    shortCosts["GoldCostPerUpgrade"].erase(shortCosts["GoldCostPerUpgrade"].size() - 1);
    Json swapped = talents;
    // The entry index doubles as the TalentType, so after the swap entry 1 holds Armor where Power
    // is expected.
    std::swap(swapped["Talents"][1], swapped["Talents"][2]);
    Json twice = Shipped(level);
    // The copy of entry 0, Slime, lands at index 3 behind the three shipped entries, which is the
    // index the expected message names.
    twice["AvailableVillainSkills"].push_back(twice["AvailableVillainSkills"][0]);
    Json boostShort = piece(5, 30);
    // The piece tables keep their 30 entries and only the boost table shrinks to 2, so the message
    // has to come from the boost's own check.
    boostShort["EquipmentBoosts"][0]["EquipmentBoostPerLevel"] = {1, 2};
    Json noCamera = Shipped(xp);
    // One entry is changed in place because a merge patch can only replace an array as a whole.
    // The index, 2 here and 3 for the upgrade cost below, returns at the end of the path in the
    // expected message.
    noCamera["CameraDistancePerLevel"][2] = 0;
    Json negativeCost = piece(5, 30);
    negativeCost["GoldUpgradeCostPerLevel"][3] = -5;

    // The expected text is a part of the message, matched anywhere in it, so it can leave out the
    // file name, which the loop below checks separately.
    struct Case {
        const char* name;
        Json doc;
        std::string expected;
    };
    // Braces decide the JSON type: a list whose items are all pairs that begin with a string
    // becomes an object, any other list an array. So {{"BaseHp", nullptr}} is an object whose null
    // removes the field, {1, -2} is an array, and the triple braces around "$type" make an array
    // holding one object. A case should break one rule only, since a second fault could be the one
    // that gets reported.
    const Case cases[] = {
        // Fields a class needs.
        {"a hero without BaseHp", Shipped(hero, {{"BaseHp", nullptr}}),
         "/BaseHp: missing: every HeroData names it"},
        {"a hero without BaseAttackSpeed", Shipped(hero, {{"BaseAttackSpeed", nullptr}}),
         "/BaseAttackSpeed: missing: every HeroData names it"},
        {"an enemy projectile without ProjectileDamage",
         Shipped("data/Enemies/Projectiles/CrabShot.json", {{"ProjectileDamage", nullptr}}),
         "/ProjectileDamage: missing: every EnemyProjectileData names it"},
        {"a step that names nothing",
         Shipped("data/Quests/CollectCoins.json", {{"Steps", {{{"$type", "StepData"}}}}}),
         "/Steps/0/Type: missing: every StepData names it"},
        // Values no reader can use.
        {"a negative talent amount", Shipped("data/Talents/Glory.json", {{"UpgradeAmountPerLevel", {1, -2}}}),
         "UpgradeAmountPerLevel/1: must be at least 0, found -2"},
        {"negative completion gold", Shipped(level, {{"GoldAmountOnCompletion", -50}}),
         "GoldAmountOnCompletion: must be at least 0, found -50"},
        {"a negative upgrade cost", negativeCost, "GoldUpgradeCostPerLevel/3: must be at least 0, found -5"},
        {"a critical chance over 100 %", Shipped(hero, {{"BaseCriticalChancePercentage", 150}}),
         "BaseCriticalChancePercentage: must be from 0 to 100, found 150"},
        {"a hero without a pause between volleys", Shipped(hero, {{"BaseAttackCooldown", 0}}),
         "BaseAttackCooldown: must be above 0, found 0"},
        {"a hero of no hit points", Shipped(hero, {{"BaseHp", 0}}), "BaseHp: must be above 0, found 0"},
        {"a mushroom burst of no shots", Shipped("data/Enemies/Mushroom.json", {{"NumberOfShots", 0}}),
         "NumberOfShots: must be at least 1, found 0"},
        {"an enemy dropping negative experience",
         Shipped("data/Enemies/Slime.json", {{"XpDropAmountInSoul", -1}}),
         "XpDropAmountInSoul: must be at least 0, found -1"},
        {"a camera distance of 0", noCamera, "CameraDistancePerLevel/2: must be above 0, found 0"},
        // Tables and references the readers index.
        {"xp tables of unequal length",
         Shipped(xp, {{"XpThresholdPerLevel", {10, 20}},
                      {"SpeedFactorPerLevel", {1}},
                      {"DamageFactorPerLevel", {1, 1}},
                      {"CameraDistancePerLevel", {1, 1}}}),
         "SpeedFactorPerLevel: must hold one entry per level of XpThresholdPerLevel (2), has 1"},
        {"xp threshold of 0",
         Shipped(xp, {{"XpThresholdPerLevel", {10, 0}},
                      {"SpeedFactorPerLevel", {1, 1}},
                      {"DamageFactorPerLevel", {1, 1}},
                      {"CameraDistancePerLevel", {1, 1}}}),
         "XpThresholdPerLevel/1: must be above 0"},
        {"hero projectile of the wrong class",
         Shipped(hero, {{"Projectile", {{"$asset", "data/Enemies/Projectiles/CrabShot.json"}}}}),
         "Projectile: must be a HeroProjectileData, found a EnemyProjectileData"},
        {"enemy tables shorter than the villain skill's levels", villainKind("Slime", 4, slimeTables(3)),
         "Data/RechargeTime: needs at least 4 entries (one per slot level up to MaxStackAmount 4), has 3"},
        {"enemy tables without the map level", slimeTables(1),
         "RechargeTime: needs at least 2 entries (enemies placed on a map use level 1), has 1"},
        {"a shooting kind with plain enemy data", villainKind("Crab", 2, slimeTables(2)),
         "Data: Crab enemies shoot and need a RangedEnemyData, found a EnemyData"},
        {"a mushroom with ranged data that is not a mushroom's",
         villainKind("Mushroom", 2, {{"$asset", "data/Enemies/Crab.json"}}),
         "Data: Mushroom enemies shoot and need a MushroomEnemyData, found a RangedEnemyData"},
        {"talent prices one short", shortCosts,
         "GoldCostPerUpgrade: needs at least 41 entries (the sum of the talents' top levels + 1), has 40"},
        {"talents out of order", swapped,
         "Talents/1: must be the Power talent (entry index = TalentType), found Armor"},
        {"a talent without levels",
         Shipped("data/Talents/Glory.json", {{"UpgradeAmountPerLevel", Json::array()}}),
         "UpgradeAmountPerLevel: must hold at least one level"},
        {"a profile below 0", Shipped("data/Profiles/Easy.json", {{"GloryTalentLevel", -1}}),
         "GloryTalentLevel: must not be negative"},
        {"piece id -1", piece(-1, 30), "Id: must not be -1 (the empty-slot marker)"},
        {"piece tables of 29 levels", piece(7, 29),
         "BaseStatAmountByLevel: needs at least 30 entries (one per piece level 0 to 29), has 29"},
        {"boost table short", boostShort,
         "/EquipmentBoosts/0: EquipmentBoostPerLevel: needs at least 30 entries (one per piece level 0 to "
         "29), has 2"},
        {"a quest without steps", Shipped("data/Quests/CollectCoins.json", {{"Steps", Json::array()}}),
         "Steps: must hold at least one step"},
        {"a villain kind listed twice", twice,
         "AvailableVillainSkills/3: lists Slime a second time (each kind once)"},
        {"a level that offers the villain nothing",
         Shipped(level, {{"AvailableVillainSkills", Json::array()}}),
         "AvailableVillainSkills: must offer the villain at least one enemy kind"},
        {"a level played in the arena scene itself", Shipped(level, {{"SceneNumber", 2}}),
         "SceneNumber: must be the build index of a map scene (3 or above), found 2"},
        {"three rank rewards", Shipped("data/RankRewards.json", {{"RewardByRank", {3, 2, 1}}}),
         "RewardByRank: needs at least 4 entries (one per rank of a four-hero match), has 3"},
        {"a boost skill without its numbers", Shipped(plainSkill, {{"HeroSkillType", "AttackBoost"}}),
         "HeroSkillType: AttackBoost skills must be a AttackBoostSkillData asset, found a HeroSkillData"},
        {"a plain skill with a subclass",
         Shipped("data/Skills/Hero/AttackBoost.json", {{"HeroSkillType", "Ricochet"}}),
         "HeroSkillType: Ricochet reads no numbers and takes a plain HeroSkillData, found a "
         "AttackBoostSkillData"},
        {"three diagonal takes", Shipped(diagonal, {{"MaxStackAmount", 3}, {"AnglePerLevel", {1, 2, 3}}}),
         "MaxStackAmount: must be at most 2 (the shooter has two diagonal pairs)"},
        {"diagonal angles short", Shipped(diagonal, {{"MaxStackAmount", 2}, {"AnglePerLevel", {30}}}),
         "AnglePerLevel: needs at least 2 entries (one angle per take up to MaxStackAmount), has 1"},
        {"a skill that cannot be taken", Shipped(plainSkill, {{"MaxStackAmount", 0}}),
         "MaxStackAmount: must be at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The made-up path is what the error must carry as its file name, which shows that the
            // name comes from the caller and not from the shipped asset the document was copied
            // from.
            Engine::AssetDatabase::Current().FromJson(c.doc, "data/Bad/Case.json");
            // Reached only when FromJson did not throw. An exception other than ContentError is
            // not caught here, so it leaves the loop and ends the test as failed.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& e) {
            // Searching backwards from position 0 can match at the start only, so this is a test
            // for a prefix: the message has to begin with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("data/Bad/Case.json: ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// Flags, lists that may be empty and a projectile's arc have meaningful defaults: an asset may leave
// them out.
TEST_F(ContentTest, FieldsMarkedOptionalMayBeLeftOut) {
    auto& db = Engine::AssetDatabase::Current();
    // The null members take the fields out of the document, so the values read afterwards are the
    // defaults of the class.
    auto level = db.FromJson<Progression::LevelData>(
        Shipped("data/Levels/03_LostChest.json", {{"IsFinalNode", nullptr}, {"IsTutorial", nullptr}}));
    EXPECT_FALSE(level->IsFinalNode());
    EXPECT_FALSE(level->IsTutorial());
    // The tutorial may go without villain skills, whereas the case table above has an empty list
    // refused for the ordinary level 03_LostChest.
    auto tutorial = db.FromJson<Progression::LevelData>(
        Shipped("data/Levels/00_Tutorial.json", {{"AvailableVillainSkills", nullptr}}));
    EXPECT_TRUE(tutorial->AvailableVillainSkills.empty());
    auto shot = db.FromJson<Unit::Enemy::EnemyProjectileData>(Shipped(
        "data/Enemies/Projectiles/CrabShot.json",
        {{"IgnoresWalls", nullptr}, {"BouncesOfWalls", nullptr}, {"Curve", nullptr}, {"Height", nullptr}}));
    EXPECT_EQ(shot->Height(), 0.0f);
    auto piece = db.FromJson<Equipment::EquipmentPieceData>(
        Shipped("data/Equipment/IronHelm.json", {{"EquipmentBoosts", nullptr}}));
    EXPECT_TRUE(piece->EquipmentBoosts().empty());
}

TEST_F(ContentTest, AProfileAboveATalentsTopLevelIsReported) {
    auto& db = Engine::AssetDatabase::Current();
    auto talents = db.Load<Unit::Hero::Talent::TalentsData>("data/Talents/Talents.json");
    // Reading the profile must succeed: the reader can refuse a negative level by itself, but a
    // top level is known only from the talents, so ProfileRules gets both. Glory ends at 2, so 3
    // is one too many, while Boots at 5 passes and the count of errors stays at one.
    auto profile = db.FromJson<Unit::Hero::Profiles::NpcProfile>(
        Shipped("data/Profiles/Easy.json", {{"GloryTalentLevel", 3}, {"BootsTalentLevel", 5}}),
        "data/Bad/Profile.json");
    auto errors = ContentValidator::ProfileRules(*profile, *talents);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GloryTalentLevel: must be at most the top level 2 of Glory in "
                             "data/Talents/Talents.json, found 3"),
              std::string::npos)
        << errors[0];
}

TEST_F(ContentTest, AnEnemyWithoutItsTemplateOrWithTheWrongOneIsReported) {
    auto& db = Engine::AssetDatabase::Current();
    Json croc = db.LoadJson("data/Enemies/Crocodile.json");
    croc["EnemyPrefab"] = Json{{"$asset", "templates/Enemies/Slime.json"}};
    // The document loads although the template belongs to another enemy; the mismatch is found by
    // EnemyRules, which looks at the root of the template.
    auto wrong = db.FromJson<Unit::Enemy::EnemyData>(croc, "data/Bad/Crocodile.json");
    auto errors = ContentValidator::EnemyRules(*wrong);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(
        errors[0].find("EnemyPrefab: the root of templates/Enemies/Slime.json must carry a CrocodileEnemy"),
        std::string::npos)
        << errors[0];
    // The same document is used again, now with a null in the field. It still loads, and the
    // missing template is again a single reported error.
    croc["EnemyPrefab"] = nullptr;
    EXPECT_EQ(ContentValidator::EnemyRules(*db.FromJson<Unit::Enemy::EnemyData>(croc)).size(), 1u);
    // The control case: the shipped asset gives no errors, so those above come from the changed
    // field.
    EXPECT_TRUE(ContentValidator::EnemyRules(*db.Load<Unit::Enemy::EnemyData>("data/Enemies/Crocodile.json"))
                    .empty());
}

// Swaps the content root for a fixture folder, so LoadFirstScene reads a scene whose manager lists
// are broken on purpose, and the shipped content plays no part.
class BrokenListsTest : public AqTest::FoundationTest {
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "foundation"; }
};

// Lists held by the first scene's managers are checked when the scene is read; the game plays on.
TEST_F(BrokenListsTest, BrokenSceneListsAreLoggedWithTheSceneFileFieldAndRule) {
    Engine::Log::Capture log;
    LoadFirstScene();
    // Compares the whole list, so the order of the two errors and the absence of a third are part
    // of the test.
    EXPECT_EQ(log.Texts(Engine::Log::Level::Error),
              (std::vector<std::string>{
                  "scenes/BrokenLists.json: Nodes/NodeManager: _levelsData: must hold at least one node",
                  "scenes/BrokenLists.json: Equipment/EquipmentDataManager: _equipmentPiecesPool/1: the Id "
                  "12 is used "
                  "twice (data/IronHelm.json)"}));
    // With no nodes there is no current level, and callers get null instead of an exception. The
    // capture is still open, so a message logged by this call counts for the next line.
    EXPECT_EQ(Progression::NodeManager::Instance()->GetCurrentLevelData(), nullptr);
    EXPECT_TRUE(log.Contains("The node list holds no level"));
}

TEST_F(ContentTest, BrokenComponentListsAreLoggedWithFieldAndRule) {
    // The type serves both as the component's "$type" and as the name of its game object, which is
    // why one expected text reads EquipmentDataManager/EquipmentDataManager.
    struct Case {
        const char* name;
        const char* type;
        Json fields;
        std::string expected;
    };
    const Case cases[] = {
        {"catalogue with a repeated Id",
         "EquipmentDataManager",
         {{"_equipmentPiecesPool",
           {{{"$asset", "data/Equipment/IronHelm.json"}}, {{"$asset", "data/Equipment/IronHelm.json"}}}}},
         "EquipmentDataManager/EquipmentDataManager: _equipmentPiecesPool/1: the Id 12 is used twice"},
        {"empty catalogue", "EquipmentDataManager", Json::object(),
         "EquipmentDataManager: _equipmentPiecesPool: must hold at least one piece"},
        {"empty node list", "NodeManager", Json::object(),
         "NodeManager: _levelsData: must hold at least one node"},
        {"a node list with a gap",
         "NodeManager",
         {{"_levelsData", {nullptr}}},
         "_levelsData/0: must name an asset, found nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture per case, opened before the spawn, because the lists are checked while the
        // component is created and each case must count its own errors only.
        Engine::Log::Capture log;
        Json fields = c.fields;
        fields["$type"] = c.type;
        Spawn(c.type, Json::array({fields}));
        auto errors = log.Texts(Engine::Log::Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        // The cases spawn the same types again under the same names, so each object is removed at
        // once; otherwise Find could return the one from an earlier case.
        Engine::DestroyImmediate(Engine::GameObject::Find(c.type));
    }
}

}  // namespace
