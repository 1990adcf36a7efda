// Registration and load-time rules of the skill assets.
#include "Application/Data/Skill/AttackBoostSkillData.h"
#include "Application/Data/Skill/AttackSpeedBoostSkillData.h"
#include "Application/Data/Skill/CritMasterSkillData.h"
#include "Application/Data/Skill/DiagonalArrowsSkillData.h"
#include "Application/Data/Skill/VillainSkillData.h"
#include "Application/Data/TableRules.h"
#include "Application/Data/Unit/Enemy/CrocodileEnemyData.h"
#include "Application/Data/Unit/Enemy/MushroomEnemyData.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_ASSET(Application::Data::Skill::HeroSkillData)
AQ_REGISTER_ASSET(Application::Data::Skill::AttackBoostSkillData)
AQ_REGISTER_ASSET(Application::Data::Skill::AttackSpeedBoostSkillData)
AQ_REGISTER_ASSET(Application::Data::Skill::CritMasterSkillData)
AQ_REGISTER_ASSET(Application::Data::Skill::DiagonalArrowsSkillData)
AQ_REGISTER_ASSET(Application::Data::Skill::VillainSkillData)

namespace Application::Data::Skill {

void SkillData::Validate(const Engine::AssetValidation& v) const {
    // Subclasses cast this count to size_t to size their tables, where a negative value would turn
    // into an enormous requirement.
    v.Require(MaxStackAmount_ >= 1, "MaxStackAmount", "must be at least 1");
}

namespace {
/// The data class that a hero skill's effect reads, by type; nullptr for the types that read nothing.
const char* RequiredClass(HeroSkillType type) {
    switch (type) {
        case HeroSkillType::DiagonalArrows:
            return DiagonalArrowsSkillData::StaticTypeName;
        case HeroSkillType::AttackBoost:
            return AttackBoostSkillData::StaticTypeName;
        case HeroSkillType::AttackSpeedBoost:
            return AttackSpeedBoostSkillData::StaticTypeName;
        case HeroSkillType::CritMaster:
            return CritMasterSkillData::StaticTypeName;
        // FrontArrows, MultiShot, SideArrows, Ricochet and BouncyWalls end here, and
        // HeroSkillData::Validate takes nullptr as a demand for the plain class. A new type with
        // its own data class needs a case above, or its assets are rejected.
        default:
            return nullptr;
    }
}

/// The data class that a villain skill's enemy reads, by kind (the shooters need their own data).
const char* RequiredEnemyClass(VillainSkillType type) {
    // Used only for the error text in VillainSkillData::Validate. Keep the cases in step with IsA:
    // a type that IsA can reject needs a name here, because appending the default's nullptr to a
    // std::string is undefined behaviour.
    switch (type) {
        case VillainSkillType::Crab:
            return Unit::Enemy::RangedEnemyData::StaticTypeName;
        case VillainSkillType::Mushroom:
            return Unit::Enemy::MushroomEnemyData::StaticTypeName;
        case VillainSkillType::Crocodile:
            return Unit::Enemy::CrocodileEnemyData::StaticTypeName;
        default:
            return nullptr;
    }
}

// Tells whether the enemy data fits the skill's type; Slime and Bat take any EnemyData. The casts
// also accept derived classes, so a CrocodileEnemyData passes for Crab, while hero skills must
// match their class name exactly.
bool IsA(const Unit::Enemy::EnemyData& data, VillainSkillType type) {
    switch (type) {
        case VillainSkillType::Crab:
            return dynamic_cast<const Unit::Enemy::RangedEnemyData*>(&data);
        case VillainSkillType::Mushroom:
            return dynamic_cast<const Unit::Enemy::MushroomEnemyData*>(&data);
        case VillainSkillType::Crocodile:
            return dynamic_cast<const Unit::Enemy::CrocodileEnemyData*>(&data);
        default:
            return true;
    }
}
}  // namespace

void HeroSkillData::Validate(const Engine::AssetValidation& v) const {
    SkillData::Validate(v);
    const char* required = RequiredClass(HeroSkillType_);
    // Held as a std::string so that the comparisons below look at the characters and not at
    // pointers.
    std::string actual = TypeName();
    // An AttackBoost skill stored as a plain HeroSkillData fails here; a Ricochet skill stored as
    // a CritMasterSkillData fails the next check. The two conditions exclude each other.
    if (required && actual != required)
        v.Fail("HeroSkillType", Engine::ToString(HeroSkillType_) + " skills must be a " + required +
                                    " asset, found a " + actual);
    if (!required && actual != StaticTypeName)
        v.Fail("HeroSkillType", Engine::ToString(HeroSkillType_) +
                                    " reads no numbers and takes a plain HeroSkillData, found a " + actual);
}

void AttackBoostSkillData::Validate(const Engine::AssetValidation& v) const {
    // The base call also runs SkillData::Validate, so the stack limit and the match of type and
    // class are checked before the numbers.
    HeroSkillData::Validate(v);
    v.AtLeast("DamagePercentageIncrease", DamagePercentageIncrease_, 0);
}

void AttackSpeedBoostSkillData::Validate(const Engine::AssetValidation& v) const {
    HeroSkillData::Validate(v);
    v.AtLeast("SpeedPercentageIncrease", SpeedPercentageIncrease_, 0);
}

void CritMasterSkillData::Validate(const Engine::AssetValidation& v) const {
    HeroSkillData::Validate(v);
    // Only a lower bound is set for both values, so a percentage above 100 is accepted.
    v.AtLeast("ChancePercentageIncrease", ChancePercentageIncrease_, 0);
    v.AtLeast("DamagePercentageIncrease", DamagePercentageIncrease_, 0);
}

void DiagonalArrowsSkillData::Validate(const Engine::AssetValidation& v) const {
    HeroSkillData::Validate(v);
    v.Require(
        MaxStackAmount() <= MaxDiagonalLevels, "MaxStackAmount",
        "must be at most " + std::to_string(MaxDiagonalLevels) + " (the shooter has two diagonal pairs)");
    // Together with the base check this leaves 1 or 2 takes. With MaxStackAmount 2 the takes
    // numbered 0 and 1 read entries 0 and 1, so two angles are needed; extra angles are allowed
    // but still have to pass the range check below.
    RequireEntries(v, "AnglePerLevel", AnglePerLevel_, size_t(MaxStackAmount()),
                   "one angle per take up to MaxStackAmount");
    v.EachWithin("AnglePerLevel", AnglePerLevel_, 0, 180);
}

void VillainSkillData::Validate(const Engine::AssetValidation& v) const {
    SkillData::Validate(v);
    if (!Data_) v.Fail("Data", "must name the enemy kind's EnemyData");
    if (!IsA(*Data_, Type_))
        v.Fail("Data", Engine::ToString(Type_) + " enemies shoot and need a " + RequiredEnemyClass(Type_) +
                           ", found a " + Data_->TypeName());
    // A MaxStackAmount of 3 gives slot levels 0 to 2, so the per-level tables need three entries.
    // The call is virtual, so an enemy class can add checks for its own tables, and the prefix
    // makes errors point at the field inside the nested asset.
    Data_->ValidateLevels(v, "Data/", size_t(MaxStackAmount()),
                          "one per slot level up to MaxStackAmount " + std::to_string(MaxStackAmount()));
}

}  // namespace Application::Data::Skill
