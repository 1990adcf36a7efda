/*
 * Holds a level for each villain kind and turns every gain into a change of the enemy manager's
 * slots. Initialize resets the levels, draws a first kind through the skill manager and hands it
 * to GainSkill, the one place where levels rise. The list of maxed kinds is kept beside the
 * levels, and the two together decide which kinds are reported as still able to grow.
 */
#include "Game/Skill/VillainSkillTracker.h"

#include <algorithm>

#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Villain/Villain.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Skill::VillainSkillTracker)

namespace Game::Skill {

// Returns a reference into the progression array, so GainSkill can raise the level in place. A
// kind outside the array throws.
int& VillainSkillTracker::LevelOf(VillainSkillType type) {
    for (auto& [kind, level] : _skillsProgression)
        if (kind == type) return level;
    throw Engine::NotImplementedException("No villain skill " + std::to_string(int(type)));
}

int VillainSkillTracker::SkillLevel(VillainSkillType type) const {
    // The const_cast only shares the lookup; the level is returned as a copy and nothing is
    // written.
    return const_cast<VillainSkillTracker*>(this)->LevelOf(type);
}

void VillainSkillTracker::Initialize() {
    VillainSkillManager* manager = _villainSkillManager.Get();
    Unit::Enemy::EnemyManager* enemies = _enemyManager.Get();
    if (!manager || !enemies) {
        Engine::Log::Error("{0}: the villain's skill tracker needs its skill manager and the enemy manager",
                           gameObject()->DebugName());
        return;
    }
    manager->Initialize();
    _maxedOutSkills.clear();
    // Reset before the draw, which would otherwise count the old levels as filled slots.
    _skillsProgression = FreshProgression;
    // Both lists are empty now (the villain answers from this tracker): one kind drawn from the level.
    Unit::Villain::Villain* villain = _villain.Get();
    auto first = villain ? manager->GetRandomVillainSkills(1, villain->ActiveNonMaxedOutSkills(),
                                                           villain->ActiveMaxedOutSkills())
                         : manager->GetRandomVillainSkills(1, ActiveNonMaxedOutSkills(), MaxedOutSkills());
    enemies->Enemy1Amount(_initialEnemyAmount);
    if (!first.empty()) GainSkill(first.front());
}

void VillainSkillTracker::GainSkill(const std::shared_ptr<const VillainSkillData>& skillData) {
    Unit::Enemy::EnemyManager* enemies = _enemyManager.Get();
    if (!skillData || !enemies) return;
    int& level = LevelOf(skillData->Type());
    const int slot = level > 0 ? enemies->GetSlotByType(skillData->Type()) : enemies->GetFirstFreeSlot();
    // Slots count from 1. The check comes before the pool calls and the level change, so a throw
    // leaves the level as it was.
    if (slot < 1 || slot > Unit::Enemy::EnemyManager::SlotsCount)
        throw Engine::NotImplementedException("No enemy slot " + std::to_string(slot) + " for " +
                                              Engine::ToString(skillData->Type()));
    if (level > 0) {
        enemies->UpgradeEnemyPool(slot);
    } else {
        enemies->ActivateEnemyPool(slot, skillData);
        // Slot 1 is left out because Initialize sets its amount.
        if (slot > 1) enemies->SetEnemyAmount(slot, 1);
    }
    level += 1;
    // With a MaxStackAmount of 3, the gains to levels 1 and 2 add nothing here and the third lists
    // the kind.
    if (level >= skillData->MaxStackAmount()) _maxedOutSkills.push_back(skillData->Type());
}

std::vector<VillainSkillTracker::VillainSkillType> VillainSkillTracker::ActiveNonMaxedOutSkills() const {
    std::vector<VillainSkillType> held;
    for (const auto& [kind, level] : _skillsProgression)
        if (level > 0 &&
            std::find(_maxedOutSkills.begin(), _maxedOutSkills.end(), kind) == _maxedOutSkills.end())
            held.push_back(kind);
    return held;
}

std::vector<int> VillainSkillTracker::SkillsCurrentLevels(
    const std::vector<std::shared_ptr<const VillainSkillData>>& skills) const {
    std::vector<int> levels;
    levels.reserve(skills.size());
    // A null entry gives 0 instead of being dropped, so result i still belongs to skill i.
    for (const auto& s : skills) levels.push_back(s ? SkillLevel(s->Type()) : 0);
    return levels;
}

}  // namespace Game::Skill
