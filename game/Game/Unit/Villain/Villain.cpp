/*
 * Links the villain's experience counter to its choice of skills. Initialize resets the tracker
 * and the counter and then subscribes to the counter; a level-up that leaves upgrades open raises
 * OnVillainLevelUp, and a listener such as VillainAI answers by calling GainSkill, which goes to
 * the tracker. The skill queries are passed to the same tracker, and give empty or zero results
 * when there is none.
 */
#include "Game/Unit/Villain/Villain.h"

#include "Game/Skill/VillainSkillTracker.h"
#include "Game/Unit/Enemy/EnemyManager.h"
#include "Game/Unit/Hero/XpLevelCounterVillain.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Villain::Villain)

namespace Game::Unit::Villain {

namespace {
// Must outlive the call: ActiveMaxedOutSkills returns a reference, and a temporary would dangle.
const std::vector<Application::Data::Skill::VillainSkillType> NoSkills;
}

void Villain::Awake() {
    instance_ = this;
}

void Villain::OnDestroy() {
    // The counter must not call back into a destroyed villain.
    ResetVillain();
}

void Villain::Initialize() {
    _isEnabled = true;
    _isSkillSelectionFinished = false;
    if (auto* tracker = _skillTracker.Get())
        tracker->Initialize();
    else
        Engine::Log::Error("{0}: the villain has no skill tracker", gameObject()->DebugName());
    Hero::XpLevelCounterVillain* counter = _xpLevelCounter.Get();
    if (!counter) {
        Engine::Log::Error("{0}: the villain has no experience counter", gameObject()->DebugName());
        return;
    }
    counter->Initialize();
    // One subscription of each, also when a match initialises the villain again.
    ResetVillain();
    counter->OnXpGained.Add(this, &Villain::OnXpGained);
    counter->OnLevelUp.Add(this, &Villain::OnLevelUp);
}

void Villain::ResetVillain() {
    if (Hero::XpLevelCounterVillain* counter = _xpLevelCounter.Get()) {
        counter->OnXpGained.Remove(this, &Villain::OnXpGained);
        counter->OnLevelUp.Remove(this, &Villain::OnLevelUp);
    }
}

void Villain::OnXpGained(const Hero::XpLevelCounterBase::OnXpGainedEventArgs& /*args*/) {}

void Villain::OnLevelUp(const Hero::XpLevelCounterBase::OnLevelUpEventArgs& /*args*/) {
    if (!_isEnabled) return;
    auto* enemies = Enemy::EnemyManager::Instance();
    // Counted afresh at each level-up while the villain is enabled. With a limit of 0, three open
    // choices lead to an announcement and none ends the selection; a missing enemy manager counts
    // as none.
    const int pending = enemies ? enemies->PendingSkillChoicesToFinish() : 0;
    // Only the upgrades of held kinds count: once they are all maxed, no level-up adds a kind, even
    // with slots still free.
    _isSkillSelectionFinished = pending <= _villainSkillSelectionPending;
    if (_isSkillSelectionFinished) return;
    if (OnVillainLevelUp.HasListeners()) OnVillainLevelUp.Invoke(OnVillainLevelUpEventArgs{gameObject()});
}

std::vector<Villain::VillainSkillType> Villain::ActiveNonMaxedOutSkills() const {
    auto* tracker = _skillTracker.Get();
    return tracker ? tracker->ActiveNonMaxedOutSkills() : std::vector<VillainSkillType>{};
}

const std::vector<Villain::VillainSkillType>& Villain::ActiveMaxedOutSkills() const {
    auto* tracker = _skillTracker.Get();
    return tracker ? tracker->MaxedOutSkills() : NoSkills;
}

std::vector<int> Villain::SkillsCurrentLevels(
    const std::vector<std::shared_ptr<const VillainSkillData>>& skills) const {
    auto* tracker = _skillTracker.Get();
    // Without a tracker each skill asked about reads as level 0: three skills give {0, 0, 0}.
    return tracker ? tracker->SkillsCurrentLevels(skills) : std::vector<int>(skills.size(), 0);
}

void Villain::GainSkill(const std::shared_ptr<const VillainSkillData>& skill) {
    if (auto* tracker = _skillTracker.Get()) tracker->GainSkill(skill);
}

}  // namespace Game::Unit::Villain
