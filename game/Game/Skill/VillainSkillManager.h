#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/VillainSkillData.h"
#include "engine/core/Behaviour.h"

namespace Game::Skill {

/// Draws the villain's next enemy kinds at random from those the current level allows.
class VillainSkillManager : public Engine::Behaviour {
    AQ_COMPONENT(VillainSkillManager, Engine::Behaviour)
public:
    using VillainSkillData = Application::Data::Skill::VillainSkillData;
    using VillainSkillType = Application::Data::Skill::VillainSkillType;
    using SkillList = std::vector<std::shared_ptr<const VillainSkillData>>;

    static constexpr int SlotsAmount = 4;

    /// The current level's kinds, in the level's order.
    void Initialize();

    /// Up to `maxNumberOfVillainSkills` distinct kinds to gain next: while a slot is free, new kinds or
    /// upgrades of held ones; with all four slots taken, only upgrades of held kinds that are not maxed.
    SkillList GetRandomVillainSkills(int maxNumberOfVillainSkills,
                                     const std::vector<VillainSkillType>& alreadyHaveNotMaxedVillainSkills,
                                     const std::vector<VillainSkillType>& maxedVillainSkills) const;
    /// At most one kind not held yet; empty while no slot is free.
    SkillList GetRandomVillainNewSkill(const std::vector<VillainSkillType>& alreadyHaveNotMaxedVillainSkills,
                                       const std::vector<VillainSkillType>& maxedVillainSkills) const;
    /// `numberOfVillainSkillsToShow` distinct kinds drawn uniformly from `candidatesToBeChosen`, none of
    /// `nonAllowedVillainSkills`, in draw order. The draw always ends: it asks for no more kinds than
    /// the candidates offer (a level that repeats a kind offers it once).
    static SkillList ChooseBetweenCandidates(const std::vector<VillainSkillType>& nonAllowedVillainSkills,
                                             int numberOfVillainSkillsToShow,
                                             const SkillList& candidatesToBeChosen);

    int AmountOfSlots() const { return SlotsAmount; }
    int AmountOfSkillsToChooseFrom() const { return int(_availableVillainSkills.size()); }

private:
    SkillList _availableVillainSkills;
};

}  // namespace Game::Skill
