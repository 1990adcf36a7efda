#pragma once
#include <memory>

#include "Application/Data/Equipment/EquipmentBaseStatType.h"
#include "Application/Data/Equipment/EquipmentBoostType.h"
#include "Game/Equipment/EquipmentPieceInstance.h"
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Game::Equipment {

/// Sums the stats of the player's six equipped pieces for the hero's stats and the equipment screen,
/// and passes equip and unequip requests on to the equipment store. It holds no state: every call
/// reads the store's live record and catalogue. The sums are raw data values; the hero's stats apply
/// them (boost sums as percentages).
class EquipmentManager : public Engine::Behaviour {
    AQ_COMPONENT(EquipmentManager, Engine::Behaviour)
public:
    using Piece = std::shared_ptr<EquipmentPieceInstance>;

    void EquipPiece(const Piece& piece);
    void UnEquipPiece(const Piece& piece);

    float GetBaseHp() const;
    float GetBaseAttack() const;
    float GetHpMultiplier() const;
    float GetAttackMultiplier() const;
    float GetDamageReductionMultiplier() const;
    float GetMovementSpeedMultiplier() const;
    float GetAttackSpeedMultiplier() const;
    float GetCriticalChanceModifier() const;
    float GetCriticalDamageMultiplier() const;
    float GetMagnetMultiplier() const;
    float GetLevelUpHealingMultiplier() const;
    float GetVisionRadiusMultiplier() const;
    float GetDodgeChanceMultiplier() const;

    float GetPieceBaseHpModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceBaseAttackModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceHpModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceAttackMultiplier(const EquipmentPieceInstance& piece) const;
    float GetPieceDamageReductionModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceMovementSpeedModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceAttackSpeedModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceCriticalChanceModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceCriticalDamageModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceMagnetModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceLevelUpHealingModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceVisionRadiusModifier(const EquipmentPieceInstance& piece) const;
    float GetPieceDodgeChanceModifier(const EquipmentPieceInstance& piece) const;

    /// The piece's base stat at its level when its catalogue entry raises `type`, else 0; 0 for a
    /// piece whose Id the catalogue does not hold (the empty-slot marker included).
    float GetPieceModifierByEquipmentBaseStatType(Application::Data::Equipment::EquipmentBaseStatType type,
                                                  const EquipmentPieceInstance& piece) const;
    /// The sum, at the piece's level, of every boost of its catalogue entry of `type` (a piece may carry
    /// one type more than once); 0 for a piece whose Id the catalogue does not hold.
    float GetPieceMultiplierByEquipmentBoostType(Application::Data::Equipment::EquipmentBoostType type,
                                                 const EquipmentPieceInstance& piece) const;

private:
    float SumBaseStat(Application::Data::Equipment::EquipmentBaseStatType type) const;
    float SumBoost(Application::Data::Equipment::EquipmentBoostType type) const;
};

}  // namespace Game::Equipment
