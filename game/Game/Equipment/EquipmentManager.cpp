/*
 * Turns the player's equipped pieces into stat totals. Equipping goes straight to the data store,
 * and each total is worked out anew from the store's equipped list, so nothing is cached here and
 * a change shows at the next call. Two lookups for a single piece do the real work, one for base
 * stats and one for boosts; the sums run them over the equipped pieces, and the named getters only
 * choose the type.
 */
#include "Game/Equipment/EquipmentManager.h"

#include "Application/Data/Equipment/EquipmentDataManager.h"
#include "Application/Data/TableRules.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Equipment::EquipmentManager)

namespace Game::Equipment {

using Application::Data::Equipment::EquipmentBaseStatType;
using Application::Data::Equipment::EquipmentBoostType;
using Application::Data::Equipment::EquipmentDataManager;

namespace {
EquipmentDataManager& Store() {
    // The instance is dereferenced directly, so the data manager must exist before any method here
    // is called.
    return *EquipmentDataManager::Instance();
}
/// A piece's level outside 0..29 (a damaged record held in memory) reads the nearest end of the table.
template <class Table>
float AtLevel(const Table& table, int level) {
    return Application::Data::EntryOrNearest(table, level);
}
}  // namespace

void EquipmentManager::EquipPiece(const Piece& piece) {
    Store().EquipPiece(piece);
}
void EquipmentManager::UnEquipPiece(const Piece& piece) {
    Store().UnEquipPiece(piece);
}

float EquipmentManager::GetPieceModifierByEquipmentBaseStatType(EquipmentBaseStatType type,
                                                                const EquipmentPieceInstance& piece) const {
    auto data = Store().GetEquipmentPieceData(piece.Id);
    // A piece carries one base stat: an attack piece gives 0 when asked for Hp. A piece whose id
    // has no data also gives 0, so it drops out of the totals.
    if (!data || data->EquipmentBaseStatType() != type) return 0;
    return AtLevel(data->BaseStatAmountByLevel(), piece.Level);
}

// Unlike the base stat, a piece may hold several boosts, even of the same type, and these add up:
// 0.05 and 0.1 give 0.15. The piece's level selects the entry in each boost's own table.
float EquipmentManager::GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType type,
                                                               const EquipmentPieceInstance& piece) const {
    auto data = Store().GetEquipmentPieceData(piece.Id);
    if (!data) return 0;
    float sum = 0;
    for (const auto& boost : data->EquipmentBoosts())
        if (boost && boost->EquipmentBoostType() == type)
            sum += AtLevel(boost->EquipmentBoostPerLevel(), piece.Level);
    return sum;
}

// Empty entries in the equipped list are skipped. Pieces with 40 and 60 Hp give 100, and with
// nothing equipped the result is 0.
float EquipmentManager::SumBaseStat(EquipmentBaseStatType type) const {
    float sum = 0;
    for (const Piece& piece : Store().GetEquippedPieces())
        if (piece) sum += GetPieceModifierByEquipmentBaseStatType(type, *piece);
    return sum;
}

// Boosts of different pieces are added, not compounded: 0.1 and 0.2 give 0.3. Without a matching
// boost the result is 0 rather than 1, so a caller that used it directly as a factor would wipe
// out the stat.
float EquipmentManager::SumBoost(EquipmentBoostType type) const {
    float sum = 0;
    for (const Piece& piece : Store().GetEquippedPieces())
        if (piece) sum += GetPieceMultiplierByEquipmentBoostType(type, *piece);
    return sum;
}

// The flat amount from the pieces' base stats; boosts are not worked in and have to be applied by
// the caller.
float EquipmentManager::GetBaseHp() const {
    return SumBaseStat(EquipmentBaseStatType::Hp);
}
float EquipmentManager::GetBaseAttack() const {
    return SumBaseStat(EquipmentBaseStatType::Attack);
}
// Reads the MaxHp boosts, which are separate from the Hp base stat behind GetBaseHp.
float EquipmentManager::GetHpMultiplier() const {
    return SumBoost(EquipmentBoostType::MaxHp);
}
float EquipmentManager::GetAttackMultiplier() const {
    return SumBoost(EquipmentBoostType::Attack);
}
float EquipmentManager::GetDamageReductionMultiplier() const {
    return SumBoost(EquipmentBoostType::DamageReduction);
}
float EquipmentManager::GetMovementSpeedMultiplier() const {
    return SumBoost(EquipmentBoostType::MovementSpeed);
}
float EquipmentManager::GetAttackSpeedMultiplier() const {
    return SumBoost(EquipmentBoostType::AttackSpeed);
}
// Summed exactly like the getters named Multiplier; the different name marks no different
// calculation.
float EquipmentManager::GetCriticalChanceModifier() const {
    return SumBoost(EquipmentBoostType::CriticalChance);
}
float EquipmentManager::GetCriticalDamageMultiplier() const {
    return SumBoost(EquipmentBoostType::CriticalDamage);
}
float EquipmentManager::GetMagnetMultiplier() const {
    return SumBoost(EquipmentBoostType::Magnet);
}
float EquipmentManager::GetLevelUpHealingMultiplier() const {
    return SumBoost(EquipmentBoostType::LevelUpHealing);
}
float EquipmentManager::GetVisionRadiusMultiplier() const {
    return SumBoost(EquipmentBoostType::VisionRadius);
}
float EquipmentManager::GetDodgeChanceMultiplier() const {
    return SumBoost(EquipmentBoostType::DodgeChance);
}

// From here on the getters describe one given piece. They never look at the equipped list, so they
// work just as well for a piece that is not worn.
float EquipmentManager::GetPieceBaseHpModifier(const EquipmentPieceInstance& p) const {
    return GetPieceModifierByEquipmentBaseStatType(EquipmentBaseStatType::Hp, p);
}
float EquipmentManager::GetPieceBaseAttackModifier(const EquipmentPieceInstance& p) const {
    return GetPieceModifierByEquipmentBaseStatType(EquipmentBaseStatType::Attack, p);
}
// The MaxHp boost of the piece, not its Hp base stat, which GetPieceBaseHpModifier returns. A
// piece can have both, so the two must not be swapped.
float EquipmentManager::GetPieceHpModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::MaxHp, p);
}
float EquipmentManager::GetPieceAttackMultiplier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::Attack, p);
}
float EquipmentManager::GetPieceDamageReductionModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::DamageReduction, p);
}
float EquipmentManager::GetPieceMovementSpeedModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::MovementSpeed, p);
}
float EquipmentManager::GetPieceAttackSpeedModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::AttackSpeed, p);
}
float EquipmentManager::GetPieceCriticalChanceModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::CriticalChance, p);
}
// For a worn piece this is its share of GetCriticalDamageMultiplier, since both go through the
// same lookup.
float EquipmentManager::GetPieceCriticalDamageModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::CriticalDamage, p);
}
float EquipmentManager::GetPieceMagnetModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::Magnet, p);
}
float EquipmentManager::GetPieceLevelUpHealingModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::LevelUpHealing, p);
}
float EquipmentManager::GetPieceVisionRadiusModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::VisionRadius, p);
}
// A new boost type needs a getter of this kind as well as a total above, both passing the same
// enum value, or the piece's figure and the total would disagree.
float EquipmentManager::GetPieceDodgeChanceModifier(const EquipmentPieceInstance& p) const {
    return GetPieceMultiplierByEquipmentBoostType(EquipmentBoostType::DodgeChance, p);
}

}  // namespace Game::Equipment
