#pragma once
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "Game/Skill/VillainSkillManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Unit::Enemy {
class EnemyManager;
}
namespace Game::Unit::Villain {
class Villain;
}

namespace Game::Skill {

/// The villain's enemy kinds and their levels: each kind gained takes the first free enemy slot, each
/// further gain upgrades its slot until the kind is maxed out (its level reaches MaxStackAmount).
class VillainSkillTracker : public Engine::Behaviour {
    AQ_COMPONENT(VillainSkillTracker, Engine::Behaviour)
    Engine::Ref<Unit::Enemy::EnemyManager> _enemyManager;
    Engine::Ref<VillainSkillManager> _villainSkillManager;
    Engine::Ref<Unit::Villain::Villain> _villain;
    int _initialEnemyAmount = 2;  ///< the first slot's starting stock
    AQ_FIELDS(_enemyManager, _villainSkillManager, _villain, _initialEnemyAmount)

public:
    using VillainSkillData = Application::Data::Skill::VillainSkillData;
    using VillainSkillType = Application::Data::Skill::VillainSkillType;

    /// Resets the levels and gains the first kind, drawn from the level's list, into slot 1 with the
    /// initial stock.
    void Initialize();
    /// One level of the kind: a new kind takes the first free slot (slots 2 to 4 start with one enemy),
    /// a held one upgrades its slot.
    void GainSkill(const std::shared_ptr<const VillainSkillData>& skillData);
    /// Held kinds that can still grow, in the order Slime, Mushroom, Crab, Bat, Crocodile (a new list).
    std::vector<VillainSkillType> ActiveNonMaxedOutSkills() const;
    /// The kinds maxed out, in the order they maxed out. The tracker's own list: read it, never add to it.
    const std::vector<VillainSkillType>& MaxedOutSkills() const { return _maxedOutSkills; }
    std::vector<int> SkillsCurrentLevels(
        const std::vector<std::shared_ptr<const VillainSkillData>>& skills) const;
    /// The level of a kind (0 = not held).
    int SkillLevel(VillainSkillType type) const;

private:
    int& LevelOf(VillainSkillType type);

    using Progression = std::array<std::pair<VillainSkillType, int>, 5>;
    /// Every kind at level 0, in the order every list built from the progression follows.
    static constexpr Progression FreshProgression{{{VillainSkillType::Slime, 0},
                                                   {VillainSkillType::Mushroom, 0},
                                                   {VillainSkillType::Crab, 0},
                                                   {VillainSkillType::Bat, 0},
                                                   {VillainSkillType::Crocodile, 0}}};
    Progression _skillsProgression = FreshProgression;
    std::vector<VillainSkillType> _maxedOutSkills;
};

}  // namespace Game::Skill
