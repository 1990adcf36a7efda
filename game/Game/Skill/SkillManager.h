#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/HeroSkillData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialize/Reflection.h"

namespace Game::Skill {

/// The arena's pool of hero skills, from which every hero draws its initial skills at match start.
class SkillManager : public Engine::Behaviour {
    AQ_COMPONENT(SkillManager, Engine::Behaviour)
    /// The skills that can be drawn, each listed once.
    std::vector<std::shared_ptr<const Application::Data::Skill::HeroSkillData>> _availableSkills;
    AQ_FIELDS(_availableSkills)

public:
    using Skill = std::shared_ptr<const Application::Data::Skill::HeroSkillData>;
    using HeroSkillType = Application::Data::Skill::HeroSkillType;

    static SkillManager* Instance() { return instance_.Get(); }
    void Awake() override { instance_ = this; }
    /// Checks the pool once its fields are read (set, each listed once).
    void OnAfterDeserialize() override;

    /// min(pool size − number of exclusions, `maxNumberOfSkills`) distinct skills, none of an excluded
    /// type, in draw order: each pick is uniform over the whole pool and drawn again while it is excluded
    /// or already taken. Every exclusion counts, also one naming a type the pool lacks. The draw never
    /// asks for more than the eligible distinct entries, so it always ends.
    std::vector<Skill> GetRandomSkills(int maxNumberOfSkills,
                                       const std::vector<HeroSkillType>& excludedSkills) const;

    const std::vector<Skill>& AvailableSkills() const { return _availableSkills; }
    void SetAvailableSkills(std::vector<Skill> skills) { _availableSkills = std::move(skills); }

private:
    static inline Engine::Ref<SkillManager> instance_;
};

}  // namespace Game::Skill
