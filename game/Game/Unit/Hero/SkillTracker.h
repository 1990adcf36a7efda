#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"
#include "Game/Unit/Projectile/HeroProjectileShooter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Unit::Hero {

/// Applies the skills a hero gains during a match to its shooter and keeps count: how often each type
/// was gained, which types are maxed out, and every skill gained in order (the match display lists it).
class SkillTracker : public Engine::Behaviour {
    AQ_COMPONENT(SkillTracker, Engine::Behaviour)
    Engine::Ref<Projectile::HeroProjectileShooter> _projectileShooter;  ///< the shooter the hero drives
    AQ_FIELDS(_projectileShooter)

public:
    using Skill = std::shared_ptr<const Application::Data::Skill::HeroSkillData>;
    using HeroSkillType = Application::Data::Skill::HeroSkillType;

    /// The shooter's skills off, every count 0, both lists empty.
    void Initialize();
    /// Applies the skill to the shooter, counts it, marks its type maxed out once the count reaches
    /// its MaxStackAmount and lists it. A diagonal-arrows gain past the shooter's two diagonal pairs (or
    /// past the skill's angle table) is refused with a warning and changes nothing.
    void GainSkill(const Skill& skillData);

    const std::vector<HeroSkillType>& MaxedOutSkills() const { return _maxedOutSkills; }
    const std::vector<Skill>& GainedSkills() const { return _skillDataList; }
    int TimesGained(HeroSkillType type) const;

private:
    /// False when the skill cannot be applied (the refused diagonal gain, data of the wrong class).
    bool Apply(const Application::Data::Skill::HeroSkillData& skill, int timesBefore);

    std::map<HeroSkillType, int> _skillsProgression;
    std::vector<HeroSkillType> _maxedOutSkills;
    std::vector<Skill> _skillDataList;
};

}  // namespace Game::Unit::Hero
