/*
 * Turns each gained skill into calls on the hero's projectile shooter and records the gain
 * afterwards. GainSkill reads the type's count so far, Apply picks the shooter call for that type,
 * and the count and the two lists change only once Apply has returned true. Initialize comes
 * before a match's first gain, so that the shooter's skills and the counts start from nothing
 * together.
 */
#include "Game/Unit/Hero/SkillTracker.h"

#include "Application/Data/Skill/AttackBoostSkillData.h"
#include "Application/Data/Skill/AttackSpeedBoostSkillData.h"
#include "Application/Data/Skill/CritMasterSkillData.h"
#include "Application/Data/Skill/DiagonalArrowsSkillData.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::SkillTracker)

namespace Game::Unit::Hero {

using namespace Application::Data::Skill;

namespace {
/// The skill's data as the class its type reads; a mismatch is the invalid-cast failure of bad data.
template <class T>
const T& As(const HeroSkillData& skill) {
    // A cast to a reference cannot yield null, so a mismatch throws std::bad_cast, and GainSkill
    // is left before it counts anything.
    return dynamic_cast<const T&>(skill);
}
}  // namespace

void SkillTracker::Initialize() {
    // An unset shooter is tolerated here, while Apply needs one for every skill.
    if (auto* shooter = _projectileShooter.Get()) shooter->DisableSkills();
    _maxedOutSkills.clear();
    _skillDataList.clear();
    _skillsProgression.clear();
    for (HeroSkillType type : Engine::EnumInfo<HeroSkillType>::Values()) _skillsProgression[type] = 0;
}

int SkillTracker::TimesGained(HeroSkillType type) const {
    // Looked up with find rather than operator[], which would insert an entry and is not available
    // in a const method.
    auto it = _skillsProgression.find(type);
    return it == _skillsProgression.end() ? 0 : it->second;
}

bool SkillTracker::Apply(const HeroSkillData& skill, int timesBefore) {
    // timesBefore is the number of gains already counted, so it is 0 for the first one; only the
    // diagonal arrows depend on it.
    Projectile::HeroProjectileShooter& shooter = *_projectileShooter;
    switch (skill.HeroSkillType()) {
        case HeroSkillType::FrontArrows:
            shooter.EnableFrontArrows();
            return true;
        case HeroSkillType::MultiShot:
            shooter.EnableMultiShot();
            return true;
        case HeroSkillType::DiagonalArrows: {
            const auto& angles = As<DiagonalArrowsSkillData>(skill).AnglePerLevel();
            // The shooter has two diagonal pairs and throws on a third: a pool that offers the skill a
            // third time (or an angle table too short) must not end the set-up.
            if (timesBefore >= DiagonalArrowsSkillData::MaxDiagonalLevels ||
                size_t(timesBefore) >= angles.size()) {
                Engine::Log::Warning("{0}: {1} gained a {2}th time; the shooter has no more diagonal pairs",
                                     gameObject()->DebugName(), skill.assetPath(), timesBefore + 1);
                return false;
            }
            // The count serves as both pair index and angle index: the first gain enables pair 0
            // with angles[0], the second pair 1 with angles[1].
            shooter.EnableDiagonalArrows(timesBefore, angles[size_t(timesBefore)]);
            return true;
        }
        case HeroSkillType::SideArrows:
            shooter.EnableSideArrows();
            return true;
        case HeroSkillType::Ricochet:
            shooter.EnableRicochet();
            return true;
        case HeroSkillType::BouncyWalls:
            shooter.EnableBouncyWalls();
            return true;
        case HeroSkillType::AttackBoost:
            shooter.IncreaseDamage(As<AttackBoostSkillData>(skill).DamagePercentageIncrease());
            return true;
        case HeroSkillType::AttackSpeedBoost:
            shooter.IncreaseSpeed(As<AttackSpeedBoostSkillData>(skill).SpeedPercentageIncrease());
            return true;
        case HeroSkillType::CritMaster: {
            const auto& crit = As<CritMasterSkillData>(skill);
            // One gain raises both the chance and the damage of critical hits.
            shooter.IncreaseCriticalChance(crit.ChancePercentageIncrease());
            shooter.IncreaseCriticalDamage(crit.DamagePercentageIncrease());
            return true;
        }
    }
    // Reached by a type that has no case above; the throw keeps a skill without effect from being
    // counted as gained.
    throw Engine::NotImplementedException();
}

void SkillTracker::GainSkill(const Skill& skillData) {
    if (!skillData) return;
    const HeroSkillType type = skillData->HeroSkillType();
    // A reference into the map, so the increment below is stored; a type not seen yet starts at 0.
    int& count = _skillsProgression[type];
    if (!Apply(*skillData, count)) return;
    count += 1;
    // Tested after the increment: with a MaxStackAmount of 2, the second gain lists the type as
    // maxed out.
    if (count >= skillData->MaxStackAmount()) _maxedOutSkills.push_back(type);
    _skillDataList.push_back(skillData);
}

}  // namespace Game::Unit::Hero
