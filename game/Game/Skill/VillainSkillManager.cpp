/*
 * Keeps the current level's villain skills and draws distinct kinds from them at random.
 * Initialize refills the list from the level data, so it has to run before a draw can give
 * anything. The two GetRandom methods settle which candidates, which refused kinds and how many
 * picks apply, and ChooseBetweenCandidates does the drawing for both. What the villain holds comes
 * in as arguments, so a draw changes nothing in the manager.
 */
#include "Game/Skill/VillainSkillManager.h"

#include <algorithm>

#include "Application/Data/Progression/NodeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Skill::VillainSkillManager)

namespace Game::Skill {

namespace {
bool Contains(const std::vector<VillainSkillManager::VillainSkillType>& list,
              VillainSkillManager::VillainSkillType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}
// Reads every entry without a null check, so it may only be given lists whose entries were checked
// before they were added.
bool HoldsKind(const VillainSkillManager::SkillList& list, VillainSkillManager::VillainSkillType type) {
    return std::any_of(list.begin(), list.end(), [type](const auto& s) { return s->Type() == type; });
}
}  // namespace

void VillainSkillManager::Initialize() {
    auto* nodes = Application::Data::Progression::NodeManager::Instance().Get();
    auto level = nodes ? nodes->GetCurrentLevelData() : nullptr;
    // Cleared before the level is checked, so that without a level the list ends up empty instead
    // of keeping an earlier level's kinds.
    _availableVillainSkills.clear();
    if (!level) {
        Engine::Log::Warning("{0}: no current level; the villain has no enemy kinds",
                             gameObject()->DebugName());
        return;
    }
    for (const auto& skill : level->AvailableVillainSkills)
        if (skill) _availableVillainSkills.push_back(skill);
}

VillainSkillManager::SkillList VillainSkillManager::ChooseBetweenCandidates(
    const std::vector<VillainSkillType>& nonAllowedVillainSkills, int numberOfVillainSkillsToShow,
    const SkillList& candidatesToBeChosen) {
    SkillList result;
    if (numberOfVillainSkillsToShow <= 0 || candidatesToBeChosen.empty()) return result;
    // The kinds the draw can give: repeated data could otherwise keep it drawing for ever.
    SkillList allowed;
    // Keeps the first entry of each permitted kind. Candidates A, A, B with B refused leave only
    // A, so a request for three becomes one.
    for (const auto& c : candidatesToBeChosen)
        if (c && !Contains(nonAllowedVillainSkills, c->Type()) && !HoldsKind(allowed, c->Type()))
            allowed.push_back(c);
    // The early return has ruled out negative counts, which this cast would turn into huge ones.
    const size_t wanted = std::min(size_t(numberOfVillainSkillsToShow), allowed.size());
    result.reserve(wanted);
    // Uniform picks from the whole candidate array, redrawn on a refused or repeated kind, as the
    // designers tuned them; the bound only guards against a candidate list that is nearly all refused.
    const int count = int(candidatesToBeChosen.size());
    // Picks come from the full list, so a kind listed twice is twice as likely per draw. Five
    // candidates allow at most 5000 draws.
    for (int draws = 0; result.size() < wanted && draws < 1000 * count; ++draws) {
        const auto& pick = candidatesToBeChosen[size_t(Engine::Random::Range(0, count))];
        if (!pick || Contains(nonAllowedVillainSkills, pick->Type()) || HoldsKind(result, pick->Type()))
            continue;
        result.push_back(pick);
    }
    // If the draws ran out first, the missing kinds are filled in list order, so the result still
    // reaches the wanted size.
    for (const auto& a : allowed)
        if (result.size() < wanted && !HoldsKind(result, a->Type())) result.push_back(a);
    return result;
}

VillainSkillManager::SkillList VillainSkillManager::GetRandomVillainSkills(
    int maxNumberOfVillainSkills, const std::vector<VillainSkillType>& alreadyHaveNotMaxedVillainSkills,
    const std::vector<VillainSkillType>& maxedVillainSkills) const {
    const int held = int(alreadyHaveNotMaxedVillainSkills.size());
    const int maxed = int(maxedVillainSkills.size());
    if (held + maxed < SlotsAmount) {
        // With 5 kinds available, 3 of them maxed and 3 asked for, n is min(2, 3) = 2. A result of
        // zero or less gives an empty list.
        const int n = std::min(int(_availableVillainSkills.size()) - maxed, maxNumberOfVillainSkills);
        return ChooseBetweenCandidates(maxedVillainSkills, n, _availableVillainSkills);
    }
    // Every slot is taken: only upgrades of the held kinds that can still grow.
    SkillList candidates;
    // A held kind that the level does not list has no data here and is passed over.
    for (VillainSkillType type : alreadyHaveNotMaxedVillainSkills) {
        auto it = std::find_if(_availableVillainSkills.begin(), _availableVillainSkills.end(),
                               [type](const auto& s) { return s->Type() == type; });
        if (it != _availableVillainSkills.end()) candidates.push_back(*it);
    }
    // With 2 of the 4 slots maxed, at most 2 kinds are offered; with all 4 maxed, n is 0 and
    // nothing is.
    const int n = std::min(SlotsAmount - maxed, maxNumberOfVillainSkills);
    return ChooseBetweenCandidates(maxedVillainSkills, n, candidates);
}

VillainSkillManager::SkillList VillainSkillManager::GetRandomVillainNewSkill(
    const std::vector<VillainSkillType>& alreadyHaveNotMaxedVillainSkills,
    const std::vector<VillainSkillType>& maxedVillainSkills) const {
    // Three kinds in total still pass, as one slot is free; four return empty.
    if (alreadyHaveNotMaxedVillainSkills.size() + maxedVillainSkills.size() > size_t(SlotsAmount - 1))
        return {};
    // A list of its own: the held and maxed lists belong to the tracker.
    std::vector<VillainSkillType> nonAllowed = alreadyHaveNotMaxedVillainSkills;
    nonAllowed.insert(nonAllowed.end(), maxedVillainSkills.begin(), maxedVillainSkills.end());
    return ChooseBetweenCandidates(nonAllowed, 1, _availableVillainSkills);
}

}  // namespace Game::Skill
