/*
 * Checks how the equipment manager turns equipped pieces into stat sums, and how equipping,
 * upgrading and random piece creation behave. A small catalogue goes into the data store, and
 * pieces held in the store's slots refer to it by Id and carry their own level. The manager looks
 * up each piece's base stat and boosts at that level and adds them up. Equipping through the
 * manager ends in the store, whose slots and events the tests read back.
 */
#include <gtest/gtest.h>

#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Game/Equipment/EquipmentManager.h"
#include "Game/Equipment/EquipmentPieceFactory.h"
#include "Game/Equipment/EquipmentPieceTypeFactory.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"
#include "support/Spawn.h"

namespace {

using Application::Data::Equipment::EquipmentDataManager;
using Application::Data::Equipment::EquipmentPieceType;
using Game::Equipment::EquipmentManager;
using Game::Equipment::EquipmentPieceInstance;
using Piece = std::shared_ptr<EquipmentPieceInstance>;

/// A per-level table of 30 entries: first + step × level.
Engine::Json Table(int first, int step) {
    Engine::Json t = Engine::Json::array();
    for (int level = 0; level < EquipmentPieceInstance::MaxLevel; ++level) t.push_back(first + step * level);
    return t;
}
Engine::Json Boost(const char* type, int first, int step) {
    return {{"$type", "EquipmentBoostData"},
            {"EquipmentBoostType", type},
            {"EquipmentBoostDescription", "+{0}"},
            {"EquipmentBoostPerLevel", Table(first, step)}};
}
// The trailing underscore keeps the name apart from the alias Piece. Both cost tables hold 1 at
// every level, since no test here reads them.
Engine::Json Piece_(int id, const char* kind, const char* baseStat, int first, int step,
                    Engine::Json boosts) {
    return {{"$type", "EquipmentPieceData"},
            {"Id", id},
            {"Name", "Piece " + std::to_string(id)},
            {"Description", ""},
            {"Sprite", nullptr},
            {"EquipmentPieceType", kind},
            {"EquipmentBaseStatType", baseStat},
            {"BaseStatAmountByLevel", Table(first, step)},
            {"GoldUpgradeCostPerLevel", Table(1, 0)},
            {"MaterialUpgradeCostPerLevel", Table(1, 0)},
            {"EquipmentBoosts", boosts}};
}

/// The store with a small catalogue whose numbers show which entry was read: a helm raising hit points
/// with two attack boosts, a ring raising attack with a dodge boost, boots raising hit points.
class EquipmentManagerTest : public AqTest::EngineTest {
protected:
    static constexpr int Helm = 1, Ring = 2, Boots = 3;
    void SetUp() override {
        EngineTest::SetUp();
        // Json::array is spelled out for the lists, because a bare braced list could be read as an
        // object or collapse when it has one element.
        Engine::Json pool = Engine::Json::array(
            {Piece_(Helm, "Helm", "Hp", 10, 10,
                    Engine::Json::array({Boost("Attack", 5, 1), Boost("Attack", 7, 1)})),
             Piece_(Ring, "Ring", "Attack", 3, 1, Engine::Json::array({Boost("DodgeChance", 2, 2)})),
             Piece_(Boots, "Boots", "Hp", 100, 0, Engine::Json::array({Boost("MovementSpeed", 4, 0)}))});
        Engine::Json store = {
            {"name", "Store"},
            {"components",
             Engine::Json::array({{{"$type", "EquipmentDataManager"}, {"_equipmentPiecesPool", pool}}})}};
        // The store is created before the arena's components, so the catalogue is in place when
        // they start.
        Engine::Instantiate(Engine::Template("tests/Store.json", store));
        auto* root = AqTest::Spawn(R"({"name": "Arena", "components": [{"$type": "EquipmentManager"},
            {"$type": "EquipmentPieceFactory"}, {"$type": "EquipmentPieceTypeFactory"}]})");
        manager = root->GetComponent<EquipmentManager>();
    }
    EquipmentDataManager& store() { return *EquipmentDataManager::Instance(); }
    // The piece goes into the inventory before it is equipped. The returned pointer shares the
    // object held in the slot, so a test can change its Level afterwards and the next sum follows.
    Piece Equip(int id, int level) {
        auto piece = std::make_shared<EquipmentPieceInstance>(id);
        piece->Level = level;
        store().AddPieceToInventory(piece);
        store().EquipPiece(piece);
        return piece;
    }
    EquipmentManager* manager = nullptr;
};

TEST_F(EquipmentManagerTest, SumsTheBaseStatsAndBoostsOfTheEquippedPiecesAtTheirLevels) {
    // Each call asks the manager again, in a fixed order: base hit points, base attack, then the
    // attack, dodge, speed, hit point and critical sums. The literals below follow that order.
    auto all = [&] {
        return std::vector<float>{manager->GetBaseHp(),
                                  manager->GetBaseAttack(),
                                  manager->GetAttackMultiplier(),
                                  manager->GetDodgeChanceMultiplier(),
                                  manager->GetMovementSpeedMultiplier(),
                                  manager->GetHpMultiplier(),
                                  manager->GetCriticalChanceModifier()};
    };
    EXPECT_EQ(all(), std::vector<float>(7, 0.0f)) << "no equipment: every sum is 0";

    Equip(Helm, 3);
    // Level 3 reads entry 3: base 10 + 3 × 10; the two attack boosts (5 + 3) and (7 + 3) both count.
    EXPECT_EQ(all(), (std::vector<float>{40, 0, 18, 0, 0, 0, 0}));
    Equip(Ring, 0);
    Equip(Boots, 29);
    // The base-stat filter: the ring's base stat is attack, the helm's and the boots' hit points.
    EXPECT_EQ(all(), (std::vector<float>{140, 3, 18, 2, 4, 0, 0}));

    // The one-piece values behind the sums.
    EquipmentPieceInstance helm(Helm);
    helm.Level = 3;
    EXPECT_EQ(manager->GetPieceBaseHpModifier(helm), 40);
    EXPECT_EQ(manager->GetPieceBaseAttackModifier(helm), 0);
    EXPECT_EQ(manager->GetPieceAttackMultiplier(helm), 18);
    EXPECT_EQ(manager->GetPieceAttackMultiplier(EquipmentPieceInstance()), 0) << "the empty-slot form";
}

TEST_F(EquipmentManagerTest, APieceTheCatalogueDoesNotHoldAddsNothing) {
    Equip(Helm, 0);
    // The store refuses to equip unknown Ids, so put one in a slot directly (an old save's piece).
    auto stray = std::make_shared<EquipmentPieceInstance>(99);
    // The store hands out its slots as const, so the cast is needed to write one without going
    // through EquipPiece.
    const_cast<Application::Data::Equipment::Equipment::Slots&>(
        store().GetEquippedPieces())[size_t(EquipmentPieceType::Ring)] = stray;
    // The helm at level 0 still gives its 10, so an unknown piece is skipped without cutting the
    // sum short.
    EXPECT_EQ(manager->GetBaseHp(), 10);
    EXPECT_EQ(manager->GetBaseAttack(), 0);
    EXPECT_EQ(manager->GetPieceMultiplierByEquipmentBoostType(
                  Application::Data::Equipment::EquipmentBoostType::Attack, *stray),
              0);
}

TEST_F(EquipmentManagerTest, ALevelOutsideTheTablesReadsTheNearestEndInsteadOfPastIt) {
    Piece helm = Equip(Helm, 0);
    // Levels below 0 read entry 0, which is 10. Levels above 29 read entry 29, which is 10 + 10 ×
    // 29 = 300.
    const std::pair<int, float> cases[] = {{-1, 10}, {-50, 10}, {29, 300}, {30, 300}, {1000, 300}};
    for (auto [level, hp] : cases) {
        helm->Level = level;
        EXPECT_EQ(manager->GetBaseHp(), hp) << "level " << level;
    }
}

TEST_F(EquipmentManagerTest, EquipAndUnEquipGoThroughTheStore) {
    auto piece = std::make_shared<EquipmentPieceInstance>(Ring);
    store().AddPieceToInventory(piece);
    int equipped = 0, unequipped = 0;
    // The handlers sit on the store while the calls below go to the manager, so a count of one
    // each shows that a call is passed on exactly once.
    store().OnPieceEquipped.Add([&] { ++equipped; });
    store().OnPieceUnEquipped.Add([&] { ++unequipped; });
    manager->EquipPiece(piece);
    EXPECT_EQ(store().GetSlotPiece(int(EquipmentPieceType::Ring)), piece);
    EXPECT_EQ(manager->GetBaseAttack(), 3);
    manager->UnEquipPiece(piece);
    EXPECT_TRUE(store().IsSlotEmpty(EquipmentPieceType::Ring));
    EXPECT_EQ(manager->GetBaseAttack(), 0);
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(unequipped, 1);
}

// A plain TEST, because upgrading touches only the piece's own level and needs neither engine nor
// catalogue. The last level is 29, one less than MaxLevel, and a further Upgrade leaves it there.
TEST(EquipmentPieceInstanceTest, UpgradeStopsAtTheLastLevel) {
    EquipmentPieceInstance piece(7);
    EXPECT_EQ(piece.Level, 0);
    EXPECT_TRUE(piece.IsNew);
    piece.Level = 28;
    EXPECT_FALSE(piece.IsAtMaxLevel());
    piece.Upgrade();
    EXPECT_EQ(piece.Level, 29);
    EXPECT_TRUE(piece.IsAtMaxLevel());
    piece.Upgrade();
    EXPECT_EQ(piece.Level, 29);
}

TEST_F(EquipmentManagerTest, FactoriesDrawFreshPiecesAndEveryKindUniformly) {
    auto* pieces = Game::Equipment::EquipmentPieceFactory::Instance();
    auto* kinds = Game::Equipment::EquipmentPieceTypeFactory::Instance();
    ASSERT_NE(pieces, nullptr);
    ASSERT_NE(kinds, nullptr);
    std::map<int, int> ids;
    int byKind[6] = {};
    // With 600 uniform draws each of the six kinds is expected about 100 times, give or take 9.
    // The bound of 50 lies more than five such spreads below, so chance alone will hardly fail the
    // test.
    for (int i = 0; i < 600; ++i) {
        Piece p = pieces->GenerateRandomEquipmentPiece();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Level, 0);
        EXPECT_TRUE(p->IsNew);
        ++ids[p->Id];
        int kind = int(kinds->GetRandomEquipmentPieceType());
        // The range is asserted before the value is used as an index, so a kind outside 0 to 5
        // ends the test instead of writing past the array.
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, 6);
        ++byKind[kind];
    }
    EXPECT_EQ(ids.size(), 3u) << "every catalogue entry can be drawn";
    for (int count : byKind) EXPECT_GT(count, 50);
    Piece ring = pieces->GenerateEquipmentPieceById(Ring);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Id, Ring);
    EXPECT_EQ(ring->Level, 0);
    // An Id the catalogue does not hold gives a null piece, so callers have to check the result.
    EXPECT_EQ(pieces->GenerateEquipmentPieceById(42), nullptr);
}

}  // namespace
