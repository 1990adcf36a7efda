#pragma once
#include <memory>
#include <vector>

#include "Application/Data/Skill/VillainSkillData.h"
#include "Game/Unit/Hero/XpLevelCounterBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::Skill {
class VillainSkillTracker;
}
namespace Game::Unit::Hero {
class XpLevelCounterVillain;
}

namespace Game::Unit::Villain {

/// The unseen opponent: an experience counter and the enemy kinds held in the enemy slots. On each of
/// its level-ups, while slot upgrades remain open, it announces that a skill may be chosen.
class Villain : public Engine::Behaviour {
    AQ_COMPONENT(Villain, Engine::Behaviour)
    Engine::Ref<Skill::VillainSkillTracker> _skillTracker;
    Engine::Ref<Hero::XpLevelCounterVillain> _xpLevelCounter;
    AQ_FIELDS(_skillTracker, _xpLevelCounter)

public:
    using VillainSkillData = Application::Data::Skill::VillainSkillData;
    using VillainSkillType = Application::Data::Skill::VillainSkillType;

    struct OnVillainLevelUpEventArgs {
        Engine::GameObject* Target = nullptr;  ///< the villain's object
    };
    /// A skill may be chosen.
    Engine::Event<const OnVillainLevelUpEventArgs&> OnVillainLevelUp;

    static Villain* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;

    /// Once per match, at the start of play: enabled, the tracker reset with its first kind, the
    /// counter at level 0, and subscribed to the counter's events.
    void Initialize();
    void OnXpGained(const Hero::XpLevelCounterBase::OnXpGainedEventArgs& args);
    /// Once per level gained: announces a choice while the held kinds can still be upgraded.
    virtual void OnLevelUp(const Hero::XpLevelCounterBase::OnLevelUpEventArgs& args);

    std::vector<VillainSkillType> ActiveNonMaxedOutSkills() const;
    /// The tracker's own list: read it, never add to it.
    const std::vector<VillainSkillType>& ActiveMaxedOutSkills() const;
    std::vector<int> SkillsCurrentLevels(
        const std::vector<std::shared_ptr<const VillainSkillData>>& skills) const;
    void GainSkill(const std::shared_ptr<const VillainSkillData>& skill);
    /// Removes the subscriptions Initialize made.
    void ResetVillain();
    void EnableActions() { _isEnabled = true; }
    void DisableActions() { _isEnabled = false; }
    void VillainSkillSelectionPending(int pending) { _villainSkillSelectionPending = pending; }

    bool IsEnabled() const { return _isEnabled; }
    bool IsSkillSelectionFinished() const { return _isSkillSelectionFinished; }
    Skill::VillainSkillTracker* skillTracker() const { return _skillTracker.Get(); }
    Hero::XpLevelCounterVillain* xpLevelCounter() const { return _xpLevelCounter.Get(); }

private:
    int _villainSkillSelectionPending = 0;
    bool _isEnabled = false;
    bool _isSkillSelectionFinished = false;
    static inline Engine::Ref<Villain> instance_;
};

}  // namespace Game::Unit::Villain
