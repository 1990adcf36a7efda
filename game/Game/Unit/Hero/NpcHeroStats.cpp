/*
 * Answers a computer hero's talent queries by pairing each talent type with the matching level
 * from the difficulty profile and having the scene's TalentManager look the value up. The getters
 * differ only in that pair and share Forced for the lookup. The player's saved talent levels are
 * not read on this path.
 */
#include "Game/Unit/Hero/NpcHeroStats.h"

#include "Game/Unit/Hero/TalentManager.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::NpcHeroStats)

namespace Game::Unit::Hero {

using Application::Data::Unit::Hero::Talent::TalentType;

// A TalentManager must have run Awake before this is called, since Instance() is used directly.
// Level 3 reads entry 2 of the talent's table; level 0, which the getters pass without a profile,
// gives DefaultModifier.
float NpcHeroStats::Forced(TalentType type, int level) const {
    return TalentManager::Instance()->GetTalentModifier(type, TalentManager::DefaultModifier, level);
}

float NpcHeroStats::GetTalentMagnetMultiplier() const {
    return Forced(TalentType::Magnet, _profile ? _profile->MagnetTalentLevel() : 0);
}
float NpcHeroStats::GetTalentAttackSpeedMultiplier() const {
    return Forced(TalentType::Agile, _profile ? _profile->AgileTalentLevel() : 0);
}
float NpcHeroStats::GetTalentMovementSpeedMultiplier() const {
    return Forced(TalentType::Boots, _profile ? _profile->BootsTalentLevel() : 0);
}
float NpcHeroStats::GetTalentBaseAttack() const {
    return Forced(TalentType::Power, _profile ? _profile->PowerTalentLevel() : 0);
}
float NpcHeroStats::GetTalentBaseDamageReduction() const {
    return Forced(TalentType::Armor, _profile ? _profile->ArmorTalentLevel() : 0);
}
float NpcHeroStats::GetTalentBaseHp() const {
    return Forced(TalentType::Strength, _profile ? _profile->StrengthTalentLevel() : 0);
}
float NpcHeroStats::GetTalentBaseLevelUpHealing() const {
    return Forced(TalentType::Recover, _profile ? _profile->RecoverTalentLevel() : 0);
}
float NpcHeroStats::GetGloryTalent() const {
    return Forced(TalentType::Glory, _profile ? _profile->GloryTalentLevel() : 0);
}

}  // namespace Game::Unit::Hero
