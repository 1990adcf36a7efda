#include "Game/Unit/Hero/TalentManager.h"

#include "Application/Data/Talent/TalentsDataManager.h"
#include "engine/core/Log.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/TypeRegistry.h"

AQ_REGISTER_COMPONENT(Game::Unit::Hero::TalentManager)

namespace Game::Unit::Hero {

float TalentManager::GetTalentModifier(TalentType talentType, float defaultModifier) const {
    return ValueAtLevel(
        talentType, defaultModifier,
        Application::Data::Talent::TalentsDataManager::Instance()->GetTalentLevel(talentType));
}

float TalentManager::GetTalentModifier(TalentType talentType, float defaultModifier, int forcedLevel) const {
    return ValueAtLevel(talentType, defaultModifier, forcedLevel);
}

float TalentManager::ValueAtLevel(TalentType talentType, float defaultModifier, int level) const {
    auto talent = _talentsData ? _talentsData->Find(talentType) : nullptr;
    if (!talent || level <= 0) return defaultModifier;
    const auto& table = talent->UpgradeAmountPerLevel();
    if (table.empty()) return defaultModifier;
    // A saved or profile level above the talent's top level (a damaged save, a profile written for
    // other data) reads the top level instead of past the table.
    if (size_t(level) > table.size()) {
        Engine::Log::Warning("{0}: level {1} of {2} is above its top level {3}; the top level is used",
                             gameObject()->DebugName(), level, Engine::ToString(talentType), table.size());
        level = int(table.size());
    }
    return table[size_t(level) - 1];
}

}  // namespace Game::Unit::Hero
