// Registration and load-time rules of the unit tuning assets.
#include "Application/Data/TableRules.h"
#include "Application/Data/Unit/Enemy/CrocodileEnemyData.h"
#include "Application/Data/Unit/Enemy/EnemyProjectileData.h"
#include "Application/Data/Unit/Enemy/MushroomEnemyData.h"
#include "Application/Data/Unit/Hero/HeroData.h"
#include "Application/Data/Unit/Hero/Profiles/NpcProfile.h"
#include "Application/Data/Unit/Hero/Projectile/HeroProjectileData.h"
#include "Application/Data/Unit/Hero/Talent/TalentsData.h"
#include "Application/Data/Unit/Hero/XpLevelData.h"
#include "engine/serialize/TypeRegistry.h"

// Concrete asset types are registered here by their full names. UnitData has no entry because it
// is only a base class, while ProjectileData, EnemyData and RangedEnemyData are both bases and
// assets in their own right.
AQ_REGISTER_ASSET(Application::Data::Unit::ProjectileData)
AQ_REGISTER_ASSET(Application::Data::Unit::Hero::Projectile::HeroProjectileData)
AQ_REGISTER_ASSET(Application::Data::Unit::Enemy::EnemyProjectileData)
AQ_REGISTER_ASSET(Application::Data::Unit::Hero::HeroData)
AQ_REGISTER_ASSET(Application::Data::Unit::Hero::XpLevelData)
AQ_REGISTER_ASSET(Application::Data::Unit::Hero::Talent::TalentData)
AQ_REGISTER_ASSET(Application::Data::Unit::Hero::Talent::TalentsData)
AQ_REGISTER_ASSET(Application::Data::Unit::Hero::Profiles::NpcProfile)
AQ_REGISTER_ASSET(Application::Data::Unit::Enemy::EnemyData)
AQ_REGISTER_ASSET(Application::Data::Unit::Enemy::RangedEnemyData)
AQ_REGISTER_ASSET(Application::Data::Unit::Enemy::MushroomEnemyData)
AQ_REGISTER_ASSET(Application::Data::Unit::Enemy::CrocodileEnemyData)

namespace Application::Data::Unit {

// Shared by heroes and enemies, whose own Validate methods call it first. Health must be strictly
// positive, but speed and attack may be 0, so a unit that stands still or does no damage is a
// valid asset.
void UnitData::Validate(const Engine::AssetValidation& v) const {
    v.Above("BaseHp", BaseHp_, 0);
    v.AtLeast("BaseMovementSpeed", BaseMovementSpeed_, 0);
    v.AtLeast("BaseAttack", BaseAttack_, 0);
}

namespace Hero {

void HeroData::Validate(const Engine::AssetValidation& v) const {
    UnitData::Validate(v);
    v.Above("BaseAttackCooldown", BaseAttackCooldown_, 0);
    v.Above("BaseAttackSpeed", BaseAttackSpeed_, 0);
    // The value is in percent, so a quarter is written 25. An entry of 0.25 also lies inside the
    // range and would pass as a quarter of one percent. The critical damage below is a bonus and
    // has no upper limit.
    v.Within("BaseCriticalChancePercentage", BaseCriticalChancePercentage_, 0, 100);
    v.AtLeast("BaseCriticalDamagePercentage", BaseCriticalDamagePercentage_, 0);
    v.Above("EnemyDetectionDistance", EnemyDetectionDistance_, 0);
    // The null check has to stay ahead of the type check: the cast also yields null for an empty
    // pointer, and the message of the second check reads Projectile_->TypeName().
    if (!Projectile_) v.Fail("Projectile", "must name the hero's projectile (a HeroProjectileData)");
    if (!std::dynamic_pointer_cast<const Projectile::HeroProjectileData>(Projectile_))
        v.Fail("Projectile", std::string("must be a HeroProjectileData, found a ") + Projectile_->TypeName());
}

// The threshold table sets the number of levels, and the other three tables are measured against
// it. That lets a reader use one level index, counted from 0, for all four.
void XpLevelData::Validate(const Engine::AssetValidation& v) const {
    size_t levels = XpThresholdPerLevel_.size();
    if (levels == 0) v.Fail("XpThresholdPerLevel", "must hold at least one level");
    for (size_t i = 0; i < levels; ++i)
        // A threshold of 0 or less would level up again and again past the end of the table.
        if (XpThresholdPerLevel_[i] <= 0)
            v.Fail("XpThresholdPerLevel/" + std::to_string(i),
                   "must be above 0, found " + std::to_string(XpThresholdPerLevel_[i]));
    // Compares for equality, so a table that is too long fails as well. With 3 thresholds and 2
    // speed factors the message reports 3 expected and 2 found.
    auto sameLength = [&](const char* field, size_t size) {
        if (size != levels)
            v.Fail(field, "must hold one entry per level of XpThresholdPerLevel (" + std::to_string(levels) +
                              "), has " + std::to_string(size));
    };
    sameLength("SpeedFactorPerLevel", SpeedFactorPerLevel_.size());
    sameLength("DamageFactorPerLevel", DamageFactorPerLevel_.size());
    sameLength("CameraDistancePerLevel", CameraDistancePerLevel_.size());
    v.EachAtLeast("SpeedFactorPerLevel", SpeedFactorPerLevel_, 0);
    v.EachAtLeast("DamageFactorPerLevel", DamageFactorPerLevel_, 0);
    // Strictly above 0, unlike the two factors before it: this one multiplies the camera's
    // starting distance, and 0 would leave no distance at all.
    v.EachAbove("CameraDistancePerLevel", CameraDistancePerLevel_, 0);
}

namespace Projectile {

// The height profile in ProjectileData divides the flight time by the lifetime, so a lifetime of 0
// has to be ruled out. ProjectileData declares no checks of its own, hence no base call here.
void HeroProjectileData::Validate(const Engine::AssetValidation& v) const {
    v.Above("ProjectileLifeTime", ProjectileLifeTime_, 0);
}

}  // namespace Projectile

namespace Talent {

void TalentData::Validate(const Engine::AssetValidation& v) const {
    // The table's length is the talent's top level, so an empty table would mean a talent that can
    // never be obtained.
    if (UpgradeAmountPerLevel_.empty()) v.Fail("UpgradeAmountPerLevel", "must hold at least one level");
    v.EachAtLeast("UpgradeAmountPerLevel", UpgradeAmountPerLevel_, 0);
}

// Searches by the stored type instead of indexing, and skips empty entries, so it also works on a
// list that has not passed Validate. In a validated list the result is the entry at index
// int(type).
std::shared_ptr<const TalentData> TalentsData::Find(TalentType type) const {
    for (auto& t : Talents_)
        if (t && t->Type() == type) return t;
    return nullptr;
}

// Also fixes the length of the price table. Nine talents with 10 levels each give 90 upgrades; the
// count of upgrades bought then runs from 0 to 90, so Validate asks for 91 prices.
int TalentsData::MaxNumberOfUpgrades() const {
    int sum = 0;
    for (auto& t : Talents_)
        if (t) sum += t->TopLevel();
    return sum;
}

void TalentsData::Validate(const Engine::AssetValidation& v) const {
    const auto& types = Engine::EnumInfo<TalentType>::Values();
    // Checked before the loop below, which turns each index into a TalentType: with matching sizes
    // no index falls outside the enum's values, 0 to 8.
    if (Talents_.size() != types.size())
        v.Fail("Talents", "must hold one talent per TalentType (" + std::to_string(types.size()) + "), has " +
                              std::to_string(Talents_.size()));
    // Must run before the loop below, which dereferences each entry without a null check.
    RequireNoEmptyEntries(v, "Talents", Talents_);
    for (size_t i = 0; i < Talents_.size(); ++i)
        if (int(Talents_[i]->Type()) != int(i))
            v.Fail("Talents/" + std::to_string(i), "must be the " + Engine::ToString(TalentType(int(i))) +
                                                       " talent (entry index = TalentType), found " +
                                                       Engine::ToString(Talents_[i]->Type()));
    // The price is read at the count of upgrades bought, also once every talent is at its top.
    RequireEntries(v, "GoldCostPerUpgrade", GoldCostPerUpgrade_, size_t(MaxNumberOfUpgrades()) + 1,
                   "the sum of the talents' top levels + 1");
    // A price of 0 is allowed and makes that upgrade free.
    v.EachAtLeast("GoldCostPerUpgrade", GoldCostPerUpgrade_, 0);
}

}  // namespace Talent

namespace Profiles {

void NpcProfile::Validate(const Engine::AssetValidation& v) const {
    // Pairs each level with its field name so that one loop can check them all and the message
    // still names the field at fault.
    const std::pair<const char*, int> levels[] = {
        {"StrengthTalentLevel", StrengthTalentLevel_}, {"PowerTalentLevel", PowerTalentLevel_},
        {"ArmorTalentLevel", ArmorTalentLevel_},       {"AgileTalentLevel", AgileTalentLevel_},
        {"RecoverTalentLevel", RecoverTalentLevel_},   {"GloryTalentLevel", GloryTalentLevel_},
        {"MagnetTalentLevel", MagnetTalentLevel_},     {"BootsTalentLevel", BootsTalentLevel_}};
    for (auto [field, level] : levels)
        if (level < 0) v.Fail(field, "must not be negative (0 = not applied)");
}

}  // namespace Profiles
}  // namespace Hero

namespace Enemy {

// Checks table lengths only, not values. The prefix goes in front of each field name, so a caller
// that validates an enemy as part of a larger asset can report the whole path: "Enemy/" gives
// "Enemy/RechargeTime". The reason in why is handed on to every check.
void EnemyData::ValidateLevels(const Engine::AssetValidation& v, const std::string& prefix, size_t levels,
                               const std::string& why) const {
    RequireEntries(v, prefix + "RechargeTime", RechargeTime_, levels, why);
    RequireEntries(v, prefix + "MaxAmount", MaxAmount_, levels, why);
    RequireEntries(v, prefix + "HpModifierPerLevel", HpModifierPerLevel_, levels, why);
    RequireEntries(v, prefix + "MovementSpeedModifierPerLevel", MovementSpeedModifierPerLevel_, levels, why);
    RequireEntries(v, prefix + "AttackModifierPerLevel", AttackModifierPerLevel_, levels, why);
    RequireEntries(v, prefix + "VillainXpPerSpawn", VillainXpPerSpawn_, levels, why);
    RequireEntries(v, prefix + "VillainXpFactorPerHit", VillainXpFactorPerHit_, levels, why);
}

void EnemyData::Validate(const Engine::AssetValidation& v) const {
    UnitData::Validate(v);
    // Tables are indexed by the level itself, so the starting level needs one entry more than its
    // number. The call is virtual: for a MushroomEnemyData it runs the RangedEnemyData version,
    // which covers the shot tables as well.
    ValidateLevels(v, "", size_t(StartingEnemyLevel) + 1, "enemies placed on a map use level 1");
    for (size_t i = 0; i < MaxAmount_.size(); ++i)
        if (MaxAmount_[i] < 0)
            v.Fail("MaxAmount/" + std::to_string(i), "must not be negative (it sizes a pool)");
    v.EachAtLeast("RechargeTime", RechargeTime_, 0);
    v.EachAtLeast("HpModifierPerLevel", HpModifierPerLevel_, 0);
    v.EachAtLeast("MovementSpeedModifierPerLevel", MovementSpeedModifierPerLevel_, 0);
    v.EachAtLeast("AttackModifierPerLevel", AttackModifierPerLevel_, 0);
    v.AtLeast("HeroDetectionDistance", HeroDetectionDistance_, 0);
    v.EachAtLeast("VillainXpPerSpawn", VillainXpPerSpawn_, 0);
    v.EachAtLeast("VillainXpFactorPerHit", VillainXpFactorPerHit_, 0);
    v.AtLeast("XpDropAmountInCoin", XpDropAmountInCoin_, 0);
    v.AtLeast("XpDropAmountInSoul", XpDropAmountInSoul_, 0);
}

// The base call is qualified on purpose of the language rule: an unqualified one would dispatch
// back to this override and recurse without end.
void RangedEnemyData::ValidateLevels(const Engine::AssetValidation& v, const std::string& prefix,
                                     size_t levels, const std::string& why) const {
    EnemyData::ValidateLevels(v, prefix, levels, why);
    RequireEntries(v, prefix + "AttackSpeedModifierPerLevel", AttackSpeedModifierPerLevel_, levels, why);
    RequireEntries(v, prefix + "ProjectileDamageModifierPerLevel", ProjectileDamageModifierPerLevel_, levels,
                   why);
}

void RangedEnemyData::Validate(const Engine::AssetValidation& v) const {
    EnemyData::Validate(v);
    // Unlike a hero's projectile, this may be of any ProjectileData type, since speed and damage
    // come from the enemy's own numbers below.
    if (!Projectile_) v.Fail("Projectile", "must name the enemy's projectile");
    v.Above("BaseAttackSpeed", BaseAttackSpeed_, 0);
    v.EachAtLeast("AttackSpeedModifierPerLevel", AttackSpeedModifierPerLevel_, 0);
    v.AtLeast("BaseProjectileDamage", BaseProjectileDamage_, 0);
    v.EachAtLeast("ProjectileDamageModifierPerLevel", ProjectileDamageModifierPerLevel_, 0);
    // A pause of 0 is rejected, whereas the modifiers above may be 0.
    v.Above("AttackCoolDown", AttackCoolDown_, 0);
}

void MushroomEnemyData::Validate(const Engine::AssetValidation& v) const {
    RangedEnemyData::Validate(v);
    v.AtLeast("ShotAccuracyDeviation", ShotAccuracyDeviation_, 0);
    // The field is a float but serves as a count, so the lower limit is one whole shot: 1 passes,
    // 0.5 fails. A burst of 1 is valid, and the time between shots may then be 0.
    v.AtLeast("NumberOfShots", NumberOfShots_, 1);
    v.AtLeast("TimeBetweenShots", TimeBetweenShots_, 0);
}

void CrocodileEnemyData::Validate(const Engine::AssetValidation& v) const {
    RangedEnemyData::Validate(v);
    // Both ends are included, so 0 and 180 are valid angles.
    v.Within("SideProjectilesAngle", SideProjectilesAngle_, 0, 180);
}

// Nothing reads these two in play, but an asset still states them sensibly.
void EnemyProjectileData::Validate(const Engine::AssetValidation& v) const {
    v.AtLeast("ProjectileDamage", ProjectileDamage_, 0);
    v.AtLeast("ProjectileSpeed", ProjectileSpeed_, 0);
}

}  // namespace Enemy
}  // namespace Application::Data::Unit
