/*
 * Checks the list of available skills after loading and draws random sets of distinct skills from
 * it. The draw first works out how many skills it can deliver, then picks until it has that many,
 * leaving the list itself untouched.
 */
#include "Game/Skill/SkillManager.h"

#include <algorithm>

#include "Application/Data/TableRules.h"
#include "Application/Utils/ComponentValidation.h"
#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Skill::SkillManager)

namespace Game::Skill {

void SkillManager::OnAfterDeserialize() {
    Application::Utils::ComponentValidation::Run(*this, [&](const Engine::AssetValidation& v) {
        Application::Data::RequireNoEmptyEntries(v, "_availableSkills", _availableSkills);
        // Compares each entry with those before it, so the later copy is the one reported. Empty
        // entries are left to the check above and are not taken for copies of one another.
        for (size_t i = 0; i < _availableSkills.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (_availableSkills[i] && _availableSkills[i] == _availableSkills[j])
                    v.Fail("_availableSkills/" + std::to_string(i),
                           "lists " + _availableSkills[i]->assetPath() + " a second time (entry " +
                               std::to_string(j) + ")");
    });
}

std::vector<SkillManager::Skill> SkillManager::GetRandomSkills(
    int maxNumberOfSkills, const std::vector<HeroSkillType>& excludedSkills) const {
    std::vector<Skill> result;
    auto excluded = [&](const Skill& s) {
        return !s || std::find(excludedSkills.begin(), excludedSkills.end(), s->HeroSkillType()) !=
                         excludedSkills.end();
    };
    // The exclusion list counts against the draw whether or not the pool holds those types.
    const int wanted = std::min(int(_availableSkills.size()) - int(excludedSkills.size()), maxNumberOfSkills);
    if (wanted <= 0) return result;
    // Repeated entries, or exclusions that leave fewer distinct eligible skills, must not leave the draw
    // waiting for a skill that is not there.
    std::vector<const Application::Data::Skill::HeroSkillData*> eligible;
    for (const Skill& s : _availableSkills)
        if (!excluded(s) && std::find(eligible.begin(), eligible.end(), s.get()) == eligible.end())
            eligible.push_back(s.get());
    const int count = std::min(wanted, int(eligible.size()));
    if (count <= 0) return result;
    const int poolSize = int(_availableSkills.size());
    // Ends because count is no higher than the number of distinct eligible skills, so while the
    // result is short there is still one left to pick. Rejected picks are simply drawn again.
    while (int(result.size()) < count) {
        const Skill& pick = _availableSkills[size_t(Engine::Random::Range(0, poolSize))];
        if (excluded(pick) || std::find(result.begin(), result.end(), pick) != result.end()) continue;
        result.push_back(pick);
    }
    return result;
}

}  // namespace Game::Skill
