/*
 * Works out a hero's starting numbers from three sources: hero data, talents and equipment. Each
 * getter gathers its terms and hands them to one of two helpers: Scaled raises a base by a
 * percentage, Fraction turns percentage points into a factor. Some talents are flat amounts that
 * join the base (Power, Armor, Strength, Recover), others are percentages (Boots, Agile, Magnet,
 * Light). The talent getters are virtual except the Light one, so a derived class can swap the
 * source of levels and keep these formulas.
 */
#include "Game/Unit/Hero/HeroStats.h"

#include "Game/Unit/Hero/TalentManager.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::HeroStats)

namespace Game::Unit::Hero {

using Application::Data::Unit::Hero::Talent::TalentType;

namespace {
float Talent(TalentType type) {
    return TalentManager::Instance()->GetTalentModifier(type, TalentManager::DefaultModifier);
}
// Talent terms go through TalentManager::Instance(), which a scene that reads stats must hold.
}  // namespace

float HeroStats::Scaled(const char* name, float base, float multiplier) {
    // The multiplier is a percentage on top of the base: 200 with 15 gives 200 + 30 = 230, and 0
    // leaves the base as it is.
    float total = base + base * multiplier / OneHundred;
    Engine::Log::Info("{0} | baseValue: {1} | multiplier: {2} | total: {3}", name, base, multiplier, total);
    return total;
}

float HeroStats::Fraction(const char* name, float multiplier) {
    // Percentage points to a factor, with no clamp: 25 gives 0.25 and 130 gives 1.3.
    float total = multiplier / OneHundred;
    Engine::Log::Info("{0} | multiplier: {1} | total: {2}", name, multiplier, total);
    return total;
}

float HeroStats::GetHp() const {
    // Flat terms are summed before the percentage applies, so it raises them too: 100 + 20 + 30
    // with 10 percent gives 165, not 160.
    float base = _heroData->BaseHp() + GetTalentBaseHp() + GetEquipmentBaseHp();
    return Scaled("GetHp", base, GetEquipmentHpMultiplier());
}

float HeroStats::GetAttack() const {
    float base = _heroData->BaseAttack() + GetTalentBaseAttack() + GetEquipmentBaseAttack();
    return Scaled("GetAttack", base, GetEquipmentAttackMultiplier());
}

float HeroStats::GetDamageReduction() const {
    // The hero data adds no base here, so with an Armor term of 0 the equipment percentage has
    // nothing to raise and the result is 0.
    return Scaled("GetDamageReduction", GetTalentBaseDamageReduction(),
                  GetEquipmentDamageReductionMultiplier());
}

float HeroStats::GetLevelUpHealing() const {
    return Scaled("GetLevelUpHealing", GetTalentBaseLevelUpHealing(), GetEquipmentLevelUpHealingMultiplier());
}

float HeroStats::GetMovementSpeed() const {
    // Talent and equipment percentages add up rather than compound: 10 and 20 raise a speed of 5
    // by 30 percent to 6.5.
    return Scaled("GetMovementSpeed", _heroData->BaseMovementSpeed(),
                  GetTalentMovementSpeedMultiplier() + GetEquipmentMovementSpeedMultiplier());
}

float HeroStats::GetAttackSpeed() const {
    return Scaled("GetAttackSpeed", _heroData->BaseAttackSpeed(),
                  GetTalentAttackSpeedMultiplier() + GetEquipmentAttackSpeedMultiplier());
}

float HeroStats::GetDodgeChance() const {
    return Fraction("GetDodgeChance", GetEquipmentDodgeChanceMultiplier());
}

float HeroStats::GetCriticalChance() const {
    // The chances are added as points, not scaled by each other: 5 from the data and 10 from
    // equipment give 0.15.
    return Fraction("GetCriticalChance",
                    _heroData->BaseCriticalChancePercentage() + GetEquipmentCriticalChanceMultiplier());
}

float HeroStats::GetCriticalDamage() const {
    return Fraction("GetCriticalDamage",
                    _heroData->BaseCriticalDamagePercentage() + GetEquipmentCriticalDamageMultiplier());
}

float HeroStats::GetMagnet() const {
    return Fraction("GetMagnet", GetTalentMagnetMultiplier() + GetEquipmentMagnetMultiplier());
}

float HeroStats::GetVisionRadius() const {
    return Fraction("GetVisionRadius",
                    GetTalentVisionRadiusMultiplier() + GetEquipmentVisionRadiusMultiplier());
}

float HeroStats::GetTalentMagnetMultiplier() const {
    return Talent(TalentType::Magnet);
}
float HeroStats::GetTalentAttackSpeedMultiplier() const {
    return Talent(TalentType::Agile);
}
float HeroStats::GetTalentMovementSpeedMultiplier() const {
    return Talent(TalentType::Boots);
}
float HeroStats::GetTalentBaseAttack() const {
    return Talent(TalentType::Power);
}
float HeroStats::GetTalentBaseDamageReduction() const {
    return Talent(TalentType::Armor);
}
float HeroStats::GetTalentBaseHp() const {
    return Talent(TalentType::Strength);
}
float HeroStats::GetTalentBaseLevelUpHealing() const {
    return Talent(TalentType::Recover);
}
float HeroStats::GetGloryTalent() const {
    // Returned as it is, neither scaled nor logged, because it is a number of extra skills and not
    // a percentage.
    return Talent(TalentType::Glory);
}
float HeroStats::GetTalentVisionRadiusMultiplier() const {
    return Talent(TalentType::Light);
}

}  // namespace Game::Unit::Hero
